#pragma once

#include "base/VnException.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// What UserErrorOf gives for an action that raises nothing.
inline QString NoUserError()
{
    return QStringLiteral("(no exception)");
}

// The text of the VnUserException that an action raises; NoUserError() when it raises none.
inline QString UserErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const VnUserException& error) {
        return error.Message();
    }
    return NoUserError();
}

// A model part as the XML storage writes it: repetitive, so it deflates well.
inline QByteArray SampleXmlPart(int variables)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VnModel Version=\"135\">\n";
    for (int i = 0; i < variables; ++i)
        xml += "  <VnVariable Name=\"Stock " + QByteArray::number(i) + "\" Definition=\"INITIAL(" +
               QByteArray::number(i * 7 % 1000) + ") + flow_" + QByteArray::number(i % 17) + "\"/>\n";
    return xml + "</VnModel>\n";
}

// Bytes that do not compress.
inline QByteArray NoiseBytes(int size, quint32 seed = 12345)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// A write-only device that takes at most `limit` bytes in all, then refuses the rest of a write.
class LimitedDevice : public QIODevice
{
public:
    explicit LimitedDevice(qint64 limit) : mLimit(limit) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 taken = qMin(size, mLimit - written.size());
        written.append(data, static_cast<int>(taken));
        if (taken < size)
            setErrorString(QStringLiteral("device full"));
        return taken;
    }

private:
    qint64 mLimit;
};
