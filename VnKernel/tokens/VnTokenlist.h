#pragma once

#include "formats/VnNumberFormat.h"
#include "tokens/VnTokenRef.h"
#include "values/VnLogical.h"

#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>

class VnLocaleInfo;
class VnNameEntry;
class VnNamedObject;
class VnUnit;
struct VnEnumeration;
struct VnError;
struct VnInteger;
struct VnReal;

// A list of tokens that definitions, values and types write themselves into, and that turns its
// tokens into equation text. It keeps the nesting depth of brackets: the contents of brackets
// stand one level deeper than the brackets, separators one level out.
//
// Writers pass a token reference whose layout word the first token they append carries (the
// following ones carry VnTokenRef::One, one space, or VnTokenRef::Null before separators).
class VnTokenlist
{
public:
    // A layout word and a counted token.
    using Item = VnTokenRef;

    // Writing options read and set by the writers of values and types, by role.
    enum Option : uint32_t {
        TypeAnnotation = 0x1,          // arrays keep their type; no unit suffix instead
        PackedArrays = 0x2,            // arrays that qualify become one value-array token
        AssignmentPrefix = 0x4,        // a packed headed array is preceded by the assignment word
        BareElements = 0x8,            // only the elements of the first dimension
        DimensionsSuppressed = 0x10,   // no one-based shortcut layouts
        TypedElements = 0x20,          // set while elements of a non-mixed kind are written
        ConstrainedTypesKept = 0x40,   // a constrained type is named itself
        CalendarUnitsImplicit = 0x80,  // calendar units are not written
        PreferNames = 0x100,           // names are preferred to definitions
    };

    // Built-in tokens of the language: the shared name tokens of reserved words, operators,
    // built-in types and constants, in the order of the model's keyword token table.
    enum BuiltIn : int {
        BarToken, DoubleBarToken, ArrowToken, CommaToken, OpenParenToken, CloseParenToken,
        OpenBraceToken, CloseBraceToken, OpenBracketToken, CloseBracketToken,
        ToToken, StepToken, IntervalsToken, FixpointsToken, StagesToken, LockedToken,
        MutableToken, TemplateToken, FunctionToken, OptionalToken, InToken, ColonToken,
        ReturnToken, OutToken, GridToken, AtName, AsToken, CloneToken, OriginalToken,
        InflowToken, OutflowToken, AdditiveToken, AssigningToken, LinearToken, SubsetToken,
        FlowToken, StockToken, DefaultToken, DimensionName, MixedType, IntegerType, RealType,
        TextType, LogicalType, ErrorType, AddName, PowerName, SubtractName, MultiplyName,
        DivideName, FactName, EmptyName, InfinityName, IndefiniteName, FalseToken, TrueToken,
        NullError, DivisionError, ValueError, RefError, NameError, NumError, NaError, UnitError,
        DimError, EqualName, LessOrEqualName, DoubleEqualsToken, QuestionMarkToken, IfName,
        ThenToken, ElseToken, ExceptToken, EndifToken, DateName, TimeName, TildeToken,
        TildeLessToken, TildeGreaterToken, TildeEqualsToken, MutatedToken, ExtraToken,
        RedefineToken, RedimToken, DataToken, LevelName,
        BuiltInCount
    };

