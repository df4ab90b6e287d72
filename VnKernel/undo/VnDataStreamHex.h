#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

// Hex value texts: every property value in undo, clipboard and document XML is the lower-case
// hexadecimal text, two digits per byte, of the value's QDataStream bytes (Qt's default
// big-endian form).
namespace VnDataStreamHex {

// The QDataStream bytes of a value.
template <class T>
QByteArray ToBytes(const T& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

QString BytesToHex(const QByteArray& bytes);

template <class T>
QString ToHex(const T& value)
{
    return BytesToHex(ToBytes(value));
}

// The bytes of the hex text of the value, decoded again (the property pages' form).
template <class T>
QByteArray ToBytesThroughHex(const T& value);

// Raises VnUserException "The stored value is incomplete.".
[[noreturn]] void RaiseIncomplete();

// A value of any QDataStream type from its bytes; bytes too short for it raise.
template <class T>
T ReadValue(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    T value{};
    stream >> value;
    if (stream.status() != QDataStream::Ok)
        RaiseIncomplete();
    return value;
}

// Readers of a value from its bytes or from an attribute's hex text. Bytes too short for the
// value raise VnUserException.
bool ReadBool(const QByteArray& bytes);
double ReadDouble(const QByteArray& bytes);
int ReadInt(const QByteArray& bytes);
QDateTime ReadDateTime(const QByteArray& bytes);
qint8 ReadInt8(const QByteArray& bytes);
QString ReadString(const QByteArray& bytes);
bool ReadBool(const QXmlStreamAttributes& attributes, const QString& name);
double ReadDouble(const QXmlStreamAttributes& attributes, const QString& name);
int ReadInt(const QXmlStreamAttributes& attributes, const QString& name);
QDateTime ReadDateTime(const QXmlStreamAttributes& attributes, const QString& name);
qint8 ReadInt8(const QXmlStreamAttributes& attributes, const QString& name);
QString ReadString(const QXmlStreamAttributes& attributes, const QString& name);

}  // namespace VnDataStreamHex

// length/2 bytes (an odd last character is ignored); a character up to "9" counts as a digit,
// any other as a lower-case letter, so characters outside the hex digits decode to wrong bytes.
void HexTextToBytes(const QString& text, QByteArray& bytes);
// Accumulates hex digits of either case from the left; at the first other character clears ok
// (when given) and answers what was accumulated.
qint64 HexTextToInteger(QStringView text, bool* ok);

template <class T>
QByteArray VnDataStreamHex::ToBytesThroughHex(const T& value)
{
    QByteArray bytes;
    HexTextToBytes(ToHex(value), bytes);
    return bytes;
}
