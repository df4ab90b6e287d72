#include "files/VnRandomPool.h"

#include "base/VnException.h"

#include <openssl/rand.h>

void VnRandomPool::Random(unsigned char* buffer, int n)
{
    if (n > 0 && RAND_bytes(buffer, n) != 1)
        throw VnUserException(Vn::Kernel::ExceptionText("Cannot initialize AES encryption"));
}
