#pragma once

#include "base/VnApplicationHooks.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Lets GoogleTest print QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Collects the warnings shown while it lives.
struct WarningLog
{
    WarningLog()
    {
        Vn::Kernel::SetWarningHandler([this](const QString&, const QString& message, int buttons, int) {
            messages.append(message);
            lastButtons = buttons;
            return buttons;
        });
    }
    ~WarningLog() { Vn::Kernel::SetWarningHandler({}); }
    QStringList messages;
    int lastButtons = 0;
};
