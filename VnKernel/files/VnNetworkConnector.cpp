#include "files/VnNetworkConnector.h"

#include <QCoreApplication>

namespace {

// Linux mounts network shares outside the program: there is nothing to connect here.
class VnUnsupportedNetworkConnector : public VnNetworkConnector
{
public:
    uint32_t Connect(const QString&) override { return NotSupported; }
};

std::shared_ptr<VnNetworkConnector>& InstalledConnector()
{
    static std::shared_ptr<VnNetworkConnector> connector;
    return connector;
}

}  // namespace

VnNetworkConnector::~VnNetworkConnector() = default;

QString VnNetworkConnector::ErrorText(uint32_t code)
{
    switch (code) {
    case PathNotFound:
    case BadNetPath:
        return QCoreApplication::translate("VnFile", "Network device path not found.");
    case AccessDenied:
        return QCoreApplication::translate("VnFile", "Access to network device is denied.");
    case GeneralFailure:
        return QCoreApplication::translate("VnFile", "Network device is not functioning.");
    case NotSupported:
        return QCoreApplication::translate("VnFile", "Connecting network devices is not supported on this system.");
    case BadNetName:
        return QCoreApplication::translate("VnFile", "Network device not found.");
    case BadDirectory:
        return QCoreApplication::translate("VnFile", "Network device directory name is invalid.");
    case NoNetOrBadPath:
        return QCoreApplication::translate("VnFile", "Network device path not found or network not started.");
    case SessionCredentialConflict:
        return QCoreApplication::translate(
                   "VnFile", "Multiple connections to network device by the same user, using more than one user "
                             "name, are not allowed.") +
               QCoreApplication::translate("VnFile", "Disconnect all previous connections to network device and try again.");
    case NoNetwork:
        return QCoreApplication::translate("VnFile", "Network device is unavailable.");
    case Cancelled:
        return QCoreApplication::translate("VnFile", "Nework device access cancelled by user.");
    default:
        return QCoreApplication::translate("VnFile", "Network device error %1.").arg(QStringLiteral("0x") + QString::number(code, 16));
    }
}

namespace Vn::Kernel {

VnNetworkConnector& NetworkConnector()
{
    static VnUnsupportedNetworkConnector platform;
    const std::shared_ptr<VnNetworkConnector>& installed = InstalledConnector();
    return installed ? *installed : platform;
}

void SetNetworkConnector(std::shared_ptr<VnNetworkConnector> connector)
{
    InstalledConnector() = std::move(connector);
}

}  // namespace Vn::Kernel
