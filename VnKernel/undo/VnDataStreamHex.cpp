#include "undo/VnDataStreamHex.h"

#include "base/VnException.h"

namespace {

const char kHexDigits[] = "0123456789abcdef";

QByteArray AttributeBytes(const QXmlStreamAttributes& attributes, const QString& name)
{
    QByteArray bytes;
    HexTextToBytes(attributes.value(name).toString(), bytes);
    return bytes;
}

}  // namespace

void VnDataStreamHex::RaiseIncomplete()
{
    throw VnUserException(QStringLiteral("The stored value is incomplete."));
}

QString VnDataStreamHex::BytesToHex(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text.append(QLatin1Char(kHexDigits[value >> 4]));
        text.append(QLatin1Char(kHexDigits[value & 0xF]));
    }
    return text;
}

bool VnDataStreamHex::ReadBool(const QByteArray& bytes)
{
    return ReadValue<bool>(bytes);
}

double VnDataStreamHex::ReadDouble(const QByteArray& bytes)
{
    return ReadValue<double>(bytes);
}

int VnDataStreamHex::ReadInt(const QByteArray& bytes)
{
    return ReadValue<qint32>(bytes);
}

QDateTime VnDataStreamHex::ReadDateTime(const QByteArray& bytes)
{
    return ReadValue<QDateTime>(bytes);
}

qint8 VnDataStreamHex::ReadInt8(const QByteArray& bytes)
{
    return ReadValue<qint8>(bytes);
}

QString VnDataStreamHex::ReadString(const QByteArray& bytes)
{
    return ReadValue<QString>(bytes);
}

bool VnDataStreamHex::ReadBool(const QXmlStreamAttributes& attributes, const QString& name)
{
    return ReadBool(AttributeBytes(attributes, name));
}

double VnDataStreamHex::ReadDouble(const QXmlStreamAttributes& attributes, const QString& name)
{
    return ReadDouble(AttributeBytes(attributes, name));
}

int VnDataStreamHex::ReadInt(const QXmlStreamAttributes& attributes, const QString& name)
{
    return ReadInt(AttributeBytes(attributes, name));
}

QDateTime VnDataStreamHex::ReadDateTime(const QXmlStreamAttributes& attributes, const QString& name)
{
    return ReadDateTime(AttributeBytes(attributes, name));
}

qint8 VnDataStreamHex::ReadInt8(const QXmlStreamAttributes& attributes, const QString& name)
{
    return ReadInt8(AttributeBytes(attributes, name));
}

QString VnDataStreamHex::ReadString(const QXmlStreamAttributes& attributes, const QString& name)
{
    return ReadString(AttributeBytes(attributes, name));
}

void HexTextToBytes(const QString& text, QByteArray& bytes)
{
    const int count = text.size() / 2;
    bytes.resize(count);
    auto digit = [](QChar c) {
        const ushort code = c.unicode();
        return code <= '9' ? int(code) - '0' : int(code) - 'a' + 10;
    };
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(16 * digit(text.at(2 * i)) + digit(text.at(2 * i + 1)));
}

qint64 HexTextToInteger(QStringView text, bool* ok)
{
    quint64 value = 0;
    if (ok)
        *ok = true;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        int digit;
        if (code >= '0' && code <= '9')
            digit = code - '0';
        else if (code >= 'a' && code <= 'f')
            digit = code - 'a' + 10;
        else if (code >= 'A' && code <= 'F')
            digit = code - 'A' + 10;
        else {
            if (ok)
                *ok = false;
            break;
        }
        value = value * 16 + quint64(digit);
    }
    return static_cast<qint64>(value);
}
