#pragma once

#include "base/VnApplicationHooks.h"
#include "base/VnException.h"

#include <QString>
#include <QStringList>

#include <functional>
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
// The message of the VnUserException that f raises, or "<no exception>".
inline QString UserError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VnUserException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}
