#pragma once

#include "base/VnBlockPool.h"
#include "base/VnPtr.h"
#include "base/VnShared.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

class QIODevice;
class VnLocaleInfo;
class VnNameEntry;
class VnNamedObject;
class VnSymbolTable;
class VnUnit;

// A counted reference to a shared token record. A reference without a record reads as the
// process-wide empty token (kind 0), so every reference in use stands for some token.
class VnToken
{
public:
    class RToken;

    // The layout words shared by all writers that append tokens without source text.
    static constexpr uint32_t NoSpace = 0;
    static constexpr uint32_t Space = 1;
    static constexpr uint32_t LineFeed = 0x100;
    static constexpr uint32_t Tab = 0x10000;

    constexpr VnToken() noexcept = default;
    VnToken(RToken* record) noexcept;

    // The record, or null where there is none.
    RToken* get() const noexcept;
    // The record; the empty token where there is none.
    const RToken& Record() const;
    const RToken* operator->() const { return &Record(); }
    bool HasRecord() const noexcept { return !mRecord.isNull(); }

    // The kind of the record: the low four bits of its kind word.
    int Kind() const;
    // The record's text decoded from UTF-8.
    QString Text() const;
    // Makes the record private to this reference (copying a shared one) and returns it.
    RToken* Detach();
    // Whether this is a name token of the reserved word with that id.
    bool IsKeyword(int id) const;

    // The process-wide empty token (kind 0, empty text), made on first use and never freed.
    static RToken* EmptyRecord();

    // The text as a text literal of equation text: between double quotes with each double quote
    // doubled, or between section signs (each doubled) when it contains a line feed.
    static QString QuoteText(const QString& text);

private:
    VnPtr<RToken> mRecord;
};

// What a token is: its kind, its text and, by kind, the object, value or configuration it holds.
// Records are shared between token sequences, token lists and undo data; a holder changes one
// only after making it private (VnToken::Detach).
class VnToken::RToken : public VnShared, public VnPooled<VnToken::RToken>
{
public:
    // The kind: bits 0-3 of the kind word.
    enum KindCode : uint32_t {
        EndKind = 0,
        IntegerKind = 1,
        RealKind = 2,
        TextKind = 3,
        NameKind = 4,
        NameTextKind = 6,
        PendingTextKind = 7,
        StoredTokensKind = 8,
        PlaceholderKind = 9,
        CellReferenceKind = 10,
        DestroyedNameKind = 11,
        ValueArrayKind = 12,
    };

    static constexpr uint32_t KindMask = 0xF;
    // Kinds 1 and 2: the text is written exactly as stored.
    static constexpr uint32_t VerbatimFlag = 0x10;
    // Kinds 4 and 6: the name is written with all its forms and languages.
    static constexpr uint32_t NameFormsFlag = 0x10;
    // Kind 6: the name can also be read as a cell reference.
    static constexpr uint32_t CellReferenceFlag = 0x20;

    // Kind words of value arrays (kind 12): element type and width in characters.
    static constexpr uint32_t ErrorArray = 0x10C;
    static constexpr uint32_t LogicalArray = 0x15C;
    static constexpr uint32_t IntegerArray = 0x52C;
    static constexpr uint32_t OrdinalArray = 0x56C;
    static constexpr uint32_t ShortRealArray = 0x53C;
    static constexpr uint32_t LongRealArray = 0xA3C;

    // Copy: raises an internal error for kinds that are never copied (5, 7, 8, 11, 13-15).
    RToken(const RToken& other);
    // Name token (kind 4, with the name-forms flag 20) of an object.
    RToken(VnNamedObject* object, bool nameForms);
    // Name text (kind 6): an unresolved name in a configuration.
    RToken(const QString& text, const VnLocaleInfo* configuration, bool nameForms, bool cellReference);
    // Name text with name forms (kind word 22) carrying a whole name list: one section per
    // language in order of first appearance, each further one headed by 0x04, the language
    // and 0x01; forms up to the last non-empty one, separated by 0x01; "?" when there is none.
    explicit RToken(const QList<VnNameEntry>& names);
    // Integer literal (kind 1): canonical text and value.
    RToken(const QString& text, int32_t value);
    // Real literal (kind 2): canonical text and value.
    RToken(const QString& text, double value);
    // A token of the given kind without payload (end, text, placeholder; pending and stored
    // definition text); flags go to bits 4-31 of the kind word.
    RToken(const QString& text, KindCode kind, uint32_t flags = 0);
    // Value arrays (kind 12), the elements packed as printable characters: integers or list
    // ordinals, error codes, logical codes, and reals converted into the unit when one is given
    // that is not the identity.
    static RToken* MakeIntegerArray(const int32_t* values, int count, bool ordinals);
    static RToken* MakeErrorArray(const int32_t* codes, int count);
    static RToken* MakeLogicalArray(const int32_t* codes, int count);
    static RToken* MakeRealArray(const double* values, int count, const VnUnit* unit = nullptr);
    // A number written exactly as the text gives it (kind word 18), for the object.
    static RToken* MakeFormattedNumber(const QString& text, VnNamedObject* object);
    // A definition text not yet parsed (kind 7) together with the locale it is written in
    // (Configuration).
    static RToken* MakePendingText(const QString& text, const VnLocaleInfo* locale);
    ~RToken() override;

