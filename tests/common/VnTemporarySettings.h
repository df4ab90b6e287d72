#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Keeps the application settings in a temporary folder while it lives.
class VnTemporarySettings
{
public:
    VnTemporarySettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mDir.path()); }
    ~VnTemporarySettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    VnTemporarySettings(const VnTemporarySettings&) = delete;
    VnTemporarySettings& operator=(const VnTemporarySettings&) = delete;

    bool IsValid() const { return mDir.isValid(); }

private:
    QTemporaryDir mDir;
};
