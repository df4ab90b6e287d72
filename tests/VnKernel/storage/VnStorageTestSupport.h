#pragma once

#include "base/VnException.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>

// The message of the VnUserException that call raises, or "<no exception>".
inline QString RaisedUserError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const VnUserException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// Bytes given as numbers.
inline QByteArray ByteString(std::initializer_list<int> bytes)
{
    QByteArray result;
    for (int b : bytes)
        result.append(char(b));
    return result;
}
