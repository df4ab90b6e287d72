#include "tokens/VnToken.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "objects/VnNameEntry.h"
#include "formats/VnLocaleInfo.h"
#include "tokens/VnReservedWords.h"
#include "units/VnUnit.h"
#include "values/VnCode32.h"
#include "values/VnReal.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Vn::Kernel::RaiseInvalidCase;

const char kTokenSourceFile[] = "VnKernel/VnToken";

// The 85 digits of RFC 1924, digit value 0 first.
constexpr char kBase85[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;<=>?@^_`{|}~";

int Base85Value(char c)
{
    const char* at = static_cast<const char*>(std::memchr(kBase85, c, 85));
    return at ? static_cast<int>(at - kBase85) : 0;
}

void AppendBase85(QByteArray& text, uint32_t word)
{
    char digits[5];
    for (int i = 4; i >= 0; --i) {
        digits[i] = kBase85[word % 85];
        word /= 85;
    }
    text.append(digits, 5);
}

uint32_t ReadBase85(const char* digits)
{
    uint32_t word = 0;
    for (int i = 0; i < 5; ++i)
        word = word * 85 + static_cast<uint32_t>(Base85Value(digits[i]));
    return word;
}

[[noreturn]] void RaiseNotNameToken(int line, const char* method, int kind)
{
    throw VnSystemException(line, kTokenSourceFile,
                            QStringLiteral("%1 type %2 is not a NameToken").arg(QLatin1String(method)).arg(kind));
}

bool IsIdentity(const VnUnit* unit)
{
    return !unit || (unit->Scale() == 1.0 && unit->Offset() == 0.0);
}

// A stored special value (a quiet not-a-number's high word) survives unit conversion unchanged.
bool KeepsSpecial(double converted, double original)
{
    return std::isnan(converted) && static_cast<int32_t>(VnReal::HighWord(original)) >= 0x7FF80000;
}

const char* const kErrorNames[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "#UNIT!", "#DIM!"};

}  // namespace

VnToken::RToken* VnToken::EmptyRecord()
{
    static RToken* const empty = [] {
        RToken* record = new RToken();
        record->MakePermanent();
        return record;
    }();
    return empty;
}

VnToken::RToken* VnToken::Detach()
{
    RToken* record = mRecord.get();
    if (!record || record->IsShared())
        mRecord = new RToken(Record());
    return mRecord.get();
}

bool VnToken::IsKeyword(int id) const
{
    return Kind() == RToken::NameKind && VnReservedWords::IdOf(mRecord->Object()) == id;
}

QString VnToken::QuoteText(const QString& text)
{
    const QChar quote = text.contains(QLatin1Char('\n')) ? QChar(0x00A7) : QChar(QLatin1Char('"'));
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += quote;
    for (const QChar c : text) {
        quoted += c;
        if (c == quote)
            quoted += c;
    }
    quoted += quote;
    return quoted;
}

VnToken::RToken::RToken(const RToken& other) : VnShared(), mKindWord(other.mKindWord), mText(other.mText)
{
    switch (other.Kind()) {
    case EndKind:
    case TextKind:
    case PlaceholderKind:
    case ValueArrayKind:
        break;
    case IntegerKind:
    case RealKind:
    case NameKind:
    case NameTextKind:
    case CellReferenceKind:
        mPayload = other.mPayload;
        break;
    default:
        RaiseInvalidCase(__LINE__, kTokenSourceFile, "VnToken::RToken::RToken");
    }
}

VnToken::RToken::RToken(VnNamedObject* object, bool nameForms) : mKindWord(NameKind | (nameForms ? NameFormsFlag : 0))
{
    mPayload.object = object;
}

VnToken::RToken::RToken(const QString& text, const VnLocaleInfo* configuration, bool nameForms, bool cellReference)
    : mKindWord(NameTextKind | (nameForms ? NameFormsFlag : 0) | (cellReference ? CellReferenceFlag : 0)),
      mText(text.toUtf8())
{
    mPayload.configuration = configuration;
}

VnToken::RToken::RToken(const QList<VnNameEntry>& names) : mKindWord(NameTextKind | NameFormsFlag)
{
    struct Section
    {
        const VnLocaleInfo* locale;
        QString forms[5];
    };
    std::vector<Section> sections;
    for (const VnNameEntry& name : names) {
        if (name.Form() < 0 || name.Form() > 4)
            continue;
        auto section = std::find_if(sections.begin(), sections.end(),
                                    [&](const Section& s) { return s.locale == name.Locale(); });
        if (section == sections.end())
            section = sections.insert(sections.end(), Section{name.Locale(), {}});
        section->forms[name.Form()] = name.Text();
    }
    bool anyForm = false;
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        if (i > 0)
            mText += '\x04' + VnNamedObject::LocaleName(section.locale).toUtf8() + '\x01';
        int last = 4;
        while (last >= 0 && section.forms[last].isEmpty())
            --last;
        anyForm = anyForm || last >= 0;
        for (int form = 0; form <= last; ++form) {
            if (form > 0)
                mText += '\x01';
            mText += section.forms[form].toUtf8();
        }
    }
    if (!anyForm)
        mText = "?";
    mPayload.configuration = sections.empty() ? nullptr : sections.front().locale;
}

VnToken::RToken::RToken(const QString& text, int32_t value) : mKindWord(IntegerKind), mText(text.toUtf8())
{
    mPayload.integer = value;
}

VnToken::RToken::RToken(const QString& text, double value) : mKindWord(RealKind), mText(text.toUtf8())
{
    mPayload.real = value;
}

VnToken::RToken::RToken(const QString& text, KindCode kind, uint32_t flags)
    : mKindWord(kind | (flags & ~KindMask)), mText(text.toUtf8())
{
}

VnToken::RToken::~RToken()
{
    // Unknown objects live only as long as a name token refers to them.
    if (Kind() == NameKind && mPayload.object && mPayload.object->Kind() == VnNamedObject::UnknownKind)
        mPayload.object->DeleteIfUnused();
}

VnToken::RToken* VnToken::RToken::MakeIntegerArray(const int32_t* values, int count, bool ordinals)
{
    RToken* record = new RToken();
    record->mKindWord = ordinals ? OrdinalArray : IntegerArray;
    record->mText.reserve(5 * count);
    for (int i = 0; i < count; ++i)
        AppendBase85(record->mText, static_cast<uint32_t>(values[i]));
    return record;
}

VnToken::RToken* VnToken::RToken::MakeErrorArray(const int32_t* codes, int count)
{
    RToken* record = new RToken();
    record->mKindWord = ErrorArray;
    record->mText.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int32_t code = codes[i];
        record->mText.append(code == VnCode32::Empty ? '-' : code == VnCode32::Error ? '?' : char('0' + code));
    }
    return record;
}

VnToken::RToken* VnToken::RToken::MakeLogicalArray(const int32_t* codes, int count)
{
    RToken* record = new RToken();
    record->mKindWord = LogicalArray;
    record->mText.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int32_t code = codes[i];
        record->mText.append(code == 0 ? '0' : code == 1 ? '1' : code == VnCode32::Empty ? '3' : '2');
    }
    return record;
}

VnToken::RToken* VnToken::RToken::MakeRealArray(const double* values, int count, const VnUnit* unit)
{
    std::vector<uint64_t> bits(static_cast<size_t>(count));
    bool shortForm = true;
    for (int i = 0; i < count; ++i) {
        double x = values[i];
        if (!IsIdentity(unit)) {
            const double converted = (x - unit->Offset()) / unit->Scale();
            if (!KeepsSpecial(converted, x))
                x = converted;
        }
        bits[static_cast<size_t>(i)] = VnReal::Bits(x);
        const bool special = (VnReal::HighWord(x) & 0x7FF00000u) == 0x7FF00000u;
        if (static_cast<uint32_t>(bits[static_cast<size_t>(i)]) != 0 && !special)
            shortForm = false;
    }
    RToken* record = new RToken();
    record->mKindWord = shortForm ? ShortRealArray : LongRealArray;
    record->mText.reserve((shortForm ? 5 : 10) * count);
    for (const uint64_t word : bits) {
        AppendBase85(record->mText, static_cast<uint32_t>(word >> 32));
        if (!shortForm)
            AppendBase85(record->mText, static_cast<uint32_t>(word));
    }
    return record;
}

VnNamedObject* VnToken::RToken::Object() const
{
    if (Kind() != NameKind)
        RaiseNotNameToken(__LINE__, "VnToken::RToken::Object", Kind());
    return mPayload.object;
}

std::pair<VnNamedObject*, QString> VnToken::RToken::Name() const
{
    if (Kind() != NameKind)
        RaiseNotNameToken(__LINE__, "VnToken::RToken::Name", Kind());
    return {mPayload.object, Text()};
}

void VnToken::RToken::SetObject(VnNamedObject* object)
{
    mKindWord = NameKind;
    mText.clear();
    mPayload.bits = 0;
    mPayload.object = object;
}

void VnToken::RToken::MarkDestroyed(const VnNamedObject* object)
{
    if (Kind() == NameKind && mPayload.object == object)
        mKindWord = (mKindWord & ~KindMask) | DestroyedNameKind;
}

bool VnToken::RToken::NeedsPlural(bool zeroIsSingular) const
{
    if (Kind() == IntegerKind) {
        const int32_t v = mPayload.integer;
        if (VnCode32::IsSpecial(v))
            return false;
        return v >= 2 || v <= -2 || (v == 0 && !zeroIsSingular);
    }
    if (Kind() == RealKind) {
        // A formatted number holds its object, not its value.
        if (mKindWord & VerbatimFlag)
            return false;
        const double v = mPayload.real;
        if (!std::isfinite(v))
            return false;
        return std::fabs(v) >= 2.0 || (v == 0.0 && !zeroIsSingular);
    }
    return false;
}

std::pair<int, int> VnToken::RToken::ArrayInfo() const
{
    if (Kind() != ValueArrayKind)
        return {7, 0};
    const int width = static_cast<int>((mKindWord >> 8) & 0xF);
    const int count = width ? mText.size() / width : 0;
    switch (mKindWord & 0xFFF) {
    case ErrorArray: return {0, count};
    case LogicalArray: return {5, count};
    case IntegerArray: return {2, count};
    case OrdinalArray: return {6, count};
    case ShortRealArray:
    case LongRealArray: return {3, count};
    default: return {7, 0};
    }
}

void VnToken::RToken::IntegerValues(int maximum, int32_t* values) const
{
    if ((mKindWord & 0xFFF) != IntegerArray)
        return;
    const int count = std::min(maximum, ArrayInfo().second);
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<int32_t>(ReadBase85(mText.constData() + 5 * i));
}

void VnToken::RToken::OrdinalValues(int maximum, int32_t* values) const
{
    if ((mKindWord & 0xFFF) != OrdinalArray)
        return;
    const int count = std::min(maximum, ArrayInfo().second);
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<int32_t>(ReadBase85(mText.constData() + 5 * i));
}

void VnToken::RToken::ErrorValues(int maximum, int32_t* values) const
{
    if ((mKindWord & 0xFFF) != ErrorArray)
        return;
    const int count = std::min(maximum, ArrayInfo().second);
    for (int i = 0; i < count; ++i) {
        const char c = mText.at(i);
        values[i] = c == '-' ? VnCode32::Empty : c == '?' ? VnCode32::Error : c - '0';
    }
}

void VnToken::RToken::LogicalValues(int maximum, int32_t* values) const
{
    if ((mKindWord & 0xFFF) != LogicalArray)
        return;
    const int count = std::min(maximum, ArrayInfo().second);
    static constexpr int32_t kCodes[] = {0, 1, VnCode32::Error, VnCode32::Empty};
    for (int i = 0; i < count; ++i)
        values[i] = kCodes[mText.at(i) & 3];
}

void VnToken::RToken::RealValues(int maximum, double* values) const
{
    const uint32_t type = mKindWord & 0xFFF;
    if (type != ShortRealArray && type != LongRealArray)
        return;
    const int width = type == LongRealArray ? 10 : 5;
    const int count = std::min(maximum, ArrayInfo().second);
    for (int i = 0; i < count; ++i) {
        const char* digits = mText.constData() + width * i;
        uint64_t word = uint64_t(ReadBase85(digits)) << 32;
        if (width == 10)
            word |= ReadBase85(digits + 5);
        values[i] = VnReal::FromBits(word);
    }
}

void VnToken::RToken::RealValuesInUnit(int maximum, double* values, const VnUnit* unit) const
{
    const uint32_t type = mKindWord & 0xFFF;
    if (type != ShortRealArray && type != LongRealArray)
        return;
    RealValues(maximum, values);
    if (IsIdentity(unit))
        return;
    const int count = std::min(maximum, ArrayInfo().second);
    for (int i = 0; i < count; ++i) {
        const double converted = values[i] * unit->Scale() + unit->Offset();
        if (!KeepsSpecial(converted, values[i]))
            values[i] = converted;
    }
}

bool VnToken::RToken::operator==(const RToken& other) const
{
    if (this == &other)
        return true;
    if (Kind() != other.Kind())
        return false;
    switch (Kind()) {
    case EndKind:
        return true;
    case IntegerKind:
        return mPayload.integer == other.mPayload.integer;
    case RealKind: {
        // Special values live in the high bits of quiet not-a-numbers: compare those bits.
        const uint64_t a = mPayload.bits;
        if (mPayload.real == other.mPayload.real)
            return true;
        return (a & 0x7FF8000000000000ull) == 0x7FF8000000000000ull && (a >> 48) == (other.mPayload.bits >> 48);
    }
    case TextKind:
    case PlaceholderKind:
    case ValueArrayKind:
        return (mKindWord & 0xFFF) == (other.mKindWord & 0xFFF) && mText == other.mText;
    case NameKind:
        return mPayload.object == other.mPayload.object;
    case NameTextKind:
        return mText == other.mText && mPayload.configuration == other.mPayload.configuration &&
               (mKindWord & NameFormsFlag) == (other.mKindWord & NameFormsFlag);
    case CellReferenceKind:
        return mPayload.bits == other.mPayload.bits && (mKindWord & 0xFFFFF0) == (other.mKindWord & 0xFFFFF0);
    default:
        RaiseInvalidCase(__LINE__, kTokenSourceFile, "VnToken::RToken::operator ==");
    }
}

QString VnToken::RToken::AsText(const VnLocaleInfo* configuration, uint32_t options) const
{
    const QLocale locale = configuration ? configuration->Locale() : QLocale();
    switch (Kind()) {
    case EndKind:
        return QString();
    case IntegerKind:
    case RealKind: {
        if (mKindWord & VerbatimFlag)
            return Text();
        const QString group = locale.groupSeparator();
        const QString point = locale.decimalPoint();
        QString text;
        for (const QChar c : Text()) {
            if (c == QLatin1Char(','))
                text += group;
            else if (c == QLatin1Char('.'))
                text += point;
            else if (!c.isNull())
                text += c;
        }
        return text;
    }
    case TextKind:
        return options & QuoteTextOption ? VnToken::QuoteText(Text()) : Text();
    case NameKind:
        return mPayload.object ? mPayload.object->Name(locale.name()) : QString();
    case NameTextKind: {
        // The forms of the first language, joined as the name-forms text writes them.
        const QByteArray first = mText.left(mText.indexOf('\x04') < 0 ? mText.size() : mText.indexOf('\x04'));
        QStringList forms;
        for (const QByteArray& form : first.split('\x01'))
            forms << QString::fromUtf8(form);
        while (forms.size() > 1 && forms.constLast().isEmpty())
            forms.removeLast();
        return forms.join(QLatin1Char('&'));
    }
    case PendingTextKind:
        return Text();
    case PlaceholderKind: {
        QString text = Text();
        text.replace(QChar(0x00BB), QStringLiteral("\u00BB\u00BB"));
        return QChar(0x00AB) + text + QChar(0x00BB);
    }
    case DestroyedNameKind:
        return QStringLiteral("<DestroyedNameToken:%1>").arg(reinterpret_cast<quintptr>(mPayload.object), 0, 16);
    case ValueArrayKind: {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        const auto [type, count] = ArrayInfo();
        std::vector<int32_t> codes(static_cast<size_t>(type == 3 ? 0 : count));
        std::vector<double> reals(static_cast<size_t>(type == 3 ? count : 0));
        if (type == 0)
            ErrorValues(count, codes.data());
        else if (type == 5)
            LogicalValues(count, codes.data());
        else if (type == 2)
            IntegerValues(count, codes.data());
        else if (type == 6)
            OrdinalValues(count, codes.data());
        else if (type == 3)
            RealValues(count, reals.data());
        const QString separator = VnLocaleInfo::ListSeparatorOf(locale);
        QString text;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += separator;
            text += i > 0 && i % 5 == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
            if (type == 3) {
                const double v = reals[static_cast<size_t>(i)];
                if (VnReal::IsEmpty(v))
                    continue;
                text += std::isnan(v) ? QStringLiteral("?") : plain.toString(v, 'g', 15);
                continue;
            }
            const int32_t code = codes[static_cast<size_t>(i)];
            if (code == VnCode32::Empty)
                continue;
            if (type == 0)
                text += code >= 0 && code <= 8 ? QLatin1String(kErrorNames[code]) : QLatin1String("?");
            else if (type == 5)
                text += code == 0 ? QStringLiteral("false") : code == 1 ? QStringLiteral("true") : QStringLiteral("?");
            else
                text += plain.toString(code);
        }
        return text;
    }
    default:
        RaiseInvalidCase(__LINE__, kTokenSourceFile, "VnToken::RToken::AsText");
    }
}
