#pragma once

#include "values/VnEnumeration.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include <array>
#include <cstring>
#include <cstdint>

class VnDeserializeContext;
class VnNamedObject;
class VnObjectIdTable;
class VnTagTable;

// The reading side of every stored part: a loader walks the part token by token and, at each
// element, asks for attributes by 16-bit id and for the element's data in typed form. The XML and
// binary storages produce the same tokens and fill the same attribute table. Unknown names and
// unexpected data become warnings; malformed input and missing or unparsable values raise
// VnUserException. A storage sets the process-wide read version for its lifetime.
class VnInputStorage
{
public:
    enum Token : int {
        BeginDocument = 0,
        BeginElement = 1,
        Data = 2,
        EndElement = 3,
        EndDocument = 4,
    };

    // Stands for an element's data where an attribute id is expected.
    static constexpr uint16_t DataId = 3;
    static constexpr uint16_t FirstAttributeId = 70;
    static constexpr uint16_t LastAttributeId = 997;
    static constexpr int AttributeCount = LastAttributeId - FirstAttributeId + 1;
    static constexpr uint16_t IdAttribute = 70;

    class ValueNode;

    // One open element.
    class ElementNode
    {
    public:
        enum DataKind : uint8_t { BinaryData = 0, TextData = 1 };

        uint16_t ElementId() const { return mElementId; }
        DataKind Kind() const { return mKind; }
        const QByteArray& Bytes() const { return mData; }
        int ReadPosition() const { return mReadPosition; }
        void SetReadPosition(int position) { mReadPosition = position; }
        void SetData(const QByteArray& data, DataKind kind);
        // Binary data empty, or text of only blanks, tabs, CR and LF.
        bool IsBlank() const;

    private:
        friend class VnInputStorage;
        uint16_t mElementId = 0;
        DataKind mKind = BinaryData;
        QByteArray mData;
        int mReadPosition = 0;
        ValueNode* mValues = nullptr;
        ElementNode* mLink = nullptr;
    };

    // One stored attribute value of an element, parsed when a typed reader first asks.
    class ValueNode
    {
    public:
        enum State : uint8_t { RawBinary = 0, RawText = 1, Parsed = 2, Decoded = 3, TakenAsText = 4 };

        uint16_t AttributeId() const { return mId; }
        State NodeState() const { return mState; }
        const QByteArray& Bytes() const { return mBytes; }

        // Each parses at the first call and returns the cached value later; a failed parse
        // raises VnUserException and leaves the node unparsed.
        bool ParseBool();
        VnLogical ParseLogical();
        int8_t ParseInt8();
        uint8_t ParseUInt8();
        int16_t ParseInt16();
        uint16_t ParseUInt16();
        int32_t ParseInt32();
        uint32_t ParseUInt32();
        int64_t ParseInt64();
        uint64_t ParseUInt64();
        uint32_t ParseId();
        VnInteger ParseInteger();
        VnEnumeration ParseEnumeration();
        uint16_t ParseEnum(uint16_t listId);
        double ParseDouble();
        VnReal ParseReal();
        QDateTime ParseDateTime();
        QColor ParseColour();
        // The bytes, base64-decoded for text nodes.
        QByteArray DecodeBytes();
        QVector<uint32_t> ParseIdRefs();
        // The bytes as UTF-8 text, unparsed.
        QString Text();

        // Stores a value read elsewhere (inline binary values) as the parsed value.
        template <class T>
        void SetParsed(T value)
        {
            static_assert(sizeof(T) <= sizeof(mCache));
            mCache = 0;
            std::memcpy(&mCache, static_cast<const void*>(&value), sizeof(T));
            mState = Parsed;
        }

    private:
        friend class VnInputStorage;
        template <class T, class Parse>
        T Cached(Parse parse);

        VnInputStorage* mStorage = nullptr;
        uint16_t mId = 0;
        int mDepth = 0;
        State mState = RawBinary;
        uint64_t mCache = 0;
        QByteArray mBytes;
        ValueNode* mShadowed = nullptr;
        ValueNode* mNext = nullptr;
    };

    // warnings is the opener's list; it must outlive the storage, as must tags and objects.
    VnInputStorage(VnTagTable& tags, VnObjectIdTable& objects, VnDeserializeContext* context, void* loader,
                   QStringList& warnings, int readVersion);
    // A storage for a sub-part read inside parent's part: shares its tables, context, loader
    // pointer, language and warnings; keeps the current read version.
    explicit VnInputStorage(VnInputStorage& parent);
    VnInputStorage(const VnInputStorage&) = delete;
    VnInputStorage& operator=(const VnInputStorage&) = delete;
    virtual ~VnInputStorage();

