#include "editor/VnEditorScanner.h"

#include "base/VnText.h"
#include "editor/VnTokenClass.h"
#include "formats/VnLocaleId.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnReservedWords.h"

namespace {

constexpr QChar ScanSection(0x00A7);
constexpr QChar ScanLeftDoubleQuote(0x201C);
constexpr QChar ScanRightDoubleQuote(0x201D);
constexpr QChar ScanLowDoubleQuote(0x201E);
constexpr QChar ScanLeftSingleQuote(0x2018);
constexpr QChar ScanRightSingleQuote(0x2019);
constexpr QChar ScanLowSingleQuote(0x201A);
constexpr QChar ScanLeftGuillemet(0x00AB);
constexpr QChar ScanRightGuillemet(0x00BB);
constexpr QChar ScanPartSeparator(0x0001);
constexpr int MaxAmpersands = 4;
constexpr qint64 LargestInteger = 2147483645;
constexpr int MaxColumn = 256;
constexpr int MaxRow = 65535;

bool IsControl(QChar c)
{
    return c.category() == QChar::Other_Control && c != QLatin1Char('\t');
}

bool IsPlainNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == Vn::Kernel::SoftHyphen;
}

bool IsAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The closing mark of a quoted name's opening mark; null for other characters.
QChar NameQuoteClose(QChar open)
{
    if (open == QLatin1Char('\''))
        return open;
    if (open == ScanLeftSingleQuote || open == ScanLowSingleQuote)
        return ScanRightSingleQuote;
    return QChar();
}

// The closing mark of a text literal's opening mark; null for other characters.
QChar TextQuoteClose(QChar open)
{
    if (open == QLatin1Char('"') || open == ScanSection)
        return open;
    if (open == ScanLeftDoubleQuote || open == ScanLowDoubleQuote)
        return ScanRightDoubleQuote;
    return QChar();
}

}  // namespace

VnEditorScanner::VnEditorScanner(const VnLocaleInfo* locale, VnNamedObject* context, const QString& text,
                                 bool cellReferencesAllowed, bool insideMultiLineText, bool lenient)
    : mLocale(locale)
    , mContext(context)
    , mTable(context && context->Model() ? context->Model()->SymbolTable() : nullptr)
    , mText(text)
    , mCellReferencesAllowed(cellReferencesAllowed)
    , mInsideMultiLineText(insideMultiLineText)
    , mLenient(lenient)
    , mNameLocale(locale)
{
}

bool VnEditorScanner::IsNameLike(const Token& token, const QString& text)
{
    if (token.kind == VnEditorScanner::UnresolvedKind || token.kind == VnEditorScanner::ErrorKind)
        return true;
    if (token.kind != VnEditorScanner::NameKind)
        return false;
    switch (token.objectKind) {
    case VnNamedObject::KeywordKind:
    case VnNamedObject::FunctionKind:
        return !IsSymbolicText(text);
    case VnNamedObject::UnitKind:
    case VnNamedObject::ElementKind:
    case VnNamedObject::ComponentKind:
    case VnNamedObject::SubmodelKind:
    case VnNamedObject::VariableKind:
    case VnNamedObject::TypeKind:
    case VnNamedObject::UnknownKind:
        return true;
    default:
        return false;
    }
}

QString VnEditorScanner::TokenText(const Token& token) const
{
    return mText.mid(token.start, token.end - token.start);
}

QString VnEditorScanner::QualifierText(const Token& token) const
{
    return mText.mid(token.prefixStart, token.nameStart - token.prefixStart);
}

VnEditorScanner::Token VnEditorScanner::Make(int kind, VnNamedObject* object) const
{
    Token token;
    token.kind = kind;
    token.object = kind == NameKind ? object : nullptr;
    token.objectKind = token.object ? token.object->Kind() : VnNamedObject::UnknownKind;
    token.whitespaceStart = mWhitespaceStart;
    token.start = mTokenStart;
    token.end = mPosition;
    token.prefixStart = mPrefixStart;
    token.nameStart = qMin(mNameStart, mPosition);
    token.qualified = mQualified;
    return token;
}

