#pragma once

#include <QByteArray>
#include <QCursor>
#include <QSize>
#include <QString>

// Reads a Windows cursor file (.cur) holding one-bit images: picks the image whose pixel area is
// closest to the wanted size and makes a cursor of it with the image's hot spot. Throws
// VnUserException when the file cannot be opened or is malformed.
class VnCursorFileReader
{
public:
    // A cursor file by path, usually a Qt resource (":/cursors/…").
    static QCursor Read(const QString& path, const QSize& wanted);
    // The bytes of a cursor file.
    static QCursor ReadBytes(const QByteArray& data, const QSize& wanted);
};