    virtual Token ReadToken() = 0;
    // The current element's required attribute; storages with inline values read the next one.
    virtual bool ReadBool(uint16_t id);
    virtual VnLogical ReadLogical(uint16_t id);
    virtual int8_t ReadInt8(uint16_t id);
    virtual int16_t ReadInt16(uint16_t id);
    virtual int32_t ReadInt32(uint16_t id);
    virtual int64_t ReadInt64(uint16_t id);
    virtual uint8_t ReadUInt8(uint16_t id);
    virtual uint16_t ReadUInt16(uint16_t id);
    virtual uint32_t ReadUInt32(uint16_t id);
    virtual uint64_t ReadUInt64(uint16_t id);
    virtual uint32_t ReadId(uint16_t id);
    virtual VnInteger ReadInteger(uint16_t id);
    virtual VnEnumeration ReadEnumeration(uint16_t id);
    virtual uint16_t ReadEnum(uint16_t id, uint16_t listId);
    virtual double ReadDouble(uint16_t id);
    virtual VnReal ReadReal(uint16_t id);
    virtual QDateTime ReadDateTime(uint16_t id);
    virtual QColor ReadColour(uint16_t id);
    virtual QByteArray ReadBytes(uint16_t id);
    virtual QString ReadString(uint16_t id);
    virtual QString ReadBytesAsString(uint16_t id);
    virtual bool HasInlineValues() const;
    virtual void SkipInlineValues();

    // Required values: the next inline value while there are any, else the attribute; a missing
    // attribute raises "Missing attribute %1 for element %2".
    bool ReadBoolRequired(uint16_t id);
    VnLogical ReadLogicalRequired(uint16_t id);
    int8_t ReadInt8Required(uint16_t id);
    uint8_t ReadUInt8Required(uint16_t id);
    int16_t ReadInt16Required(uint16_t id);
    uint16_t ReadUInt16Required(uint16_t id);
    int32_t ReadInt32Required(uint16_t id);
    uint32_t ReadUInt32Required(uint16_t id);
    int64_t ReadInt64Required(uint16_t id);
    uint64_t ReadUInt64Required(uint16_t id);
    uint32_t ReadIdRequired(uint16_t id);
    VnInteger ReadIntegerRequired(uint16_t id);
    VnEnumeration ReadEnumerationRequired(uint16_t id);
    uint16_t ReadEnumRequired(uint16_t id, uint16_t listId);
    double ReadDoubleRequired(uint16_t id);
    VnReal ReadRealRequired(uint16_t id);
    QDateTime ReadDateTimeRequired(uint16_t id);
    QColor ReadColourRequired(uint16_t id);
    QByteArray ReadBytesRequired(uint16_t id);
    QString ReadStringRequired(uint16_t id);
    QString ReadTrimmedStringRequired(uint16_t id);
    // With bounds (inclusive); a value outside raises ValueOutOfRange.
    uint32_t ReadUInt32Required(uint16_t id, uint32_t min, uint32_t max);
    uint16_t ReadEnumRequired(uint16_t id, uint16_t listId, uint16_t min, uint16_t max);

    // Optional values: the attribute, or the default when the current element lacks it. Only the
    // object-id reader also takes inline values (object references in binary headers).
    bool ReadBoolAttribute(uint16_t id, bool defaultValue);
    VnLogical ReadLogicalAttribute(uint16_t id, VnLogical defaultValue);
    int8_t ReadInt8Attribute(uint16_t id, int8_t defaultValue);
    uint8_t ReadUInt8Attribute(uint16_t id, uint8_t defaultValue);
    int16_t ReadInt16Attribute(uint16_t id, int16_t defaultValue);
    uint16_t ReadUInt16Attribute(uint16_t id, uint16_t defaultValue);
    int32_t ReadInt32Attribute(uint16_t id, int32_t defaultValue);
    uint32_t ReadUInt32Attribute(uint16_t id, uint32_t defaultValue);
    uint32_t ReadIdAttribute(uint16_t id, uint32_t defaultValue);
    uint16_t ReadEnumAttribute(uint16_t id, uint16_t listId, uint16_t defaultValue);
    double ReadDoubleAttribute(uint16_t id, double defaultValue);
    QDateTime ReadDateTimeAttribute(uint16_t id, const QDateTime& defaultValue);
    QColor ReadColourAttribute(uint16_t id, const QColor& defaultValue);
    QByteArray ReadBytesAttribute(uint16_t id, const QByteArray& defaultValue);
    QString ReadStringAttribute(uint16_t id, const QString& defaultValue);
    // The id list, empty when absent.
    QVector<uint32_t> ReadIdRefsAttribute(uint16_t id);
    // Bounded optional values: the default unchecked when absent.
    int8_t ReadInt8Attribute(uint16_t id, int8_t min, int8_t max, int8_t defaultValue);
    uint8_t ReadUInt8Attribute(uint16_t id, uint8_t min, uint8_t max, uint8_t defaultValue);
    uint16_t ReadUInt16Attribute(uint16_t id, uint16_t min, uint16_t max, uint16_t defaultValue);
    int32_t ReadInt32Attribute(uint16_t id, int32_t min, int32_t max, int32_t defaultValue);
    uint16_t ReadEnumAttribute(uint16_t id, uint16_t listId, uint16_t min, uint16_t max, uint16_t defaultValue);
    double ReadDoubleAttribute(uint16_t id, double min, double max, double defaultValue);

