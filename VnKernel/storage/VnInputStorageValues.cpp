#include "storage/VnInputStorage.h"

#include "storage/VnStoredValueParsing.h"

namespace SV = Vn::Kernel::StoredValue;

// Parsing on demand: the first typed read parses the bytes by the node's kind and caches the
// value; a failure leaves the node as it was.

template <class T, class Parse>
T VnInputStorage::ValueNode::Cached(Parse parse)
{
    if (mState != Parsed) {
        const bool text = mState == RawText || mState == TakenAsText;
        SetParsed<T>(parse(text, mBytes));
    }
    T value{};
    std::memcpy(static_cast<void*>(&value), &mCache, sizeof(T));
    return value;
}

bool VnInputStorage::ValueNode::ParseBool()
{
    return Cached<bool>([](bool text, const QByteArray& b) { return text ? SV::BoolText(b) : SV::BoolBinary(b); });
}

VnLogical VnInputStorage::ValueNode::ParseLogical()
{
    return Cached<int32_t>(
        [](bool text, const QByteArray& b) { return text ? SV::LogicalText(b) : SV::LogicalBinary(b); });
}

int8_t VnInputStorage::ValueNode::ParseInt8()
{
    return Cached<int8_t>([](bool text, const QByteArray& b) {
        return text ? SV::Int8Text(b) : int8_t(SV::ByteBinary(b, "int8"));
    });
}

uint8_t VnInputStorage::ValueNode::ParseUInt8()
{
    return Cached<uint8_t>(
        [](bool text, const QByteArray& b) { return text ? SV::UInt8Text(b) : SV::ByteBinary(b, "uint8"); });
}

int16_t VnInputStorage::ValueNode::ParseInt16()
{
    return Cached<int16_t>([](bool text, const QByteArray& b) { return text ? SV::Int16Text(b) : SV::Int16Binary(b); });
}

uint16_t VnInputStorage::ValueNode::ParseUInt16()
{
    return Cached<uint16_t>(
        [](bool text, const QByteArray& b) { return text ? SV::UInt16Text(b) : SV::UInt16Binary(b); });
}

int32_t VnInputStorage::ValueNode::ParseInt32()
{
    return Cached<int32_t>([](bool text, const QByteArray& b) { return text ? SV::Int32Text(b) : SV::Int32Binary(b); });
}

uint32_t VnInputStorage::ValueNode::ParseUInt32()
{
    return Cached<uint32_t>(
        [](bool text, const QByteArray& b) { return text ? SV::UInt32Text(b) : SV::UInt32Binary(b); });
}

int64_t VnInputStorage::ValueNode::ParseInt64()
{
    return Cached<int64_t>([](bool text, const QByteArray& b) { return text ? SV::Int64Text(b) : SV::Int64Binary(b); });
}

uint64_t VnInputStorage::ValueNode::ParseUInt64()
{
    return Cached<uint64_t>(
        [](bool text, const QByteArray& b) { return text ? SV::UInt64Text(b) : SV::UInt64Binary(b); });
}

uint32_t VnInputStorage::ValueNode::ParseId()
{
    return Cached<uint32_t>([](bool text, const QByteArray& b) { return text ? SV::IdText(b) : SV::UInt32Binary(b); });
}

VnInteger VnInputStorage::ValueNode::ParseInteger()
{
    return Cached<int32_t>([](bool text, const QByteArray& b) {
        return text ? SV::SpecialInt32Text(b, "integer") : SV::SpecialInt32Binary(b);
    });
}

VnEnumeration VnInputStorage::ValueNode::ParseEnumeration()
{
    return Cached<int32_t>([](bool text, const QByteArray& b) {
        return text ? SV::SpecialInt32Text(b, "enum") : SV::SpecialInt32Binary(b);
    });
}

uint16_t VnInputStorage::ValueNode::ParseEnum(uint16_t listId)
{
    const VnTagTable& tags = mStorage->Tags();
    return Cached<uint16_t>([&tags, listId](bool text, const QByteArray& b) {
        return text ? SV::ListText(b, tags, listId) : uint16_t(SV::Int32Binary(b));
    });
}

double VnInputStorage::ValueNode::ParseDouble()
{
    return Cached<double>(
        [](bool text, const QByteArray& b) { return text ? SV::RealText(b, "double") : SV::DoubleBinary(b); });
}

VnReal VnInputStorage::ValueNode::ParseReal()
{
    return Cached<double>(
        [](bool text, const QByteArray& b) { return text ? SV::RealText(b, "real") : SV::DoubleBinary(b); });
}

QDateTime VnInputStorage::ValueNode::ParseDateTime()
{
    return SV::FromStored(Cached<SV::DateTime>(
        [](bool text, const QByteArray& b) { return text ? SV::DateTimeText(b) : SV::DateTimeBinary(b); }));
}

QColor VnInputStorage::ValueNode::ParseColour()
{
    return QColor::fromRgba(Cached<uint32_t>(
        [](bool text, const QByteArray& b) { return text ? SV::ColourText(b) : SV::UInt32Binary(b); }));
}

QByteArray VnInputStorage::ValueNode::DecodeBytes()
{
    if (mState == RawText || mState == TakenAsText) {
        mBytes = SV::BytesText(mBytes);
        mState = Decoded;
    }
    return mBytes;
}

QVector<uint32_t> VnInputStorage::ValueNode::ParseIdRefs()
{
    if (mState == Decoded) {
        QVector<uint32_t> ids(mBytes.size() / int(sizeof(uint32_t)));
        std::memcpy(ids.data(), mBytes.constData(), size_t(ids.size()) * sizeof(uint32_t));
        return ids;
    }
    const bool text = mState == RawText || mState == TakenAsText;
    const QVector<uint32_t> ids = text ? SV::IdRefsText(mBytes) : SV::IdRefsBinary(mBytes);
    mBytes = QByteArray(reinterpret_cast<const char*>(ids.constData()), ids.size() * int(sizeof(uint32_t)));
    mState = Decoded;
    return ids;
}

QString VnInputStorage::ValueNode::Text()
{
    if (mState == RawText)
        mState = TakenAsText;
    return QString::fromUtf8(mBytes);
}
