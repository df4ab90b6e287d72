#pragma once

// The client of the key service through which users keep their keys online; a front end
// supplies it.
class VnEncrKeysNetworkStorage
{
public:
    virtual ~VnEncrKeysNetworkStorage();

    // Downloads the user's keys from the key service into the key store; silent suppresses the
    // service's own messages.
    virtual void DownloadMyKeys(bool silent) = 0;
};