VnEditorScanner::Token VnEditorScanner::Finish(Token token)
{
    if (token.kind == NameKind && token.objectKind == VnNamedObject::KeywordKind && token.object
        && token.object->PredefinedId() == VnReservedWords::Grid)
        mCellReferencesAllowed = true;
    return token;
}

QChar VnEditorScanner::DecimalSeparator(const VnLocaleInfo* locale) const
{
    return locale ? locale->DecimalSeparator() : QLatin1Char('.');
}

VnEditorScanner::Token VnEditorScanner::NextToken(bool spacesInNames)
{
    mQualified = false;
    mHasLocaleTag = false;
    mNameLocale = mLocale;
    mNameText.clear();
    mScope = nullptr;
    mPartLocale = mLocale;
    mPartTagged = false;
    mQuoteClosed = false;
    if (mInsideMultiLineText && !AtEnd()) {
        mWhitespaceStart = mTokenStart = mPrefixStart = mNameStart = mPosition;
        if (ReadDelimited(ScanSection, nullptr, true))
            mInsideMultiLineText = false;
        return Make(TextKind);
    }

    mWhitespaceStart = mPosition;
    while (!AtEnd() && At(mPosition).isSpace())
        ++mPosition;
    mTokenStart = mPrefixStart = mNameStart = mPosition;

    if (At(mPosition) == QLatin1Char('_')) {
        // A tag that names no locale: an error, or for the lenient scanner the scanner's locale.
        const VnLocaleInfo* locale = mLocale;
        mHasLocaleTag = ReadLocaleTag(&locale);
        if (!mHasLocaleTag && !mLenient)
            return Make(ErrorKind);
        mNameLocale = locale;
        mPartLocale = locale;
        mPartTagged = mHasLocaleTag;
        mNameStart = mPosition;
        if (AtEnd())
            return Make(mLenient ? UnresolvedKind : ErrorKind);
    }
    if (AtEnd())
        return Make(EndKind);

    const QChar c = At(mPosition);
    if ((c == DecimalSeparator(mNameLocale) || c == QLatin1Char('.')) && At(mPosition + 1).isDigit())
        return ReadNumber(true);
    if (c == QLatin1Char('.') || c == QLatin1Char('#'))
        return Finish(ReadQualifiedFromMark(c));

    const QChar textClose = TextQuoteClose(c);
    if (!textClose.isNull()) {
        ++mPosition;
        const bool closed = ReadDelimited(textClose, nullptr);
        if (!closed && c == ScanSection)
            mInsideMultiLineText = true;
        return Make(TextKind);
    }
    if (mCellReferencesAllowed && TryCellReference())
        return Make(CellReferenceKind);
    if (IsPartStart(mPosition) || (c == QLatin1Char('&') && IsPartStart(mPosition + 1)))
        return Finish(ReadName(spacesInNames));
    if (c.isNumber())
        return ReadNumber(false);
    if (c == ScanLeftGuillemet) {
        ++mPosition;
        ReadDelimited(ScanRightGuillemet, nullptr);
        return Make(GuillemetKind);
    }
    return Finish(ReadOperator());
}

bool VnEditorScanner::ReadDelimited(QChar close, QString* content, bool consumeFirst)
{
    bool first = consumeFirst;
    while (!AtEnd()) {
        const QChar c = At(mPosition);
        if (c == close) {
            if (At(mPosition + 1) == close) {
                if (content)
                    content->append(c);
                mPosition += 2;
                continue;
            }
            ++mPosition;
            return true;
        }
        if (IsControl(c) && !first)
            return false;
        if (content)
            content->append(c);
        ++mPosition;
        first = false;
    }
    return false;
}

