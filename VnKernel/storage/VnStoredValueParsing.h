#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstdint>

class VnTagTable;

// Parsing of stored values from the bytes a reader finds: the UTF-8 text of an XML attribute or
// element (…Text) or the whole-form payload of a binary attribute or data record (…Binary).
// Every failure raises VnUserException "Invalid value %1 of %2" (or "Invalid size %1 of %2")
// naming the text and the value's type word.
namespace Vn::Kernel::StoredValue {

// A date-time as stored: days since 2000-01-01 and milliseconds since midnight, in UTC.
struct DateTime
{
    int32_t days = 0;
    int32_t milliseconds = 0;
};

// The stored form of a date-time, and back; ToStored is false for invalid or unstorable times.
QDateTime FromStored(DateTime stored);
bool ToStored(const QDateTime& time, DateTime& stored);

[[noreturn]] void RaiseInvalidValue(const QString& text, const char* type);
[[noreturn]] void RaiseInvalidSize(int length, const char* type);

// Logicals and integers with special values use the codes of VnCode32.
bool BoolText(const QByteArray& text);
bool BoolBinary(const QByteArray& payload);
int32_t LogicalText(const QByteArray& text);
int32_t LogicalBinary(const QByteArray& payload);
int8_t Int8Text(const QByteArray& text);
uint8_t UInt8Text(const QByteArray& text);
// One byte, or 0 for the empty payload; type names the value in the size error.
uint8_t ByteBinary(const QByteArray& payload, const char* type);
int16_t Int16Text(const QByteArray& text);
uint16_t UInt16Text(const QByteArray& text);
int32_t Int32Text(const QByteArray& text);
uint32_t UInt32Text(const QByteArray& text);
int64_t Int64Text(const QByteArray& text);
uint64_t UInt64Text(const QByteArray& text);
// "prefix-decimal": the unsigned number after the first "-".
uint32_t IdText(const QByteArray& text);
// Decimal or one of the special texts; type is "integer" or "enum".
int32_t SpecialInt32Text(const QByteArray& text, const char* type);
// A name of the list whose context is listId.
uint16_t ListText(const QByteArray& text, const VnTagTable& tags, uint16_t listId);
// Decimal or one of the special texts; type is "double" or "real".
double RealText(const QByteArray& text, const char* type);
DateTime DateTimeText(const QByteArray& text);
DateTime DateTimeBinary(const QByteArray& payload);
// 6 hexadecimal digits (opaque RGB) or 8 (ARGB).
uint32_t ColourText(const QByteArray& text);
QByteArray BytesText(const QByteArray& text);
// Ids as "prefix-decimal" separated by single blanks; the empty text is the empty list.
QVector<uint32_t> IdRefsText(const QByteArray& text);

// Whole forms of binary payloads (packed numbers).
int16_t Int16Binary(const QByteArray& payload);
uint16_t UInt16Binary(const QByteArray& payload);
int32_t Int32Binary(const QByteArray& payload);
uint32_t UInt32Binary(const QByteArray& payload);
int64_t Int64Binary(const QByteArray& payload);
uint64_t UInt64Binary(const QByteArray& payload);
int32_t SpecialInt32Binary(const QByteArray& payload);
double DoubleBinary(const QByteArray& payload);
// A sequence of inline uint32 ids.
QVector<uint32_t> IdRefsBinary(const QByteArray& payload);

// Element data: decimal or special texts other than the empty one.
double DoubleDataText(const QByteArray& text);
// The unsigned number after the first "-", or the whole text when it has none.
uint32_t IdDataText(const QByteArray& text);

}  // namespace Vn::Kernel::StoredValue