    // The current element's node for id; null when absent (or attached at another depth).
    ValueNode* FindAttribute(uint16_t id) const;
    // The nearest open element with that id; null when none.
    ElementNode* FindElement(uint16_t elementId) const;
    ElementNode* CurrentElement() const { return mTop; }
    uint16_t CurrentElementId() const;
    int Depth() const { return mDepth; }
    Token CurrentToken() const { return mToken; }

    // The current element's data as bytes (text base64-decoded), as text, trimmed text.
    QByteArray ElementBytes() const;
    QString ElementText() const;
    QString ElementTrimmedText() const;

    // The object referred to by attributeId of the nearest open element elementId that has it;
    // null when there is none or it is not a named object.
    VnNamedObject* ReadReferencedObject(uint16_t elementId, uint16_t attributeId);
    // Reads the current element's "Id" and registers it with name; failures become warnings.
    void RegisterIdAttribute(const QString& name);

    // Skips the current element to its own EndElement.
    void DiscardElement();
    // Reads the current element's content to its EndElement: each child element goes to
    // readChild, which answers whether it read it; the others and non-blank data are warned
    // about and skipped.
    void ReadChildElements(const std::function<bool(uint16_t elementId)>& readChild);
    // Reads an element that should have no content, warning about what it has.
    void ReadEmptyElement();
    // The value of the last non-blank data inside the current element; 0 when there is none.
    double ReadDoubleElement();
    int8_t ReadInt8Element();
    int16_t ReadInt16Element();
    int32_t ReadInt32Element();
    // The current element's data as an object id ("prefix-number" or the number alone).
    uint32_t ElementDataId() const;

    // Warnings: appended to the warnings list.
    void UnexpectedAttribute(uint16_t elementId, uint16_t attributeId);
    void UnexpectedAttribute(uint16_t elementId, const QString& attributeName);
    void UnexpectedData(uint16_t elementId);
    void UnexpectedElement(uint16_t elementId);
    void AddWarning(const QString& text);

    // Errors: raise VnUserException.
    [[noreturn]] void MissingAttribute(uint16_t elementId, uint16_t attributeId) const;
    [[noreturn]] void MissingElement(uint16_t elementId) const;
    [[noreturn]] void ValueOutOfRange(uint16_t elementId, uint16_t attributeId, int64_t min, int64_t max,
                                      int64_t value) const;
    [[noreturn]] void ValueOutOfRange(uint16_t elementId, uint16_t attributeId, uint64_t min, uint64_t max,
                                      uint64_t value) const;
    [[noreturn]] void ValueOutOfRange(uint16_t elementId, uint16_t attributeId, double min, double max,
                                      double value) const;
    [[noreturn]] void UnexpectedElementError(uint16_t elementId) const;
    [[noreturn]] void UnexpectedEndElement(uint16_t elementId) const;
    [[noreturn]] void WrongAttribute(const QString& reason, uint16_t elementId, uint16_t attributeId) const;
    [[noreturn]] void CannotMapToModelObject(uint16_t elementId, uint16_t attributeId) const;
    [[noreturn]] void CannotMapToSubmodel(uint16_t elementId, uint16_t attributeId) const;
    [[noreturn]] void CannotMapToUnit(uint16_t elementId, uint16_t attributeId) const;
    [[noreturn]] void CannotMapToVariable(uint16_t elementId, uint16_t attributeId) const;

    VnTagTable& Tags() const { return *mTags; }
    VnObjectIdTable& Objects() const { return *mObjects; }
    VnDeserializeContext* Context() const { return mContext; }
    void* Loader() const { return mLoader; }
    QStringList& Warnings() const { return *mWarnings; }
    VnInputStorage* Parent() const { return mParent; }
    uint8_t Flag() const { return mFlag; }
    void SetFlag(uint8_t flag) { mFlag = flag; }
    const QString& Language() const { return mLanguage; }
    void SetLanguage(const QString& language) { mLanguage = language; }

protected:
    // Attaches a value to the current element; raises VnUserException for ids outside the table.
    ValueNode* AddAttribute(uint16_t id, const QByteArray& bytes, ValueNode::State state);
    // Attaches an empty node for a value the caller stores as parsed.
    ValueNode* RememberAttribute(uint16_t id);
    void PushElement(uint16_t id, const QByteArray& bytes = QByteArray(), int position = 0);
    void PopElement();
    void SetCurrentToken(Token token) { mToken = token; }

private:
    ValueNode* RequiredAttribute(uint16_t id) const;
    [[noreturn]] void RaiseMapError(const char* attributeText, const char* dataText, uint16_t elementId,
                                    uint16_t attributeId) const;
    template <class T, class Parse>
    T ReadElementData(const char* operation, Parse parse);

    VnTagTable* mTags;
    VnObjectIdTable* mObjects;
    void* mLoader;
    VnDeserializeContext* mContext;
    uint8_t mFlag = 0;
    QString mLanguage;
    std::array<ValueNode*, AttributeCount> mAttributes{};
    ElementNode* mTop = nullptr;
    int mDepth = 0;
    QStringList* mWarnings;
    ElementNode* mFreeElements = nullptr;
    ValueNode* mFreeValues = nullptr;
    VnInputStorage* mParent = nullptr;
    Token mToken = BeginDocument;
    int mSavedReadVersion;
};