bool VnEditorScanner::ReadLocaleTag(const VnLocaleInfo** locale)
{
    ++mPosition;  // the opening "_"
    QString tag;
    if (!ReadDelimited(QLatin1Char('_'), &tag))
        return false;
    const VnLocaleCollection* locales = mTable ? mTable->Locales() : nullptr;
    if (!locales)
        return false;
    const VnLocaleInfo* found = nullptr;
    if (tag.isEmpty()) {
        found = locales->DefaultLocale();
    } else if (tag.size() == 2 || tag.size() == 4) {
        const VnLocaleId id(tag.left(2).toLower(), tag.size() == 4 ? tag.mid(2).toUpper() : QString());
        if (VnLocaleId::IsLanguageCode(id.Language()))
            found = locales->Find(id, true);
    }
    if (!found)
        return false;
    *locale = found;
    return true;
}

VnEditorScanner::Token VnEditorScanner::ReadNumber(bool leadingSeparator)
{
    bool real = false;
    qint64 value = 0;
    if (leadingSeparator) {
        real = true;
        ++mPosition;
    } else {
        value = qMax(0, At(mPosition).digitValue());
        ++mPosition;
    }
    while (At(mPosition).isDigit()) {
        if (!real && value <= LargestInteger)
            value = value * 10 + At(mPosition).digitValue();
        ++mPosition;
    }
    const QChar separator = At(mPosition);
    if (!leadingSeparator && (separator == DecimalSeparator(mNameLocale) || separator == QLatin1Char('.'))
        && At(mPosition + 1).isDigit()) {
        real = true;
        mPosition += 2;
        while (At(mPosition).isDigit())
            ++mPosition;
    }
    const QChar e = At(mPosition);
    if (e == QLatin1Char('e') || e == QLatin1Char('E')) {
        const QChar sign = At(mPosition + 1);
        int digitAt = -1;
        if (sign.isDigit())
            digitAt = mPosition + 1;
        else if ((sign == QLatin1Char('+') || sign == QLatin1Char('-')) && At(mPosition + 2).isDigit())
            digitAt = mPosition + 2;
        if (digitAt > 0) {
            real = true;
            mPosition = digitAt;
            while (At(mPosition).isDigit())
                ++mPosition;
        }
    }
    if (value > LargestInteger)
        real = true;
    return Make(real ? RealKind : IntegerKind);
}

// --- cell references

bool VnEditorScanner::TryCellReference()
{
    const int start = mPosition;
    const QChar c = At(start);
    if (c != QLatin1Char('$') && !IsAsciiLetter(c))
        return false;
    const QChar lower = c.toLower();
    if (lower == QLatin1Char('r') || lower == QLatin1Char('c')) {
        if (TryR1C1())
            return true;
        mPosition = start;
    }
    if (TryA1())
        return true;
    mPosition = start;
    return false;
}

bool VnEditorScanner::A1Half(bool* column, bool* row)
{
    if (At(mPosition) == QLatin1Char('$') && (IsAsciiLetter(At(mPosition + 1)) || IsAsciiDigit(At(mPosition + 1))))
        ++mPosition;
    int number = 0;
    int letters = 0;
    while (IsAsciiLetter(At(mPosition))) {
        number = number * 26 + (At(mPosition).toLower().unicode() - 'a' + 1);
        if (number > MaxColumn)
            return false;
        ++letters;
        ++mPosition;
    }
    if (letters > 0 && At(mPosition) == QLatin1Char('$') && IsAsciiDigit(At(mPosition + 1)))
        ++mPosition;
    int rowNumber = 0;
    int digits = 0;
    while (IsAsciiDigit(At(mPosition))) {
        rowNumber = rowNumber * 10 + (At(mPosition).unicode() - '0');
        if (rowNumber > MaxRow)
            return false;
        ++digits;
        ++mPosition;
    }
    *column = letters > 0;
    *row = digits > 0;
    return *column || *row;
}

