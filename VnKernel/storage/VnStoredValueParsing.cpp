#include "storage/VnStoredValueParsing.h"

#include "base/VnException.h"
#include "storage/VnPackedNumber.h"
#include "storage/VnTagTable.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace Vn::Kernel::StoredValue {

namespace {

const QDate& StoredEpoch()
{
    static const QDate epoch(2000, 1, 1);
    return epoch;
}

constexpr int64_t kMillisecondsPerDay = 86400000;

QString Utf8(const QByteArray& text)
{
    return QString::fromUtf8(text);
}

// The decimal of a number text, or raises the value error of type.
template <class T, class Convert>
T Decimal(const QByteArray& text, const char* type, Convert convert)
{
    const QString string = Utf8(text);
    bool ok = false;
    const T value = convert(string, &ok);
    if (!ok)
        RaiseInvalidValue(string, type);
    return value;
}

bool IsSpecialPositiveInfinity(const QByteArray& text)
{
    return text == "+?" || text == "INF" || text == "+INF";
}

bool IsSpecialNegativeInfinity(const QByteArray& text)
{
    return text == "-?" || text == "-INF";
}

bool IsSpecialError(const QByteArray& text)
{
    return text == "?" || text == "NaN";
}

// A finite decimal, or one of the infinity and error texts.
bool ParseReal(const QByteArray& text, double& value)
{
    bool ok = false;
    const double number = Utf8(text).toDouble(&ok);
    if (ok && std::isfinite(number))
        value = number;
    else if (IsSpecialNegativeInfinity(text))
        value = -std::numeric_limits<double>::infinity();
    else if (IsSpecialPositiveInfinity(text))
        value = std::numeric_limits<double>::infinity();
    else if (IsSpecialError(text))
        value = VnReal::Error().value;
    else
        return false;
    return true;
}

// The unsigned decimal after the first "-"; the whole text when whole is set and has no "-".
bool ParseIdPart(const QByteArray& text, bool whole, uint32_t& id)
{
    const int dash = text.indexOf('-');
    if (dash < 0 && !whole)
        return false;
    bool ok = false;
    id = Utf8(text.mid(dash + 1)).toUInt(&ok);
    return ok;
}

}  // namespace

[[noreturn]] void RaiseInvalidValue(const QString& text, const char* type)
{
    throw VnUserException(
        QCoreApplication::translate("VnInputStorage", "Invalid value %1 of %2").arg(text, QLatin1String(type)));
}

[[noreturn]] void RaiseInvalidSize(int length, const char* type)
{
    throw VnUserException(
        QCoreApplication::translate("VnInputStorage", "Invalid size %1 of %2").arg(length).arg(QLatin1String(type)));
}

QDateTime FromStored(DateTime stored)
{
    return QDateTime(StoredEpoch(), QTime(0, 0), Qt::UTC)
        .addDays(stored.days)
        .addMSecs(stored.milliseconds)
        .toLocalTime();
}

bool ToStored(const QDateTime& time, DateTime& stored)
{
    if (!time.isValid())
        return false;
    const QDateTime utc = time.toUTC();
    const qint64 days = StoredEpoch().daysTo(utc.date());
    if (days < std::numeric_limits<int32_t>::min() || days > std::numeric_limits<int32_t>::max())
        return false;
    stored.days = int32_t(days);
    stored.milliseconds = utc.time().msecsSinceStartOfDay();
    return true;
}

bool BoolText(const QByteArray& text)
{
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    RaiseInvalidValue(Utf8(text), "bool");
}

bool BoolBinary(const QByteArray& payload)
{
    const uint8_t byte = ByteBinary(payload, "bool");
    if (byte > 1)
        RaiseInvalidValue(QString::number(byte), "bool");
    return byte == 1;
}

int32_t LogicalText(const QByteArray& text)
{
    if (text == "false" || text == "0")
        return VnLogical::False;
    if (text == "true" || text == "1")
        return VnLogical::True;
    if (text == "?")
        return VnCode32::Error;
    if (text.isEmpty())
        return VnCode32::Empty;
    RaiseInvalidValue(Utf8(text), "logical");
}

int32_t LogicalBinary(const QByteArray& payload)
{
    switch (ByteBinary(payload, "logical")) {
    case 0x00: return VnLogical::False;
    case 0x01: return VnLogical::True;
    case 0xBF: return VnCode32::Error;
    case 0xE1: return VnCode32::Empty;
    default: break;
    }
    RaiseInvalidValue(QString::number(uint8_t(payload.at(0))), "logical");
}

