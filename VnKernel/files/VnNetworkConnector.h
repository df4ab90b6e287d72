#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// Connects the network folder that holds a file, so that the file can be opened. Answers are
// the codes of the Windows network API (0 success); where the platform has no such API the
// connector answers NotSupported.
class VnNetworkConnector
{
public:
    enum Code : uint32_t
    {
        Success = 0,
        PathNotFound = 3,
        AccessDenied = 5,
        GeneralFailure = 31,
        NotSupported = 50,
        BadNetPath = 53,
        BadNetName = 67,
        BadDirectory = 267,
        NoNetOrBadPath = 1203,
        SessionCredentialConflict = 1219,
        NoNetwork = 1222,
        Cancelled = 1223
    };

    virtual ~VnNetworkConnector();

    // Connects the remote folder (a UNC name), asking for credentials where needed.
    virtual uint32_t Connect(const QString& remoteName) = 0;

    // The user's text for a failed connection, translated in the context "VnFile".
    static QString ErrorText(uint32_t code);
};

namespace Vn::Kernel {

// The process's connector: the platform's unless another one was installed.
VnNetworkConnector& NetworkConnector();
// Installs a connector (tests install fakes); null restores the platform's.
void SetNetworkConnector(std::shared_ptr<VnNetworkConnector> connector);

}  // namespace Vn::Kernel