bool VnEditorScanner::TryA1()
{
    bool column = false;
    bool row = false;
    if (!A1Half(&column, &row))
        return false;
    if (At(mPosition) == QLatin1Char(':')) {
        const int colon = mPosition;
        ++mPosition;
        bool column2 = false;
        bool row2 = false;
        if (A1Half(&column2, &row2) && column2 == column && row2 == row && !IsPlainNameChar(At(mPosition)))
            return true;
        // A cell followed by a colon that starts no second half.
        mPosition = colon;
    }
    return column && row && !IsPlainNameChar(At(mPosition));
}

bool VnEditorScanner::R1C1NumberPart()
{
    if (IsAsciiDigit(At(mPosition))) {
        while (IsAsciiDigit(At(mPosition)))
            ++mPosition;
        return true;
    }
    if (At(mPosition) != QLatin1Char('['))
        return false;
    ++mPosition;
    if (At(mPosition) == QLatin1Char('+') || At(mPosition) == QLatin1Char('-'))
        ++mPosition;
    if (!IsAsciiDigit(At(mPosition)))
        return false;
    while (IsAsciiDigit(At(mPosition)))
        ++mPosition;
    if (At(mPosition) != QLatin1Char(']'))
        return false;
    ++mPosition;
    return true;
}

bool VnEditorScanner::R1C1Half(bool* row, bool* column)
{
    *row = *column = false;
    if (At(mPosition).toLower() == QLatin1Char('r')) {
        ++mPosition;
        if (!R1C1NumberPart())
            return false;
        *row = true;
    }
    if (At(mPosition).toLower() == QLatin1Char('c')) {
        ++mPosition;
        if (!R1C1NumberPart())
            return false;
        *column = true;
    }
    return *row || *column;
}

bool VnEditorScanner::TryR1C1()
{
    bool row = false;
    bool column = false;
    if (!R1C1Half(&row, &column))
        return false;
    if (At(mPosition) == QLatin1Char(':')) {
        const int colon = mPosition;
        ++mPosition;
        bool row2 = false;
        bool column2 = false;
        if (R1C1Half(&row2, &column2) && row2 == row && column2 == column && !IsPlainNameChar(At(mPosition)))
            return true;
        mPosition = colon;
    }
    return !IsPlainNameChar(At(mPosition));
}

// --- names

bool VnEditorScanner::IsPartStart(int index) const
{
    const QChar c = At(index);
    return !NameQuoteClose(c).isNull() || c.isLetter() || IsUnitSymbolChar(c);
}

QString VnEditorScanner::ReadPart(bool spaces, bool* closed)
{
    *closed = true;
    const QChar first = At(mPosition);
    const QChar close = NameQuoteClose(first);
    QString part;
    mQuoteClosed = false;
    if (!close.isNull()) {
        ++mPosition;
        *closed = ReadDelimited(close, &part);
        mQuoteClosed = *closed;
        return part;
    }
    part.append(first);
    ++mPosition;
    if (IsUnitSymbolChar(first))
        return part;
    for (;;) {
        const QChar c = At(mPosition);
        if (IsPlainNameChar(c)) {
            part.append(c);
            ++mPosition;
        } else if (spaces && c == QLatin1Char(' ') && IsPlainNameChar(At(mPosition + 1))) {
            part.append(c);
            ++mPosition;
        } else {
            return part;
        }
    }
}

void VnEditorScanner::StartPart(VnNamedObject* scope, const VnLocaleInfo* locale, bool tagged)
{
    mScope = scope;
    mPartLocale = locale;
    mPartTagged = tagged;
    mNameText.clear();
    mQuoteClosed = false;
}