int8_t Int8Text(const QByteArray& text)
{
    return int8_t(uint8_t(Decimal<short>(text, "int8", [](const QString& s, bool* ok) { return s.toShort(ok); })));
}

uint8_t UInt8Text(const QByteArray& text)
{
    return uint8_t(Decimal<ushort>(text, "uint8", [](const QString& s, bool* ok) { return s.toUShort(ok); }));
}

uint8_t ByteBinary(const QByteArray& payload, const char* type)
{
    if (payload.size() > 1)
        RaiseInvalidSize(payload.size(), type);
    return payload.isEmpty() ? 0 : uint8_t(payload.at(0));
}

int16_t Int16Text(const QByteArray& text)
{
    return Decimal<short>(text, "int16", [](const QString& s, bool* ok) { return s.toShort(ok); });
}

uint16_t UInt16Text(const QByteArray& text)
{
    return Decimal<ushort>(text, "uint16", [](const QString& s, bool* ok) { return s.toUShort(ok); });
}

int32_t Int32Text(const QByteArray& text)
{
    return Decimal<int>(text, "int32", [](const QString& s, bool* ok) { return s.toInt(ok); });
}

uint32_t UInt32Text(const QByteArray& text)
{
    return Decimal<uint>(text, "uint32", [](const QString& s, bool* ok) { return s.toUInt(ok); });
}

int64_t Int64Text(const QByteArray& text)
{
    return Decimal<qlonglong>(text, "int64", [](const QString& s, bool* ok) { return s.toLongLong(ok); });
}

uint64_t UInt64Text(const QByteArray& text)
{
    return Decimal<qulonglong>(text, "int64", [](const QString& s, bool* ok) { return s.toULongLong(ok); });
}

uint32_t IdText(const QByteArray& text)
{
    uint32_t id = 0;
    if (!ParseIdPart(text, false, id))
        RaiseInvalidValue(Utf8(text), "Id");
    return id;
}

int32_t SpecialInt32Text(const QByteArray& text, const char* type)
{
    bool ok = false;
    const int value = Utf8(text).toInt(&ok);
    if (ok)
        return value;
    if (text.isEmpty())
        return VnCode32::Empty;
    if (IsSpecialNegativeInfinity(text))
        return VnCode32::MinusInfinity;
    if (IsSpecialPositiveInfinity(text))
        return VnCode32::PlusInfinity;
    if (IsSpecialError(text))
        return VnCode32::Error;
    RaiseInvalidValue(Utf8(text), type);
}

uint16_t ListText(const QByteArray& text, const VnTagTable& tags, uint16_t listId)
{
    const QString name = Utf8(text);
    const bool latin1 = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    const QByteArray latin1Name = latin1 ? name.toLatin1() : QByteArray();
    const uint16_t id = latin1 ? tags.NameId(QLatin1String(latin1Name), listId) : VnTagTable::NoId;
    if (id == VnTagTable::NoId)
        RaiseInvalidValue(name, "list");
    return id;
}

double RealText(const QByteArray& text, const char* type)
{
    if (text.isEmpty())
        return VnReal::Empty().value;
    double value = 0;
    if (!ParseReal(text, value))
        RaiseInvalidValue(Utf8(text), type);
    return value;
}

double DoubleDataText(const QByteArray& text)
{
    double value = 0;
    if (!ParseReal(text, value))
        RaiseInvalidValue(Utf8(text), "double");
    return value;
}

