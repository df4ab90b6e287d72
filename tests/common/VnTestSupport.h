#pragma once

#include "base/VnException.h"

#include <QString>

#include <functional>
#include <ostream>

// Lets GoogleTest print QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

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