    RToken& operator=(const RToken&) = delete;

    uint32_t KindWord() const { return mKindWord; }
    int Kind() const { return static_cast<int>(mKindWord & KindMask); }
    const QByteArray& Utf8() const { return mText; }
    QString Text() const { return QString::fromUtf8(mText); }

    // The object of a name token; any other kind raises an internal error.
    VnNamedObject* Object() const;
    // The object of a name token and the token's own text; any other kind raises.
    std::pair<VnNamedObject*, QString> Name() const;
    // The names a name text (kind 6) carries: with the name-forms flag every form of every
    // language section, the first in the token's configuration and the others in the locale
    // the symbol table's collection has for their language (null table: the process-wide
    // locale of that name); without it the text as form 0. Empty for other kinds and for "?".
    QList<VnNameEntry> NewNames(const VnSymbolTable* table) const;
    // Turns the record into a name token of the object (the caller has made it private).
    void SetObject(VnNamedObject* object);
    // A name token of that object becomes a destroyed name (kind 11); other bits stay.
    void MarkDestroyed(const VnNamedObject* object);

    int32_t IntegerValue() const { return mPayload.integer; }
    double RealValue() const { return mPayload.real; }
    const VnLocaleInfo* Configuration() const { return mPayload.configuration; }

    // For a number: whether its magnitude asks for a plural unit name (at least 2, or 0 unless
    // zero is singular); special values and other kinds give false.
    bool NeedsPlural(bool zeroIsSingular) const;

    // Value arrays: the element type kind (0 error, 2 integer, 3 real, 5 logical, 6 ordinals)
    // and the element count; 7 and 0 for any other token.
    std::pair<int, int> ArrayInfo() const;
    // Decode min(maximum, count) elements into values; another token leaves values untouched.
    void IntegerValues(int maximum, int32_t* values) const;
    void OrdinalValues(int maximum, int32_t* values) const;
    void ErrorValues(int maximum, int32_t* values) const;
    void LogicalValues(int maximum, int32_t* values) const;
    void RealValues(int maximum, double* values) const;
    void RealValuesInUnit(int maximum, double* values, const VnUnit* unit) const;

    // Equality: same kind, then by kind (numbers by value, names by their object, texts and
    // other kinds by their content). Kinds that are never compared raise an internal error.
    bool operator==(const RToken& other) const;
    bool operator!=(const RToken& other) const { return !(*this == other); }

    // The token written as equation text in the configuration (null: the default locale).
    // options bit 17 (0x20000): text literals are quoted.
    QString AsText(const VnLocaleInfo* configuration, uint32_t options) const;

    static constexpr uint32_t QuoteTextOption = 0x20000;

    // Writes one record of the stored token form: an end token as byte 0, or with a layout as
    // byte 23 and the layout word; any other token as byte 0x40 + kind, the layout word, the
    // kind word and its content. Names of built-in objects are stored by kind and built-in
    // number, names of the user's objects by their names.
    void Store(QIODevice& device, uint32_t layout) const;
    // Reads one record; false at the end of the data. Built-in objects are those of the
    // owner's model (the process-wide ones without); the user's objects come back as tokens of
    // their names. Raises VnUserException for damaged data and for kinds that are not stored
    // (cell references, stored definition texts).
    static bool Read(QIODevice& device, const VnNamedObject* owner, uint32_t* layout, VnToken* token);

private:
    friend class VnToken;
    RToken() = default;

    uint32_t mKindWord = EndKind;
    QByteArray mText;
    union Payload {
        VnNamedObject* object;
        const VnLocaleInfo* configuration;
        int32_t integer;
        double real;
        uint64_t bits;
    } mPayload{};
};

inline VnToken::VnToken(RToken* record) noexcept : mRecord(record) {}
inline VnToken::RToken* VnToken::get() const noexcept { return mRecord.get(); }
inline const VnToken::RToken& VnToken::Record() const { return mRecord ? *mRecord : *EmptyRecord(); }
inline int VnToken::Kind() const { return mRecord ? mRecord->Kind() : 0; }
inline QString VnToken::Text() const { return mRecord ? mRecord->Text() : QString(); }
