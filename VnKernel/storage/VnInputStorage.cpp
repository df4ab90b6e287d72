#include "storage/VnInputStorage.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnStoredValueParsing.h"
#include "storage/VnTagTable.h"
#include "vnserializable.h"

#include <QCoreApplication>

#include <cmath>

namespace SV = Vn::Kernel::StoredValue;

namespace {

QString InputStorageText(const char* text)
{
    return QCoreApplication::translate("VnInputStorage", text);
}

// Doubles in range messages: their integer parts.
QString RangeBoundText(double value)
{
    return QString::number(std::trunc(value), 'f', 0);
}

}  // namespace

// --- element frames

void VnInputStorage::ElementNode::SetData(const QByteArray& data, DataKind kind)
{
    mData = data;
    mKind = kind;
    mReadPosition = 0;
}

bool VnInputStorage::ElementNode::IsBlank() const
{
    if (mKind == BinaryData)
        return mData.isEmpty();
    return std::all_of(mData.cbegin(), mData.cend(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// --- construction

VnInputStorage::VnInputStorage(VnTagTable& tags, VnObjectIdTable& objects, VnDeserializeContext* context, void* loader,
                               QStringList& warnings, int readVersion)
    : mTags(&tags)
    , mObjects(&objects)
    , mLoader(loader)
    , mContext(context)
    , mLanguage(QStringLiteral("en-GB"))
    , mWarnings(&warnings)
    , mSavedReadVersion(VnDeserializeContext::CurrentReadVersion())
{
    VnDeserializeContext::SetCurrentReadVersion(readVersion);
    if (mContext)
        mContext->SetCurrentStorage(this);
}

VnInputStorage::VnInputStorage(VnInputStorage& parent)
    : mTags(parent.mTags)
    , mObjects(parent.mObjects)
    , mLoader(parent.mLoader)
    , mContext(parent.mContext)
    , mLanguage(parent.mLanguage)
    , mWarnings(parent.mWarnings)
    , mParent(&parent)
    , mSavedReadVersion(VnDeserializeContext::CurrentReadVersion())
{
    if (mContext)
        mContext->SetCurrentStorage(this);
}

VnInputStorage::~VnInputStorage()
{
    VnDeserializeContext::SetCurrentReadVersion(mSavedReadVersion);
    if (mContext && mParent)
        mContext->SetCurrentStorage(mParent);
    while (mTop)
        PopElement();
    while (mFreeElements)
        delete std::exchange(mFreeElements, mFreeElements->mLink);
    while (mFreeValues)
        delete std::exchange(mFreeValues, mFreeValues->mNext);
}

// --- element stack and attribute table

VnInputStorage::ValueNode* VnInputStorage::AddAttribute(uint16_t id, const QByteArray& bytes, ValueNode::State state)
{
    ValueNode* node = RememberAttribute(id);
    node->mBytes = bytes;
    node->mState = state;
    return node;
}

VnInputStorage::ValueNode* VnInputStorage::RememberAttribute(uint16_t id)
{
    if (id < FirstAttributeId || id > LastAttributeId)
        throw VnUserException(InputStorageText("Invalid attribute id %1").arg(id));
    if (!mTop)
        throw VnUserException(InputStorageText("Attribute %1 outside any element").arg(id));
    ValueNode* node = mFreeValues ? std::exchange(mFreeValues, mFreeValues->mNext) : new ValueNode;
    node->mStorage = this;
    node->mId = id;
    node->mDepth = mDepth;
    node->mState = ValueNode::Parsed;
    node->mCache = 0;
    ValueNode*& entry = mAttributes[id - FirstAttributeId];
    node->mShadowed = entry;
    node->mNext = mTop->mValues;
    mTop->mValues = node;
    entry = node;
    return node;
}

void VnInputStorage::PushElement(uint16_t id, const QByteArray& bytes, int position)
{
    ElementNode* frame = mFreeElements ? std::exchange(mFreeElements, mFreeElements->mLink) : new ElementNode;
    frame->mElementId = id;
    frame->mKind = ElementNode::BinaryData;
    frame->mData = bytes;
    frame->mReadPosition = position;
    frame->mValues = nullptr;
    frame->mLink = mTop;
    mTop = frame;
    ++mDepth;
}

void VnInputStorage::PopElement()
{
    ElementNode* frame = mTop;
    if (!frame)
        Vn::Kernel::RaiseInvalidCase(__LINE__, __FILE__, "VnInputStorage::PopElement");
    while (ValueNode* node = frame->mValues) {
        frame->mValues = node->mNext;
        mAttributes[node->mId - FirstAttributeId] = node->mShadowed;
        node->mBytes.clear();
        node->mShadowed = nullptr;
        node->mNext = mFreeValues;
        mFreeValues = node;
    }
    --mDepth;
    mTop = frame->mLink;
    frame->mData.clear();
    frame->mReadPosition = 0;
    frame->mLink = mFreeElements;
    mFreeElements = frame;
}

VnInputStorage::ValueNode* VnInputStorage::FindAttribute(uint16_t id) const
{
    if (id < FirstAttributeId || id > LastAttributeId)
        return nullptr;
    ValueNode* node = mAttributes[id - FirstAttributeId];
    return node && node->mDepth == mDepth ? node : nullptr;
}

VnInputStorage::ElementNode* VnInputStorage::FindElement(uint16_t elementId) const
{
    for (ElementNode* frame = mTop; frame; frame = frame->mLink) {
        if (frame->mElementId == elementId)
            return frame;
    }
    return nullptr;
}

uint16_t VnInputStorage::CurrentElementId() const
{
    return mTop ? mTop->mElementId : VnTagTable::NoId;
}

VnInputStorage::ValueNode* VnInputStorage::RequiredAttribute(uint16_t id) const
{
    ValueNode* node = FindAttribute(id);
    if (!node)
        MissingAttribute(CurrentElementId(), id);
    return node;
}

// --- typed reads of the current element's attributes

bool VnInputStorage::ReadBool(uint16_t id) { return RequiredAttribute(id)->ParseBool(); }
VnLogical VnInputStorage::ReadLogical(uint16_t id) { return RequiredAttribute(id)->ParseLogical(); }
int8_t VnInputStorage::ReadInt8(uint16_t id) { return RequiredAttribute(id)->ParseInt8(); }
int16_t VnInputStorage::ReadInt16(uint16_t id) { return RequiredAttribute(id)->ParseInt16(); }
int32_t VnInputStorage::ReadInt32(uint16_t id) { return RequiredAttribute(id)->ParseInt32(); }
int64_t VnInputStorage::ReadInt64(uint16_t id) { return RequiredAttribute(id)->ParseInt64(); }
uint8_t VnInputStorage::ReadUInt8(uint16_t id) { return RequiredAttribute(id)->ParseUInt8(); }
uint16_t VnInputStorage::ReadUInt16(uint16_t id) { return RequiredAttribute(id)->ParseUInt16(); }
uint32_t VnInputStorage::ReadUInt32(uint16_t id) { return RequiredAttribute(id)->ParseUInt32(); }
uint64_t VnInputStorage::ReadUInt64(uint16_t id) { return RequiredAttribute(id)->ParseUInt64(); }
uint32_t VnInputStorage::ReadId(uint16_t id) { return RequiredAttribute(id)->ParseId(); }
VnInteger VnInputStorage::ReadInteger(uint16_t id) { return RequiredAttribute(id)->ParseInteger(); }
VnEnumeration VnInputStorage::ReadEnumeration(uint16_t id) { return RequiredAttribute(id)->ParseEnumeration(); }
uint16_t VnInputStorage::ReadEnum(uint16_t id, uint16_t listId) { return RequiredAttribute(id)->ParseEnum(listId); }
double VnInputStorage::ReadDouble(uint16_t id) { return RequiredAttribute(id)->ParseDouble(); }
VnReal VnInputStorage::ReadReal(uint16_t id) { return RequiredAttribute(id)->ParseReal(); }
QDateTime VnInputStorage::ReadDateTime(uint16_t id) { return RequiredAttribute(id)->ParseDateTime(); }
QColor VnInputStorage::ReadColour(uint16_t id) { return RequiredAttribute(id)->ParseColour(); }
QByteArray VnInputStorage::ReadBytes(uint16_t id) { return RequiredAttribute(id)->DecodeBytes(); }
QString VnInputStorage::ReadString(uint16_t id) { return RequiredAttribute(id)->Text(); }
QString VnInputStorage::ReadBytesAsString(uint16_t id) { return QString::fromUtf8(RequiredAttribute(id)->DecodeBytes()); }

bool VnInputStorage::HasInlineValues() const
{
    return false;
}

void VnInputStorage::SkipInlineValues()
{
}

// --- required readers

#define VN_REQUIRED_READER(Type, Name, Parse)                                                 \
    Type VnInputStorage::Read##Name##Required(uint16_t id)                                   \
    {                                                                                         \
        return HasInlineValues() ? Read##Name(id) : RequiredAttribute(id)->Parse();          \
    }

VN_REQUIRED_READER(bool, Bool, ParseBool)
VN_REQUIRED_READER(VnLogical, Logical, ParseLogical)
VN_REQUIRED_READER(int8_t, Int8, ParseInt8)
VN_REQUIRED_READER(uint8_t, UInt8, ParseUInt8)
VN_REQUIRED_READER(int16_t, Int16, ParseInt16)
VN_REQUIRED_READER(uint16_t, UInt16, ParseUInt16)
VN_REQUIRED_READER(int32_t, Int32, ParseInt32)
VN_REQUIRED_READER(uint32_t, UInt32, ParseUInt32)
VN_REQUIRED_READER(int64_t, Int64, ParseInt64)
VN_REQUIRED_READER(uint64_t, UInt64, ParseUInt64)
VN_REQUIRED_READER(uint32_t, Id, ParseId)
VN_REQUIRED_READER(VnInteger, Integer, ParseInteger)
VN_REQUIRED_READER(VnEnumeration, Enumeration, ParseEnumeration)
VN_REQUIRED_READER(double, Double, ParseDouble)
VN_REQUIRED_READER(VnReal, Real, ParseReal)
VN_REQUIRED_READER(QDateTime, DateTime, ParseDateTime)
VN_REQUIRED_READER(QColor, Colour, ParseColour)
VN_REQUIRED_READER(QByteArray, Bytes, DecodeBytes)
VN_REQUIRED_READER(QString, String, Text)

#undef VN_REQUIRED_READER

uint16_t VnInputStorage::ReadEnumRequired(uint16_t id, uint16_t listId)
{
    return HasInlineValues() ? ReadEnum(id, listId) : RequiredAttribute(id)->ParseEnum(listId);
}

QString VnInputStorage::ReadTrimmedStringRequired(uint16_t id)
{
    return ReadStringRequired(id).trimmed();
}

uint32_t VnInputStorage::ReadUInt32Required(uint16_t id, uint32_t min, uint32_t max)
{
    const uint32_t value = ReadUInt32Required(id);
    if (value < min || value > max)
        ValueOutOfRange(CurrentElementId(), id, uint64_t(min), uint64_t(max), uint64_t(value));
    return value;
}

uint16_t VnInputStorage::ReadEnumRequired(uint16_t id, uint16_t listId, uint16_t min, uint16_t max)
{
    const uint16_t value = ReadEnumRequired(id, listId);
    if (value < min || value > max)
        ValueOutOfRange(CurrentElementId(), id, uint64_t(min), uint64_t(max), uint64_t(value));
    return value;
}

// --- optional readers

#define VN_OPTIONAL_READER(Type, Name, Parse)                                                 \
    Type VnInputStorage::Read##Name##Attribute(uint16_t id, Type defaultValue)               \
    {                                                                                         \
        ValueNode* node = FindAttribute(id);                                                  \
        return node ? node->Parse() : defaultValue;                                           \
    }

VN_OPTIONAL_READER(bool, Bool, ParseBool)
VN_OPTIONAL_READER(VnLogical, Logical, ParseLogical)
VN_OPTIONAL_READER(int8_t, Int8, ParseInt8)
VN_OPTIONAL_READER(uint8_t, UInt8, ParseUInt8)
VN_OPTIONAL_READER(int16_t, Int16, ParseInt16)
VN_OPTIONAL_READER(uint16_t, UInt16, ParseUInt16)
VN_OPTIONAL_READER(int32_t, Int32, ParseInt32)
VN_OPTIONAL_READER(uint32_t, UInt32, ParseUInt32)
VN_OPTIONAL_READER(double, Double, ParseDouble)

#undef VN_OPTIONAL_READER

uint32_t VnInputStorage::ReadIdAttribute(uint16_t id, uint32_t defaultValue)
{
    if (HasInlineValues())
        return ReadId(id);
    ValueNode* node = FindAttribute(id);
    return node ? node->ParseId() : defaultValue;
}

uint16_t VnInputStorage::ReadEnumAttribute(uint16_t id, uint16_t listId, uint16_t defaultValue)
{
    ValueNode* node = FindAttribute(id);
    return node ? node->ParseEnum(listId) : defaultValue;
}

QDateTime VnInputStorage::ReadDateTimeAttribute(uint16_t id, const QDateTime& defaultValue)
{
    ValueNode* node = FindAttribute(id);
    return node ? node->ParseDateTime() : defaultValue;
}

QColor VnInputStorage::ReadColourAttribute(uint16_t id, const QColor& defaultValue)
{
    ValueNode* node = FindAttribute(id);
    return node ? node->ParseColour() : defaultValue;
}

QByteArray VnInputStorage::ReadBytesAttribute(uint16_t id, const QByteArray& defaultValue)
{
    ValueNode* node = FindAttribute(id);
    return node ? node->DecodeBytes() : defaultValue;
}

QString VnInputStorage::ReadStringAttribute(uint16_t id, const QString& defaultValue)
{
    ValueNode* node = FindAttribute(id);
    return node ? node->Text() : defaultValue;
}

QVector<uint32_t> VnInputStorage::ReadIdRefsAttribute(uint16_t id)
{
    ValueNode* node = FindAttribute(id);
    return node ? node->ParseIdRefs() : QVector<uint32_t>();
}

// --- bounded optional readers

namespace {

template <class T, class Raise>
T WithinBounds(T value, T min, T max, Raise raise)
{
    if (!(min <= value && value <= max))  // NaN lies outside every range
        raise();
    return value;
}

}  // namespace

#define VN_BOUNDED_READER(Type, Name, Parse, Wide)                                             \
    Type VnInputStorage::Read##Name##Attribute(uint16_t id, Type min, Type max, Type defaultValue) \
    {                                                                                          \
        ValueNode* node = FindAttribute(id);                                                   \
        if (!node)                                                                             \
            return defaultValue;                                                               \
        return WithinBounds<Type>(node->Parse(), min, max, [&] {                                    \
            ValueOutOfRange(CurrentElementId(), id, Wide(min), Wide(max), Wide(node->Parse())); \
        });                                                                                    \
    }

VN_BOUNDED_READER(int8_t, Int8, ParseInt8, int64_t)
VN_BOUNDED_READER(uint8_t, UInt8, ParseUInt8, uint64_t)
VN_BOUNDED_READER(uint16_t, UInt16, ParseUInt16, uint64_t)
VN_BOUNDED_READER(int32_t, Int32, ParseInt32, int64_t)
VN_BOUNDED_READER(double, Double, ParseDouble, double)

#undef VN_BOUNDED_READER

uint16_t VnInputStorage::ReadEnumAttribute(uint16_t id, uint16_t listId, uint16_t min, uint16_t max,
                                           uint16_t defaultValue)
{
    ValueNode* node = FindAttribute(id);
    if (!node)
        return defaultValue;
    const uint16_t value = node->ParseEnum(listId);
    if (value < min || value > max)
        ValueOutOfRange(CurrentElementId(), id, uint64_t(min), uint64_t(max), uint64_t(value));
    return value;
}

// --- element data

QByteArray VnInputStorage::ElementBytes() const
{
    if (!mTop)
        return QByteArray();
    return mTop->mKind == ElementNode::TextData ? SV::BytesText(mTop->mData) : mTop->mData;
}

QString VnInputStorage::ElementText() const
{
    return mTop ? QString::fromUtf8(mTop->mData) : QString();
}

QString VnInputStorage::ElementTrimmedText() const
{
    return ElementText().trimmed();
}

template <class T, class Parse>
T VnInputStorage::ReadElementData(const char* operation, Parse parse)
{
    T result = 0;
    int depth = 1;
    bool endOfDocument = false;
    for (;;) {
        switch (ReadToken()) {
        case BeginElement:
            ++depth;
            break;
        case EndElement:
            if (depth == 1)
                return result;
            --depth;
            break;
        case Data:
            if (!mTop->IsBlank())
                result = parse(*mTop);
            break;
        case EndDocument:
            // Passed over once; a storage that repeats it would never reach the end element.
            if (!std::exchange(endOfDocument, true))
                break;
            [[fallthrough]];
        default:
            Vn::Kernel::RaiseInvalidCase(__LINE__, __FILE__, operation);
        }
    }
}

double VnInputStorage::ReadDoubleElement()
{
    return ReadElementData<double>("VnInputStorage::ReadDoubleElement", [](const ElementNode& e) {
        return e.Kind() == ElementNode::TextData ? SV::DoubleDataText(e.Bytes()) : SV::DoubleBinary(e.Bytes());
    });
}

int8_t VnInputStorage::ReadInt8Element()
{
    return ReadElementData<int8_t>("VnInputStorage::ReadInt8Element", [](const ElementNode& e) {
        return e.Kind() == ElementNode::TextData ? SV::Int8Text(e.Bytes()) : int8_t(SV::ByteBinary(e.Bytes(), "int8"));
    });
}

int16_t VnInputStorage::ReadInt16Element()
{
    return ReadElementData<int16_t>("VnInputStorage::ReadInt16Element", [](const ElementNode& e) {
        return e.Kind() == ElementNode::TextData ? SV::Int16Text(e.Bytes()) : SV::Int16Binary(e.Bytes());
    });
}

int32_t VnInputStorage::ReadInt32Element()
{
    return ReadElementData<int32_t>("VnInputStorage::ReadInt32Element", [](const ElementNode& e) {
        return e.Kind() == ElementNode::TextData ? SV::Int32Text(e.Bytes()) : SV::Int32Binary(e.Bytes());
    });
}

uint32_t VnInputStorage::ElementDataId() const
{
    if (!mTop)
        return 0;
    return mTop->mKind == ElementNode::TextData ? SV::IdDataText(mTop->mData) : SV::UInt32Binary(mTop->mData);
}

// --- skipping

void VnInputStorage::DiscardElement()
{
    int depth = 1;
    for (;;) {
        switch (ReadToken()) {
        case BeginElement:
            ++depth;
            break;
        case EndElement:
            if (depth == 1)
                return;
            --depth;
            break;
        case Data:
            break;
        default:
            Vn::Kernel::RaiseInvalidCase(__LINE__, __FILE__, "VnInputStorage::DiscardElement");
        }
    }
}

void VnInputStorage::ReadChildElements(const std::function<bool(uint16_t elementId)>& readChild)
{
    for (;;) {
        switch (ReadToken()) {
        case EndElement:
            return;
        case BeginElement:
            if (!readChild(CurrentElementId())) {
                UnexpectedElement(CurrentElementId());
                DiscardElement();
            }
            break;
        case Data:
            if (!mTop->IsBlank())
                UnexpectedData(CurrentElementId());
            break;
        default:
            Vn::Kernel::RaiseInvalidCase(__LINE__, __FILE__, "VnInputStorage::ReadChildElements");
        }
    }
}

void VnInputStorage::ReadEmptyElement()
{
    ReadChildElements([](uint16_t) { return false; });
}

// --- object references

VnNamedObject* VnInputStorage::ReadReferencedObject(uint16_t elementId, uint16_t attributeId)
{
    for (ElementNode* frame = mTop; frame; frame = frame->mLink) {
        if (frame->mElementId != elementId)
            continue;
        for (ValueNode* node = frame->mValues; node; node = node->mNext) {
            if (node->mId != attributeId)
                continue;
            int index = int(node->ParseId());
            if (mContext)
                mContext->MapIndex(index);
            return index < 0 ? nullptr : dynamic_cast<VnNamedObject*>(mObjects->At(uint32_t(index)));
        }
    }
    return nullptr;
}

void VnInputStorage::RegisterIdAttribute(const QString& name)
{
    try {
        const int id = int(ReadIdRequired(IdAttribute));
        if (mContext)
            mContext->RegisterIdName(id, name);
    } catch (const VnUserException& e) {
        AddWarning(e.Message());
    }
}

// --- warnings

void VnInputStorage::UnexpectedAttribute(uint16_t elementId, uint16_t attributeId)
{
    UnexpectedAttribute(elementId, mTags->AttributeName(elementId, attributeId));
}

void VnInputStorage::UnexpectedAttribute(uint16_t elementId, const QString& attributeName)
{
    AddWarning(InputStorageText("Unexpected attribute %1 for element %2").arg(attributeName, mTags->ElementName(elementId)));
}

void VnInputStorage::UnexpectedData(uint16_t elementId)
{
    AddWarning(InputStorageText("Unexpected data for element %1").arg(mTags->ElementName(elementId)));
}

void VnInputStorage::UnexpectedElement(uint16_t elementId)
{
    AddWarning(InputStorageText("Unexpected element %1").arg(mTags->ElementName(elementId)));
}

void VnInputStorage::AddWarning(const QString& text)
{
    mWarnings->append(text);
}

// --- errors

void VnInputStorage::MissingAttribute(uint16_t elementId, uint16_t attributeId) const
{
    throw VnUserException(InputStorageText("Missing attribute %1 for element %2")
                              .arg(mTags->AttributeName(elementId, attributeId), mTags->ElementName(elementId)));
}

void VnInputStorage::MissingElement(uint16_t elementId) const
{
    throw VnUserException(InputStorageText("Missing required element %1").arg(mTags->ElementName(elementId)));
}

namespace {

QString OutOfRangeText(const QString& value, const QString& attribute, const QString& element, const QString& min,
                       const QString& max)
{
    return InputStorageText("Value %1 of attribute %2 of element %3 is not between %4 and %5, inclusive.")
        .arg(value, attribute, element, min, max);
}

}  // namespace

void VnInputStorage::ValueOutOfRange(uint16_t elementId, uint16_t attributeId, int64_t min, int64_t max,
                                     int64_t value) const
{
    throw VnUserException(OutOfRangeText(QString::number(value), mTags->AttributeName(elementId, attributeId),
                                         mTags->ElementName(elementId), QString::number(min), QString::number(max)));
}

void VnInputStorage::ValueOutOfRange(uint16_t elementId, uint16_t attributeId, uint64_t min, uint64_t max,
                                     uint64_t value) const
{
    throw VnUserException(OutOfRangeText(QString::number(value), mTags->AttributeName(elementId, attributeId),
                                         mTags->ElementName(elementId), QString::number(min), QString::number(max)));
}

void VnInputStorage::ValueOutOfRange(uint16_t elementId, uint16_t attributeId, double min, double max,
                                     double value) const
{
    throw VnUserException(OutOfRangeText(RangeBoundText(value), mTags->AttributeName(elementId, attributeId),
                                         mTags->ElementName(elementId), RangeBoundText(min), RangeBoundText(max)));
}

void VnInputStorage::UnexpectedElementError(uint16_t elementId) const
{
    throw VnUserException(InputStorageText("Unexpected element %1").arg(mTags->ElementName(elementId)));
}

void VnInputStorage::UnexpectedEndElement(uint16_t elementId) const
{
    throw VnUserException(InputStorageText("Unexpected end element inside %1").arg(mTags->ElementName(elementId)));
}

void VnInputStorage::WrongAttribute(const QString& reason, uint16_t elementId, uint16_t attributeId) const
{
    throw VnUserException(InputStorageText("Wrong attribute %1 for element %2: %3")
                              .arg(mTags->AttributeName(elementId, attributeId), mTags->ElementName(elementId), reason));
}

void VnInputStorage::RaiseMapError(const char* attributeText, const char* dataText, uint16_t elementId,
                                   uint16_t attributeId) const
{
    if (attributeId == DataId)
        throw VnUserException(InputStorageText(dataText).arg(mTags->ElementName(elementId)));
    throw VnUserException(
        InputStorageText(attributeText).arg(mTags->AttributeName(elementId, attributeId), mTags->ElementName(elementId)));
}

void VnInputStorage::CannotMapToModelObject(uint16_t elementId, uint16_t attributeId) const
{
    RaiseMapError(QT_TRANSLATE_NOOP("VnInputStorage", "Cannot map attribute %1 for element %2 to a model object"),
                  QT_TRANSLATE_NOOP("VnInputStorage", "Cannot map data for element %1 to a model object"), elementId,
                  attributeId);
}

void VnInputStorage::CannotMapToSubmodel(uint16_t elementId, uint16_t attributeId) const
{
    RaiseMapError(QT_TRANSLATE_NOOP("VnInputStorage", "Cannot map attribute %1 for element %2 to a submodel object"),
                  QT_TRANSLATE_NOOP("VnInputStorage", "Cannot map data for element %1 to a submodel object"), elementId,
                  attributeId);
}

void VnInputStorage::CannotMapToUnit(uint16_t elementId, uint16_t attributeId) const
{
    RaiseMapError(QT_TRANSLATE_NOOP("VnInputStorage", "Cannot map attribute %1 for element %2 to a unit object"),
                  QT_TRANSLATE_NOOP("VnInputStorage", "Cannot map data for element %1 to a unit object"), elementId,
                  attributeId);
}

void VnInputStorage::CannotMapToVariable(uint16_t elementId, uint16_t attributeId) const
{
    RaiseMapError(QT_TRANSLATE_NOOP("VnInputStorage", "Cannot map attribute %1 for element %2 to a variable object"),
                  QT_TRANSLATE_NOOP("VnInputStorage", "Cannot map data for element %1 to a variable object"), elementId,
                  attributeId);
}