VnEditorScanner::Token VnEditorScanner::ReadName(bool spaces)
{
    bool closed = true;
    bool error = false;
    int parts = 1;
    QString name;
    if (At(mPosition) != QLatin1Char('&'))
        name = ReadPart(spaces, &closed);
    int ampersands = 0;
    while (closed && At(mPosition) == QLatin1Char('&') && IsPartStart(mPosition + 1)) {
        ++mPosition;
        if (++ampersands > MaxAmpersands)
            error = true;
        name += ScanPartSeparator + ReadPart(spaces, &closed);
        ++parts;
    }
    mNameText = name;
    if (!closed)
        return Make(UnresolvedKind);

    VnNamedObject* found = nullptr;
    if (parts == 1 && mTable)
        found = mTable->Resolve(VnNameEntry(mNameLocale, name), mContext ? mContext->Parent() : nullptr,
                                mHasLocaleTag);
    bool unresolvedScope = !found;
    while (At(mPosition) == QLatin1Char('.')) {
        mQualified = true;
        ++mPosition;
        mNameStart = mPosition;
        const VnLocaleInfo* locale = mLocale;
        bool tagged = false;
        if (At(mPosition) == QLatin1Char('_')) {
            tagged = ReadLocaleTag(&locale);
            if (!tagged && !mLenient)
                error = true;
        }
        StartPart(found, locale, tagged);
        if (!IsPartStart(mPosition))
            return Make(mLenient ? UnresolvedKind : ErrorKind);
        const QString part = ReadPart(false, &closed);
        mNameText = part;
        if (!closed)
            return Make(UnresolvedKind);
        if (unresolvedScope && !mLenient)
            error = true;
        found = found && mTable ? mTable->FindInScope(found, VnNameEntry(locale, part), tagged) : nullptr;
        unresolvedScope = !found;
    }
    if (error)
        return Make(ErrorKind);
    return Make(found ? NameKind : UnresolvedKind, found);
}

VnEditorScanner::Token VnEditorScanner::ReadQualifiedFromMark(QChar mark)
{
    mQualified = true;
    VnNamedObject* scope = nullptr;
    if (mark == QLatin1Char('.'))
        scope = mContext;
    else if (mTable)
        scope = mTable->ScopeRootAt(VnSymbolTable::ModelRoot);
    ++mPosition;
    bool error = false;
    VnNamedObject* found = nullptr;
    for (;;) {
        // Each further "." moves the scope one level up.
        while (At(mPosition) == QLatin1Char('.')) {
            scope = scope ? scope->Parent() : nullptr;
            ++mPosition;
        }
        mNameStart = mPosition;
        const VnLocaleInfo* locale = mLocale;
        bool tagged = false;
        if (At(mPosition) == QLatin1Char('_')) {
            tagged = ReadLocaleTag(&locale);
            if (!tagged && !mLenient)
                error = true;
        }
        StartPart(scope, locale, tagged);
        if (!IsPartStart(mPosition))
            return Make(mLenient ? UnresolvedKind : ErrorKind);
        bool closed = true;
        const QString part = ReadPart(false, &closed);
        mNameText = part;
        if (!closed)
            return Make(UnresolvedKind);
        found = scope && mTable ? mTable->FindInScope(scope, VnNameEntry(locale, part), tagged) : nullptr;
        if (!found && !mLenient)
            error = true;
        scope = found;
        if (At(mPosition) != QLatin1Char('.'))
            break;
        ++mPosition;
    }
    if (error)
        return Make(ErrorKind);
    return Make(found ? NameKind : UnresolvedKind, found);
}

VnEditorScanner::Token VnEditorScanner::ReadOperator()
{
    QString text(At(mPosition));
    ++mPosition;
    // A surrogate pair is one character.
    if (text.at(0).isHighSurrogate() && At(mPosition).isLowSurrogate()) {
        text.append(At(mPosition));
        ++mPosition;
    }
    if (!mTable)
        return Make(ErrorKind);
    VnNamedObject* object = nullptr;
    int answer = mTable->FindWithSuffix(text, At(mPosition), mNameLocale, false, &object);
    while (answer == 2) {
        text.append(At(mPosition));
        ++mPosition;
        answer = mTable->FindWithSuffix(text, At(mPosition), mNameLocale, false, &object);
    }
    return answer != 0 && object ? Make(NameKind, object) : Make(ErrorKind);
}
