#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Fuzzer bytes as Qt data: a deep copy, so reads past the end are caught by the sanitizer.
inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// Fuzzer bytes as UTF-16 code units, unpaired surrogates included (an odd last byte is dropped).
inline QString FuzzText(const uint8_t* data, size_t size)
{
    QString text(static_cast<int>(size / 2), QChar());
    for (size_t i = 0; i + 1 < size; i += 2)
        text[static_cast<int>(i / 2)] = QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

// A text as the bytes FuzzText reads back: seeds for text targets.
inline QByteArray FuzzTextBytes(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// The password with which the container target opens AES entries, and its seeds are made.
inline QString FuzzContainerPassword()
{
    return QStringLiteral("fuzz-password");
}
