#pragma once

#include <cstdint>

// The salt generator of password encryption: bytes from the operating system's cryptographic
// random source (OpenSSL's generator), so salts never repeat between runs or processes.
class VnRandomPool
{
public:
    // Fills n bytes; raises VnUserException "Cannot initialize AES encryption" when the source
    // fails.
    void Random(unsigned char* buffer, int n);
};