    // owner: the object the text is written for (names are written relative to it; the context
    // of equivalence). locale: the configuration of the text; null for the default locale.
    // The number format is the default one; with equationForm it is set up for exact output
    // (ExactFormat) with 17 decimals.
    explicit VnTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale = nullptr,
                         bool equationForm = false, bool typeWriting = false);
    // The same with the caller's number format (made exact with equationForm).
    VnTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, const VnNumberFormat& format, bool equationForm,
                bool typeWriting);
    // For a named object: the primary locale of its model, and the default input number format
    // with equationForm, else the default display format, unadjusted.
    VnTokenlist(VnNamedObject* object, bool equationForm, bool typeWriting);
    VnTokenlist(const VnTokenlist&) = delete;
    VnTokenlist& operator=(const VnTokenlist&) = delete;
    // Virtual so that a definition may own its token sequence through the base.
    virtual ~VnTokenlist();

    VnNamedObject* Owner() const { return mOwner; }
    const VnLocaleInfo* Locale() const { return mLocale; }
    const VnNumberFormat& NumberFormat() const { return mNumberFormat; }
    const QVector<Item>& Items() const { return mItems; }
    int Count() const { return mItems.size(); }
    int Depth() const { return mDepth; }
    // The end item received last and not yet appended (Finish appends it); null when none.
    const Item* Pending() const { return mHasPending ? &mPending : nullptr; }
    // A number format set up for exact output: its minimum significant digits 1, the flag bits
    // 0xAAF86 cleared and 0x5040 set.
    static VnNumberFormat ExactFormat(const VnNumberFormat& format);
    // The primary locale of the object's model; null (the default locale) without one.
    static const VnLocaleInfo* PrimaryLocaleOf(const VnNamedObject* object);

    // Special values are written so that the equation scanner reads them back (as words).
    bool EquationForm() const { return mEquationForm; }
    void SetEquationForm(bool on) { mEquationForm = on; }
    // The type argument after a special value is left out.
    bool OmitType() const { return mOmitType; }
    void SetOmitType(bool on) { mOmitType = on; }
    bool TypeWriting() const { return mTypeWriting; }
    // Bits of a caller's format word: special values as words (EquationForm), and no type tag
    // after them (OmitType).
    static constexpr uint32_t SpecialWordsBit = 0x40000;
    static constexpr uint32_t NoTypeTagBit = 0x80000;
    // The caller's format word, kept for the writers; setting it also sets OmitType from its
    // no-type-tag bit (the words option stays as the list was made).
    uint32_t FormatWord() const { return mFormatWord; }
    void SetFormatWord(uint32_t word) { mFormatWord = word; mOmitType = (word & NoTypeTagBit) != 0; }
    bool HasOption(Option option) const { return (mOptions & option) != 0; }
    void SetOption(Option option, bool on) { mOptions = on ? mOptions | option : mOptions & ~uint32_t(option); }

    // Ends the list with one end item (the pending one when there is one).
    virtual void Finish();
    // Empties the list: no items, no pending item, depth 0.
    virtual void Clear();
    virtual void AppendList(const QVector<Item>& items);
    // Appends the items of a token sequence (a definition's tokens) in order.
    virtual void AppendTokens(const VnTokenlist& sequence);
    // Dispatches by keyword: brackets open and close depths, separators go one level out.
    virtual void Append(Item item);
    // Whether packed values are shown: true replaces every packed-values token by a
    // placeholder, false none, empty (or error) those of more than 5 values.
    virtual VnLogical ElementDisplay() const { return mElementDisplay; }
    virtual void SetElementDisplay(VnLogical mode) { mElementDisplay = mode; }
    // Appends the ellipsis keyword in place of elements not written.
    virtual void AppendElementsPlaceholder(bool isData, int count);
    // Appends the item at the depth (a line-starting item is indented to it); returns a copy.
    virtual Item AppendAt(Item item, int depth);

    // An end item becomes the pending item; any other goes to Append.
    void AppendItem(Item item);
    void AppendAtDepth(Item item);
    // At one level above the current depth.
    void AppendOuter(Item item);
    // At the current depth, then one level deeper.
    void AppendOpen(Item item);
    // One level up, then at that depth.
    void AppendClose(Item item);
    // At the current depth, then one level deeper; a bracket directly after it takes the
    // level back (a call of If opens no block).
    void AppendIf(Item item);
    void AppendPlain(Item item);

    // A name token of the object (kind word 4, or 20 with the name-forms flag).
    void Add(const VnTokenRef& ref, VnNamedObject* object, bool nameForms = false);
    // Add for an object held const: the token only refers to it.
    void AppendName(const VnTokenRef& ref, const VnNamedObject* object)
    {
        Add(ref, const_cast<VnNamedObject*>(object));
    }
    void AppendInteger(const VnTokenRef& ref, int32_t value);
    void AppendReal(const VnTokenRef& ref, double value);
    void AppendText(const VnTokenRef& ref, const QString& text);
    void AppendUnknownName(const VnTokenRef& ref, const QString& name);
    // One value-array token holding all values.
    void AppendPackedValues(const VnTokenRef& ref, const VnEnumeration* values, int count);
    void AppendPackedValues(const VnTokenRef& ref, const VnInteger* values, int count);
    void AppendPackedValues(const VnTokenRef& ref, const VnLogical* values, int count);
    void AppendPackedValues(const VnTokenRef& ref, const VnError* values, int count);
    void AppendPackedValues(const VnTokenRef& ref, const VnReal* values, int count, const VnUnit* unit = nullptr);

    // The item of a built-in token with the reference's layout word.
    VnTokenRef MakeItem(BuiltIn entry, const VnTokenRef& ref) const;
    // Appends a built-in token at the current depth, without changing the depth.
    void AppendBuiltIn(BuiltIn entry, const VnTokenRef& ref);

    // The list-opening symbol "[", the list-closing symbol "]" and the separator ",": append
    // them with AppendOpen, AppendClose and AppendOuter.
    VnTokenRef BuiltInTokenA(const VnTokenRef& ref) const { return MakeItem(OpenBracketToken, ref); }
    VnTokenRef BuiltInTokenB(const VnTokenRef& ref) const { return MakeItem(CloseBracketToken, ref); }
    VnTokenRef MakeToken(const VnTokenRef& ref) const { return MakeItem(CommaToken, ref); }
    // The round brackets.
    VnTokenRef OpenParen(const VnTokenRef& ref) const { return MakeItem(OpenParenToken, ref); }
    VnTokenRef CloseParen(const VnTokenRef& ref) const { return MakeItem(CloseParenToken, ref); }
    // The range symbol ("to") and the group symbol ("=") of list definitions.
    VnTokenRef RangeToken(const VnTokenRef& ref) const { return MakeItem(ToToken, ref); }
    VnTokenRef GroupToken(const VnTokenRef& ref) const { return MakeItem(EqualName, ref); }

    void AppendKeywordTo(const VnTokenRef& ref) { AppendBuiltIn(ToToken, ref); }
    void AppendKeywordMutable(const VnTokenRef& ref) { AppendBuiltIn(MutableToken, ref); }
    void AppendKeywordTemplate(const VnTokenRef& ref) { AppendBuiltIn(TemplateToken, ref); }
    void AppendKeywordFunction(const VnTokenRef& ref) { AppendBuiltIn(FunctionToken, ref); }
    void AppendKeywordOptional(const VnTokenRef& ref) { AppendBuiltIn(OptionalToken, ref); }
    void AppendKeywordIn(const VnTokenRef& ref) { AppendBuiltIn(InToken, ref); }
    void AppendKeywordColon(const VnTokenRef& ref) { AppendBuiltIn(ColonToken, ref); }
    void AppendKeywordReturn(const VnTokenRef& ref) { AppendBuiltIn(ReturnToken, ref); }
    void AppendKeywordOut(const VnTokenRef& ref) { AppendBuiltIn(OutToken, ref); }
    void AppendKeywordGrid(const VnTokenRef& ref) { AppendBuiltIn(GridToken, ref); }
    void AppendKeywordClone(const VnTokenRef& ref) { AppendBuiltIn(CloneToken, ref); }
    void AppendKeywordOriginal(const VnTokenRef& ref) { AppendBuiltIn(OriginalToken, ref); }
    void AppendKeywordInflow(const VnTokenRef& ref) { AppendBuiltIn(InflowToken, ref); }
    void AppendKeywordOutflow(const VnTokenRef& ref) { AppendBuiltIn(OutflowToken, ref); }
    void AppendKeywordAdditive(const VnTokenRef& ref) { AppendBuiltIn(AdditiveToken, ref); }
    void AppendKeywordAssigning(const VnTokenRef& ref) { AppendBuiltIn(AssigningToken, ref); }
    void AppendKeywordLinear(const VnTokenRef& ref) { AppendBuiltIn(LinearToken, ref); }
    void AppendKeywordFlow(const VnTokenRef& ref) { AppendBuiltIn(FlowToken, ref); }
    void AppendKeywordStock(const VnTokenRef& ref) { AppendBuiltIn(StockToken, ref); }
    void AppendKeywordDefault(const VnTokenRef& ref) { AppendBuiltIn(DefaultToken, ref); }
    void AppendKeywordTilde(const VnTokenRef& ref) { AppendBuiltIn(TildeToken, ref); }
    void AppendKeywordTildeLess(const VnTokenRef& ref) { AppendBuiltIn(TildeLessToken, ref); }
    void AppendKeywordTildeGreater(const VnTokenRef& ref) { AppendBuiltIn(TildeGreaterToken, ref); }
    void AppendKeywordTildeEquals(const VnTokenRef& ref) { AppendBuiltIn(TildeEqualsToken, ref); }
    void AppendKeywordMutated(const VnTokenRef& ref) { AppendBuiltIn(MutatedToken, ref); }
    void AppendKeywordExtra(const VnTokenRef& ref) { AppendBuiltIn(ExtraToken, ref); }
    void AppendDimensionName(const VnTokenRef& ref) { AppendBuiltIn(DimensionName, ref); }
    void AppendFactName(const VnTokenRef& ref) { AppendBuiltIn(FactName, ref); }
    void AppendLessOrEqualName(const VnTokenRef& ref) { AppendBuiltIn(LessOrEqualName, ref); }
    void AppendDateName(const VnTokenRef& ref) { AppendBuiltIn(DateName, ref); }
    void AppendNullError(const VnTokenRef& ref) { AppendBuiltIn(NullError, ref); }
    void AppendDivisionError(const VnTokenRef& ref) { AppendBuiltIn(DivisionError, ref); }
    void AppendValueError(const VnTokenRef& ref) { AppendBuiltIn(ValueError, ref); }
    void AppendRefError(const VnTokenRef& ref) { AppendBuiltIn(RefError, ref); }
    void AppendNameError(const VnTokenRef& ref) { AppendBuiltIn(NameError, ref); }
    void AppendNumError(const VnTokenRef& ref) { AppendBuiltIn(NumError, ref); }
    void AppendNaError(const VnTokenRef& ref) { AppendBuiltIn(NaError, ref); }
    void AppendUnitError(const VnTokenRef& ref) { AppendBuiltIn(UnitError, ref); }
    void AppendDimError(const VnTokenRef& ref) { AppendBuiltIn(DimError, ref); }
    void AppendKeywordStep(const VnTokenRef& ref) { AppendBuiltIn(StepToken, ref); }
    void AppendKeywordIntervals(const VnTokenRef& ref) { AppendBuiltIn(IntervalsToken, ref); }
    void AppendKeywordStages(const VnTokenRef& ref) { AppendBuiltIn(StagesToken, ref); }
    void AppendKeywordLocked(const VnTokenRef& ref) { AppendBuiltIn(LockedToken, ref); }
    void AppendKeywordSubset(const VnTokenRef& ref) { AppendBuiltIn(SubsetToken, ref); }
    void AppendKeywordAs(const VnTokenRef& ref) { AppendBuiltIn(AsToken, ref); }
    void AppendKeywordData(const VnTokenRef& ref) { AppendBuiltIn(DataToken, ref); }
    void AppendKeywordQuestionMark(const VnTokenRef& ref) { AppendBuiltIn(QuestionMarkToken, ref); }
    void AppendKeywordDoubleEquals(const VnTokenRef& ref) { AppendBuiltIn(DoubleEqualsToken, ref); }
    void AppendAtName(const VnTokenRef& ref) { AppendBuiltIn(AtName, ref); }
    void AppendMixedType(const VnTokenRef& ref) { AppendBuiltIn(MixedType, ref); }
    void AppendIntegerType(const VnTokenRef& ref) { AppendBuiltIn(IntegerType, ref); }
    void AppendRealType(const VnTokenRef& ref) { AppendBuiltIn(RealType, ref); }
    void AppendTextType(const VnTokenRef& ref) { AppendBuiltIn(TextType, ref); }
    void AppendLogicalType(const VnTokenRef& ref) { AppendBuiltIn(LogicalType, ref); }
    void AppendErrorType(const VnTokenRef& ref) { AppendBuiltIn(ErrorType, ref); }
    void AppendAddName(const VnTokenRef& ref) { AppendBuiltIn(AddName, ref); }
    void AppendPowerName(const VnTokenRef& ref) { AppendBuiltIn(PowerName, ref); }
    void AppendSubtractName(const VnTokenRef& ref) { AppendBuiltIn(SubtractName, ref); }
    void AppendMultiplyName(const VnTokenRef& ref) { AppendBuiltIn(MultiplyName, ref); }
    void AppendDivideName(const VnTokenRef& ref) { AppendBuiltIn(DivideName, ref); }
    void AppendEmptyName(const VnTokenRef& ref) { AppendBuiltIn(EmptyName, ref); }
    void AppendInfinityName(const VnTokenRef& ref) { AppendBuiltIn(InfinityName, ref); }
    void AppendIndefiniteName(const VnTokenRef& ref) { AppendBuiltIn(IndefiniteName, ref); }
    void AppendEqualName(const VnTokenRef& ref) { AppendBuiltIn(EqualName, ref); }
    void AppendFalse(const VnTokenRef& ref) { AppendBuiltIn(FalseToken, ref); }
    void AppendTrue(const VnTokenRef& ref) { AppendBuiltIn(TrueToken, ref); }
    // The token for an error value written without words ("?").
    void AppendSecondErrorToken(const VnTokenRef& ref) { AppendBuiltIn(QuestionMarkToken, ref); }
    // The level token that introduces a level of a hierarchical list.
    void AppendLevelName(const VnTokenRef& ref) { AppendBuiltIn(LevelName, ref); }
    // A number token carrying the value with a text of the caller's (the number format's text
    // of a special value: "+?", "-?", "?" or empty).
    void AppendFormattedInteger(const VnTokenRef& ref, int32_t value, const QString& text);
    void AppendFormattedReal(const VnTokenRef& ref, double value, const QString& text);
    // The error constant of an error code 0 ("#NULL!") to 8 ("#DIM!").
    void AppendErrorConstant(const VnTokenRef& ref, int code) { AppendBuiltIn(BuiltIn(NullError + code), ref); }

    // The punctuation of array values, by role: the array open "{" and close "}" (the
    // elements stand one level deeper); "|" one level out, which ends the dimension list and
    // opens each element of a sparse array; the list separator "," one level out (between
    // elements, dimensions and keys); the row separator "||" one level out (between the rows
    // of a matrix); the key terminator "=>" at the depth (after the keys of a sparse element).
    void AppendArrayOpen(const VnTokenRef& ref) { AppendOpen(MakeItem(OpenBraceToken, ref)); }
    void AppendArrayClose(const VnTokenRef& ref) { AppendClose(MakeItem(CloseBraceToken, ref)); }
    void AppendDimensionListTerminator(const VnTokenRef& ref) { AppendOuter(MakeItem(BarToken, ref)); }
    void AppendListSeparator(const VnTokenRef& ref) { AppendOuter(MakeItem(CommaToken, ref)); }
    void AppendRowSeparator(const VnTokenRef& ref) { AppendOuter(MakeItem(DoubleBarToken, ref)); }
    void AppendKeyTerminator(const VnTokenRef& ref) { AppendAtDepth(MakeItem(ArrowToken, ref)); }
    // The ellipsis "…" that ends elements cut off.
    void AppendEllipsis(const VnTokenRef& ref);

    // Ends a block of elements: a list that stops early (VnTruncateException) lifts its limit,
    // so that the close token and what follows it are still written. Nothing in the base.
    virtual void ResetLimit() {}
    // Opens the section after the elements that is always written (the unit of a real
    // array): the items from here on; returns their first index, -1 in the base, which
    // writes every item anyway.
    virtual int MarkSuffix() { return -1; }
    // The layout word of an item already appended, replaced (for writers that append through
    // operations taking no layout).
    void SetLayoutAt(int index, uint32_t layout);
    // The token of an item already appended, replaced; the layout word stays.
    void ReplaceTokenAt(int index, VnToken token);

    // The object a built-in token refers to.
    static VnNamedObject* BuiltInObject(BuiltIn entry);
    // The process-wide built-in object of a kind and built-in number that is not a keyword;
    // null when the table has none.
    static VnNamedObject* BuiltInObjectOf(int kind, int32_t id);
    // The function number of If, whose name opens a block; the built-in number of the month
    // unit.
    static constexpr int32_t IfFunctionNumber = 123;
    static constexpr int32_t MonthUnitNumber = 20;

    // Equality of the item lists: the tokens in order, the items' layout words ignored.
    bool operator==(const VnTokenlist& other) const;
    bool operator!=(const VnTokenlist& other) const { return !(*this == other); }
    bool Equals(const VnTokenlist& other) const { return *this == other; }
    // Equal tokens, except that names may refer to different objects that stand at
    // corresponding places (same names, outward to each list's owner) below the two owners.
    bool IsEquivalentTo(const VnTokenlist& other) const;

    // Finishes the list and writes it as equation text for the owner relative to the owner's
    // scope (WriteText).
    QString Text();
    // The same for no object relative to the scope.
    QString TextFor(const VnNamedObject* scope);
    // Finishes the list and writes each item's leading text and token text in the list's
    // locale with its name style (FormatWord), text literals quoted, names written for the
    // object relative to the scope.
    virtual QString WriteText(const VnNamedObject* object, const VnNamedObject* scope);
    // Each item's token text concatenated, without layout, in the default name style: the
    // data of a definition recorded for undo.
    QString RawText() const;

    // A number token (kind word 18) whose text is written exactly as given, for the object.
    void AppendFormattedNumber(const VnTokenRef& ref, VnNamedObject* object, const QString& text);
    // A name given as text (kind word 6, or 38 with cellReference; plus 16 with nameForms),
    // appended at the current depth.
    void AppendNameText(const VnTokenRef& ref, const VnLocaleInfo* locale, const QString& text, bool nameForms,
                        bool cellReference);
    // A name given as per-locale name entries (kind word 22), at the current depth.
    void AppendNameVariants(const VnTokenRef& ref, const QList<VnNameEntry>& names);
    // A name read from outside (a spreadsheet cell): a text of names each marked with its
    // language ("Sales__en__&Umsatz__de__") becomes one name-variants token; any other text,
    // or a marked text that does not read, one name text of the whole text.
    void AppendNameFromText(const QString& text, const VnLocaleInfo* locale);
    // A month count (0: January 2000) as Date(year, month) when it is a whole month, else the
    // real followed by At and the month unit; infinities and not-a-numbers as the real.
    void AppendMonth(const VnTokenRef& ref, double months);
    // Seconds since 2000-01-01 as Date(year, month, day[, hour, minute, second]).
    void AppendDate(const VnTokenRef& ref, double seconds);
    // Inserts into the items directly, without layout or depth.
    void InsertAt(int index, const Item& item);
    // Every name token of an object the user made (built-in number below 0) becomes a
    // name-variants token of its names; tokens of built-in objects stay.
    void DetachUserObjects();

protected:
    // For lists that keep tokens unchanged: adds the item to the items as it is; makes the
    // item the pending one; takes the pending item out (false when there is none).
    void AddItem(Item item) { mItems.append(std::move(item)); }
    // Drops the items, keeping the depth and the pending end item (lists that write items out).
    void ClearItems() { mItems.clear(); }
    void SetPending(Item item);
    bool TakePending(Item* item);

private:
    // The model's built-in list element of the month (0 January), or its number without one.
    void AppendMonthElement(int month);

    VnNamedObject* mOwner;
    const VnLocaleInfo* mLocale;
    QVector<Item> mItems;
    Item mPending;
    bool mHasPending = false;
    bool mEquationForm;
    bool mIfOpened = false;
    bool mOmitType = false;
    bool mTypeWriting;
    VnLogical mElementDisplay = VnLogical::False;
    VnNumberFormat mNumberFormat;
    uint32_t mOptions = 0;
    uint32_t mFormatWord = 0;
    int mDepth = 0;
};
