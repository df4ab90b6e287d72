#pragma once

#include "base/VnException.h"

#include "VnTestSupport.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>

// Bytes given as numbers.
inline QByteArray ByteString(std::initializer_list<int> bytes)
{
    QByteArray result;
    for (int b : bytes)
        result.append(char(b));
    return result;
}