DateTime DateTimeText(const QByteArray& text)
{
    const auto invalid = [&text]() { RaiseInvalidValue(Utf8(text), "DateTime"); };
    const QList<QByteArray> parts = text.split('T');
    if (parts.size() != 2)
        invalid();
    const QList<QByteArray> dateParts = parts[0].split('-');
    QList<QByteArray> timeParts = parts[1].split(':');
    if (dateParts.size() != 3 || timeParts.size() != 3)
        invalid();
    QByteArray seconds = timeParts[2];
    QByteArray zone;
    const int z = seconds.lastIndexOf('Z');
    if (z >= 0) {
        zone = seconds.mid(z);
        seconds.truncate(z);
    }
    int numbers[5] = {};
    const QByteArray* numberTexts[5] = {&dateParts[0], &dateParts[1], &dateParts[2], &timeParts[0], &timeParts[1]};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        numbers[i] = Utf8(*numberTexts[i]).toInt(&ok);
        if (!ok)
            invalid();
    }
    bool ok = false;
    const double secondsValue = Utf8(seconds).toDouble(&ok);
    // Checked before the conversion to an integer, which is undefined out of range.
    if (!ok || !(secondsValue >= 0.0 && secondsValue * 1000.0 < 60000.0))
        invalid();
    const int64_t milliseconds = int64_t(secondsValue * 1000.0);
    const auto [year, month, day, hour, minute] = numbers;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0)
        invalid();
    const QDate date(year, month, day);
    if (!date.isValid())
        invalid();
    // Minutes are not bounded above: the clock time may run into later days.
    const int64_t clock = int64_t(hour) * 3600000 + int64_t(minute) * 60000 + milliseconds;
    const QDateTime time(date.addDays(clock / kMillisecondsPerDay),
                         QTime::fromMSecsSinceStartOfDay(int(clock % kMillisecondsPerDay)),
                         zone == "Z" ? Qt::UTC : Qt::LocalTime);
    DateTime stored;
    if (!ToStored(time, stored))
        invalid();
    return stored;
}

DateTime DateTimeBinary(const QByteArray& payload)
{
    if (payload.size() != 8)
        RaiseInvalidSize(payload.size(), "DateTime");
    const auto word = [&payload](int at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | uint8_t(payload.at(at + i));
        return int32_t(value);
    };
    return DateTime{word(0), word(4)};
}

uint32_t ColourText(const QByteArray& text)
{
    const bool hex = std::all_of(text.cbegin(), text.cend(), [](char c) { return std::isxdigit(uint8_t(c)) != 0; });
    if (!hex || (text.size() != 6 && text.size() != 8))
        RaiseInvalidValue(Utf8(text), "Colour");
    const uint32_t value = text.toUInt(nullptr, 16);
    return text.size() == 6 ? 0xFF000000u | value : value;
}

QByteArray BytesText(const QByteArray& text)
{
    return QByteArray::fromBase64(text);
}

QVector<uint32_t> IdRefsText(const QByteArray& text)
{
    QVector<uint32_t> ids;
    if (text.isEmpty())
        return ids;
    for (const QByteArray& part : text.split(' ')) {
        uint32_t id = 0;
        if (!ParseIdPart(part, false, id))
            RaiseInvalidValue(Utf8(text), "IDREFS");
        ids.append(id);
    }
    return ids;
}

uint32_t IdDataText(const QByteArray& text)
{
    uint32_t id = 0;
    if (!ParseIdPart(text, true, id))
        RaiseInvalidValue(Utf8(text), "id");
    return id;
}

}  // namespace Vn::Kernel::StoredValue

namespace Vn::Kernel::StoredValue {

int16_t Int16Binary(const QByteArray& payload)
{
    return VnPackedNumber::DecodeWholeInt16(payload.constData(), payload.size());
}

uint16_t UInt16Binary(const QByteArray& payload)
{
    return VnPackedNumber::DecodeWholeUInt16(payload.constData(), payload.size());
}

int32_t Int32Binary(const QByteArray& payload)
{
    return VnPackedNumber::DecodeWholeInt32(payload.constData(), payload.size());
}

uint32_t UInt32Binary(const QByteArray& payload)
{
    return VnPackedNumber::DecodeWholeUInt32(payload.constData(), payload.size());
}

int64_t Int64Binary(const QByteArray& payload)
{
    return VnPackedNumber::DecodeWholeInt64(payload.constData(), payload.size());
}

uint64_t UInt64Binary(const QByteArray& payload)
{
    return VnPackedNumber::DecodeWholeUInt64(payload.constData(), payload.size());
}

int32_t SpecialInt32Binary(const QByteArray& payload)
{
    return VnPackedNumber::DecodeWholeSpecialInt32(payload.constData(), payload.size());
}

double DoubleBinary(const QByteArray& payload)
{
    return VnPackedNumber::DecodeWholeDouble(payload.constData(), payload.size());
}

QVector<uint32_t> IdRefsBinary(const QByteArray& payload)
{
    QVector<uint32_t> ids;
    for (int position = 0; position < payload.size();) {
        const auto id = VnPackedNumber::DecodeInlineUInt32(payload.constData() + position, payload.size() - position);
        ids.append(id.value);
        position += id.size;
    }
    return ids;
}

}  // namespace Vn::Kernel::StoredValue
