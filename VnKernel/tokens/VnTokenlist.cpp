#include "tokens/VnTokenlist.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnKindLetters.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameEntry.h"
#include "objects/VnSymbolTable.h"
#include "values/VnCalendarMath.h"
#include "tokens/VnKeyword.h"
#include "tokens/VnReservedWords.h"
#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// A built-in function, type or constant of the default language, standing in for the model's
// own objects until models make them.
class BuiltInObject : public VnNamedObject
{
public:
    BuiltInObject(int kind, int32_t id, const QString& name)
        : VnNamedObject(nullptr, 0, id, static_cast<uint32_t>(-1)), mKind(kind)
    {
        SetName(QStringLiteral("en_GB"), name);
    }
    int Kind() const override { return mKind; }

private:
    int mKind;
};

struct BuiltInEntry
{
    int keyword;       // keyword id, or -1
    int kind;          // object kind of a non-keyword entry
    const char* name;  // its English name
    int32_t id;        // its built-in number (function, type or constant number)
};

using namespace Vn::Kernel::KindLetters;

// In the order of VnTokenlist::BuiltIn.
const BuiltInEntry kEntries[VnTokenlist::BuiltInCount] = {
    {26, 0, nullptr, 26}, {27, 0, nullptr, 27}, {32, 0, nullptr, 32}, {6, 0, nullptr, 6}, {0, 0, nullptr, 0},
    {1, 0, nullptr, 1}, {2, 0, nullptr, 2}, {3, 0, nullptr, 3}, {4, 0, nullptr, 4}, {5, 0, nullptr, 5},
    {21, 0, nullptr, 21}, {22, 0, nullptr, 22}, {63, 0, nullptr, 63}, {64, 0, nullptr, 64}, {69, 0, nullptr, 69},
    {70, 0, nullptr, 70}, {49, 0, nullptr, 49}, {47, 0, nullptr, 47}, {48, 0, nullptr, 48}, {50, 0, nullptr, 50},
    {33, 0, nullptr, 33}, {42, 0, nullptr, 42}, {44, 0, nullptr, 44}, {43, 0, nullptr, 43}, {51, 0, nullptr, 51},
    {-1, F, "@", 2}, {25, 0, nullptr, 25}, {46, 0, nullptr, 46}, {45, 0, nullptr, 45}, {37, 0, nullptr, 37},
    {38, 0, nullptr, 38}, {36, 0, nullptr, 36}, {84, 0, nullptr, 84}, {34, 0, nullptr, 34}, {52, 0, nullptr, 52},
    {35, 0, nullptr, 35}, {39, 0, nullptr, 39}, {20, 0, nullptr, 20}, {-1, F, "dimension", 282},
    {-1, T, "mixed", 0}, {-1, T, "integer", 1}, {-1, T, "real", 2}, {-1, T, "text", 3}, {-1, T, "logical", 4},
    {-1, T, "error", 11}, {-1, F, "+", 28}, {-1, F, "^", 37}, {-1, F, "-", 29}, {-1, F, "*", 30}, {-1, F, "/", 31},
    {-1, F, "!", 58}, {-1, F, "empty", 154}, {-1, F, "infinity", 155}, {-1, F, "indefinite", 156},
    {-1, E, "false", 9}, {-1, E, "true", 10}, {-1, E, "#NULL!", 0}, {-1, E, "#DIV/0!", 1}, {-1, E, "#VALUE!", 2},
    {-1, E, "#REF!", 3}, {-1, E, "#NAME?", 4}, {-1, E, "#NUM!", 5}, {-1, E, "#N/A", 6}, {-1, E, "#UNIT!", 7},
    {-1, E, "#DIM!", 8}, {-1, F, "=", 114}, {-1, F, "<=", 117}, {28, 0, nullptr, 28}, {40, 0, nullptr, 40},
    {-1, F, "if", 123}, {8, 0, nullptr, 8}, {9, 0, nullptr, 9}, {10, 0, nullptr, 10}, {11, 0, nullptr, 11},
    {-1, F, "date", 163}, {-1, F, "time", 164}, {41, 0, nullptr, 41}, {55, 0, nullptr, 55}, {56, 0, nullptr, 56},
    {57, 0, nullptr, 57}, {58, 0, nullptr, 58}, {59, 0, nullptr, 59}, {60, 0, nullptr, 60}, {61, 0, nullptr, 61},
    {81, 0, nullptr, 81}, {-1, F, "level", 397},
};

// One shared name token per entry, made once and never freed.
VnToken::RToken* SharedToken(VnTokenlist::BuiltIn entry)
{
    static const auto* const tokens = [] {
        auto* table = new std::array<VnToken::RToken*, VnTokenlist::BuiltInCount>();
        for (int i = 0; i < VnTokenlist::BuiltInCount; ++i) {
            auto* token = new VnToken::RToken(VnTokenlist::BuiltInObject(VnTokenlist::BuiltIn(i)), false);
            token->MakePermanent();
            (*table)[static_cast<size_t>(i)] = token;
        }
        return table;
    }();
    return (*tokens)[static_cast<size_t>(entry)];
}

// The canonical text of a real literal: the shortest text that reads back to the value.
QString RealLiteralText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

template <class Kind>
std::vector<int32_t> Codes(const Kind* values, int count)
{
    std::vector<int32_t> codes(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        codes[static_cast<size_t>(i)] = values[i].code;
    return codes;
}

}  // namespace

VnTokenlist::VnTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, bool equationForm, bool typeWriting)
    : mOwner(owner), mLocale(locale), mEquationForm(equationForm), mTypeWriting(typeWriting),
      mNumberFormat(VnNumberFormat::DefaultNumberFormat())
{
    if (equationForm) {
        mNumberFormat = ExactFormat(mNumberFormat);
        mNumberFormat.MinDec = 17;
    }
}

VnTokenlist::VnTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, const VnNumberFormat& format,
                         bool equationForm, bool typeWriting)
    : mOwner(owner), mLocale(locale), mEquationForm(equationForm), mTypeWriting(typeWriting),
      mNumberFormat(equationForm ? ExactFormat(format) : format)
{
}

VnTokenlist::VnTokenlist(VnNamedObject* object, bool equationForm, bool typeWriting)
    : mOwner(object), mLocale(PrimaryLocaleOf(object)), mEquationForm(equationForm), mTypeWriting(typeWriting),
      mNumberFormat(equationForm ? VnNumberFormat::DefaultInputNumberFormat() : VnNumberFormat::DefaultNumberFormat())
{
}

VnNumberFormat VnTokenlist::ExactFormat(const VnNumberFormat& format)
{
    VnNumberFormat exact = format;
    exact.MinSig = 1;
    exact.flags = (exact.flags & ~0xAAF86u) | 0x5040u;
    return exact;
}

const VnLocaleInfo* VnTokenlist::PrimaryLocaleOf(const VnNamedObject* object)
{
    const VnModel* model = object ? object->Model() : nullptr;
    const VnSymbolTable* table = model ? model->SymbolTable() : nullptr;
    const VnLocaleCollection* locales = table ? table->Locales() : nullptr;
    return locales ? locales->DefaultLocale() : nullptr;
}

VnTokenlist::~VnTokenlist() = default;

VnNamedObject* VnTokenlist::BuiltInObject(BuiltIn entry)
{
    static const auto* const objects = [] {
        auto* table = new std::array<VnNamedObject*, BuiltInCount>();
        for (int i = 0; i < BuiltInCount; ++i) {
            const BuiltInEntry& e = kEntries[i];
            (*table)[static_cast<size_t>(i)] = e.keyword >= 0
                                                   ? static_cast<VnNamedObject*>(VnReservedWords::Keyword(e.keyword))
                                                   : new ::BuiltInObject(e.kind, e.id, QString::fromUtf8(e.name));
        }
        return table;
    }();
    return entry >= 0 && entry < BuiltInCount ? (*objects)[static_cast<size_t>(entry)] : nullptr;
}

VnNamedObject* VnTokenlist::BuiltInObjectOf(int kind, int32_t id)
{
    for (int i = 0; i < BuiltInCount; ++i) {
        const BuiltInEntry& e = kEntries[i];
        if (e.keyword < 0 && e.kind == kind && e.id == id)
            return BuiltInObject(BuiltIn(i));
    }
    return nullptr;
}

void VnTokenlist::Finish()
{
    if (!mItems.isEmpty() && mItems.constLast().Kind() == VnToken::RToken::EndKind)
        return;
    mItems.append(mHasPending ? mPending : VnTokenRef::FromEmptyToken());
    mPending = Item();
    mHasPending = false;
}

void VnTokenlist::Clear()
{
    mItems.clear();
    mPending = Item();
    mHasPending = false;
    mIfOpened = false;
    mDepth = 0;
}

void VnTokenlist::AppendList(const QVector<Item>& items)
{
    for (const Item& item : items)
        Append(item);
}

void VnTokenlist::AppendTokens(const VnTokenlist& sequence)
{
    AppendList(sequence.Items());
}

void VnTokenlist::SetPending(Item item)
{
    mPending = std::move(item);
    mHasPending = true;
}

bool VnTokenlist::TakePending(Item* item)
{
    if (!mHasPending)
        return false;
    *item = std::move(mPending);
    mPending = Item();
    mHasPending = false;
    return true;
}

void VnTokenlist::Append(Item item)
{
    if (item.Kind() == VnToken::RToken::EndKind) {
        SetPending(std::move(item));
        return;
    }
    if (item.Kind() == VnToken::RToken::NameKind) {
        switch (VnReservedWords::IdOf(item.Record().Object())) {
        case VnReservedWords::OpenParen:
        case VnReservedWords::CloseParen:
            return AppendAtDepth(std::move(item));
        case VnReservedWords::OpenBrace:
        case VnReservedWords::OpenBracket:
            return AppendOpen(std::move(item));
        case VnReservedWords::CloseBrace:
        case VnReservedWords::CloseBracket:
        case VnReservedWords::Endif:
            return AppendClose(std::move(item));
        case VnReservedWords::Comma:
        case VnReservedWords::Then:
        case VnReservedWords::Else:
        case VnReservedWords::Except:
        case VnReservedWords::Bar:
        case VnReservedWords::DoubleBar:
            return AppendOuter(std::move(item));
        default:
            break;
        }
        const VnNamedObject* object = item.Record().Object();
        if (object == BuiltInObject(IfName) ||
            (object && object->Kind() == VnNamedObject::FunctionKind && object->PredefinedId() == IfFunctionNumber))
            return AppendIf(std::move(item));
    }
    AppendPlain(std::move(item));
}

void VnTokenlist::AppendElementsPlaceholder(bool, int)
{
    Append(VnTokenRef(VnToken::Space, new VnToken::RToken(VnReservedWords::Keyword(VnReservedWords::Ellipsis), false)));
}

VnTokenlist::Item VnTokenlist::AppendAt(Item item, int depth)
{
    if (mIfOpened) {
        // A call of If with its bracket directly after the name opens no block.
        if ((item.Layout() & 0xFFFFFF) == 0) {
            --mDepth;
            --depth;
        }
        mIfOpened = false;
    }
    if (item.Layout() & 0xFF00) {
        const uint32_t tabs = static_cast<uint32_t>(std::clamp(depth, 0, 255));
        item.SetLayout((item.Layout() & ~0xFF0000u) | tabs << 16);
    }
    mItems.append(item);
    return item;
}

void VnTokenlist::AppendItem(Item item)
{
    if (item.Kind() == VnToken::RToken::EndKind) {
        mPending = std::move(item);
        mHasPending = true;
        return;
    }
    Append(std::move(item));
}

void VnTokenlist::AppendAtDepth(Item item)
{
    AppendAt(std::move(item), mDepth);
}

void VnTokenlist::AppendOuter(Item item)
{
    AppendAt(std::move(item), mDepth - 1);
}

void VnTokenlist::AppendOpen(Item item)
{
    const int depth = mDepth++;
    AppendAt(std::move(item), depth);
}

void VnTokenlist::AppendClose(Item item)
{
    --mDepth;
    AppendAt(std::move(item), mDepth);
}

void VnTokenlist::AppendIf(Item item)
{
    const int depth = mDepth++;
    AppendAt(std::move(item), depth);
    mIfOpened = true;
}

void VnTokenlist::AppendPlain(Item item)
{
    if (item.Kind() == VnToken::RToken::ValueArrayKind) {
        const int count = item.Record().ArrayInfo().second;
        const VnLogical mode = ElementDisplay();
        if (mode.IsTrue() || (mode.IsSpecial() && count > 5)) {
            AppendElementsPlaceholder(true, count);
            return;
        }
    }
    AppendAt(std::move(item), mDepth);
}

void VnTokenlist::Add(const VnTokenRef& ref, VnNamedObject* object, bool nameForms)
{
    Append(VnTokenRef(ref.Layout(), new VnToken::RToken(object, nameForms)));
}

void VnTokenlist::AppendInteger(const VnTokenRef& ref, int32_t value)
{
    Append(VnTokenRef(ref.Layout(), new VnToken::RToken(QString::number(value), value)));
}

void VnTokenlist::AppendReal(const VnTokenRef& ref, double value)
{
    Append(VnTokenRef(ref.Layout(), new VnToken::RToken(RealLiteralText(value), value)));
}

void VnTokenlist::AppendText(const VnTokenRef& ref, const QString& text)
{
    Append(VnTokenRef(ref.Layout(), new VnToken::RToken(text, VnToken::RToken::TextKind)));
}

void VnTokenlist::AppendUnknownName(const VnTokenRef& ref, const QString& name)
{
    Append(VnTokenRef(ref.Layout(), new VnToken::RToken(name, mLocale, false, false)));
}

void VnTokenlist::AppendPackedValues(const VnTokenRef& ref, const VnEnumeration* values, int count)
{
    const std::vector<int32_t> codes = Codes(values, count);
    Append(VnTokenRef(ref.Layout(), VnToken::RToken::MakeIntegerArray(codes.data(), count, true)));
}

void VnTokenlist::AppendPackedValues(const VnTokenRef& ref, const VnInteger* values, int count)
{
    const std::vector<int32_t> codes = Codes(values, count);
    Append(VnTokenRef(ref.Layout(), VnToken::RToken::MakeIntegerArray(codes.data(), count, false)));
}

void VnTokenlist::AppendPackedValues(const VnTokenRef& ref, const VnLogical* values, int count)
{
    const std::vector<int32_t> codes = Codes(values, count);
    Append(VnTokenRef(ref.Layout(), VnToken::RToken::MakeLogicalArray(codes.data(), count)));
}

void VnTokenlist::AppendPackedValues(const VnTokenRef& ref, const VnError* values, int count)
{
    const std::vector<int32_t> codes = Codes(values, count);
    Append(VnTokenRef(ref.Layout(), VnToken::RToken::MakeErrorArray(codes.data(), count)));
}

void VnTokenlist::AppendPackedValues(const VnTokenRef& ref, const VnReal* values, int count, const VnUnit* unit)
{
    std::vector<double> reals(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        reals[static_cast<size_t>(i)] = values[i].value;
    Append(VnTokenRef(ref.Layout(), VnToken::RToken::MakeRealArray(reals.data(), count, unit)));
}

VnTokenRef VnTokenlist::MakeItem(BuiltIn entry, const VnTokenRef& ref) const
{
    // The owner's model's shared token where the model has the object; the process-wide one
    // for lists of no model and objects the model does not make.
    VnModel* model = mOwner ? mOwner->Model() : nullptr;
    if (model && !model->IsClosing() && !model->IsBeingDestroyed()) {
        VnSymbolTable* table = model->SymbolTable();
        if (table && !table->HasKeywordTokens())
            table->BuildKeywordTokens();
        VnToken token = table ? table->KeywordToken(entry) : VnToken();
        if (token.Kind() == VnToken::RToken::NameKind && token->Object())
            return VnTokenRef(ref.Layout(), std::move(token));
    }
    return VnTokenRef(ref.Layout(), SharedToken(entry));
}

void VnTokenlist::AppendBuiltIn(BuiltIn entry, const VnTokenRef& ref)
{
    AppendPlain(MakeItem(entry, ref));
}

void VnTokenlist::AppendEllipsis(const VnTokenRef& ref)
{
    AppendPlain(VnTokenRef(ref.Layout(), new VnToken::RToken(VnReservedWords::Keyword(VnReservedWords::Ellipsis), false)));
}

void VnTokenlist::SetLayoutAt(int index, uint32_t layout)
{
    if (index >= 0 && index < mItems.size())
        mItems[index].SetLayout(layout);
}

bool VnTokenlist::operator==(const VnTokenlist& other) const
{
    if (mItems.constData() == other.mItems.constData())
        return true;
    if (mItems.size() != other.mItems.size())
        return false;
    for (int i = 0; i < mItems.size(); ++i) {
        if (!VnTokenRef::Equals(mItems.at(i), other.mItems.at(i)))
            return false;
    }
    return true;
}

QString VnTokenlist::Text()
{
    return WriteText(mOwner, mOwner ? mOwner->Parent() : nullptr);
}

QString VnTokenlist::TextFor(const VnNamedObject* scope)
{
    return WriteText(nullptr, scope);
}

QString VnTokenlist::WriteText(const VnNamedObject* object, const VnNamedObject* scope)
{
    Finish();
    const uint32_t style = mFormatWord | VnToken::RToken::QuoteTextOption;
    QString text;
    for (const Item& item : qAsConst(mItems))
        text += item.FullText(mLocale, style, object, scope);
    return text;
}

QString VnTokenlist::RawText() const
{
    QString text;
    for (const Item& item : mItems)
        text += item.TokenText(mLocale, VnToken::RToken::QuoteTextOption, mOwner, mOwner);
    return text;
}

void VnTokenlist::AppendFormattedNumber(const VnTokenRef& ref, VnNamedObject* object, const QString& text)
{
    Append(VnTokenRef(ref.Layout(), VnToken::RToken::MakeFormattedNumber(text, object)));
}

void VnTokenlist::AppendNameText(const VnTokenRef& ref, const VnLocaleInfo* locale, const QString& text,
                                 bool nameForms, bool cellReference)
{
    AppendPlain(VnTokenRef(ref.Layout(), new VnToken::RToken(text, locale, nameForms, cellReference)));
}

void VnTokenlist::AppendNameVariants(const VnTokenRef& ref, const QList<VnNameEntry>& names)
{
    AppendPlain(VnTokenRef(ref.Layout(), new VnToken::RToken(names)));
}

namespace {

// The locale a language marker of a name text stands for ("__" alone: the given locale);
// null when the marker names no known language.
bool MarkerLocale(const QString& marker, const VnLocaleInfo* given, const VnLocaleInfo** locale)
{
    QString tag = marker;
    while (tag.startsWith(QLatin1Char('_')))
        tag.remove(0, 1);
    while (tag.endsWith(QLatin1Char('_')))
        tag.chop(1);
    if (tag.isEmpty()) {
        *locale = given;
        return marker == QLatin1String("__");
    }
    if (QLocale(tag).language() == QLocale::C)
        return false;
    *locale = VnNamedObject::LocaleByName(tag);
    return true;
}

}  // namespace

void VnTokenlist::AppendNameFromText(const QString& text, const VnLocaleInfo* locale)
{
    static const QRegularExpression marker(QStringLiteral("(_+\\w{2,4}_+|\\&|_+)"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    struct Match
    {
        int start;
        int length;
        const VnLocaleInfo* locale;  // of a language marker
        bool isMarker;
    };
    std::vector<Match> matches;
    bool open = false;
    int problems = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString found = m.captured(1);
        Match match{m.capturedStart(1), m.capturedLength(1), nullptr, false};
        if (found == QLatin1String("&")) {
            open = false;
        } else if (found.size() > 2 && MarkerLocale(found, locale, &match.locale)) {
            match.isMarker = true;
        } else if (found == QLatin1String("__")) {
            match.isMarker = true;
            match.locale = locale;
        } else {
            ++problems;
        }
        if (match.isMarker) {
            if (open)
                ++problems;
            open = true;
        }
        matches.push_back(match);
    }
    // Each section between "&" is one name followed (or preceded) by its language marker.
    if (!matches.empty() && problems == 0) {
        QList<VnNameEntry> names;
        int sectionStart = 0;
        const VnLocaleInfo* sectionLocale = nullptr;
        QString sectionText;
        bool valid = true;
        auto endSection = [&](int end) {
            sectionText += text.mid(sectionStart, end - sectionStart);
            const QString name = VnNamedObject::NormalizeName(sectionText);
            if (name.isEmpty() || !sectionLocale)
                valid = false;
            else
                names.append(VnNameEntry(sectionLocale, name, 0));
            sectionText.clear();
            sectionLocale = nullptr;
        };
        for (const Match& match : matches) {
            if (match.isMarker) {
                sectionText += text.mid(sectionStart, match.start - sectionStart);
                sectionLocale = match.locale;
                sectionStart = match.start + match.length;
            } else {
                endSection(match.start);
                sectionStart = match.start + match.length;
            }
        }
        endSection(text.size());
        if (valid && !names.isEmpty()) {
            AppendNameVariants(VnTokenRef::Null, names);
            return;
        }
    }
    AppendNameText(VnTokenRef::Null, mLocale, text, true, false);
}

namespace {

// The model's built-in object, or null for lists of no model.
VnNamedObject* ModelObject(const VnNamedObject* owner, int kind, int32_t id)
{
    const VnModel* model = owner ? owner->Model() : nullptr;
    return model && model->SymbolTable() ? model->SymbolTable()->PredefinedObject(kind, id) : nullptr;
}

}  // namespace

void VnTokenlist::AppendMonthElement(int month)
{
    if (VnNamedObject* element = ModelObject(mOwner, VnNamedObject::ElementKind, month))
        Add(VnTokenRef::Null, element);
    else
        AppendInteger(VnTokenRef::Null, month + 1);
}

void VnTokenlist::AppendMonth(const VnTokenRef& ref, double months)
{
    if (!std::isfinite(months)) {
        AppendReal(ref, months);
        return;
    }
    // Years beyond the integer range have no Date form.
    const double whole = std::floor(months / 12.0);
    const bool yearFits = std::fabs(whole) < 2.0e9;
    const int32_t year = yearFits ? static_cast<int32_t>(whole) + 2000 : 0;
    const double m = months - 12.0 * std::floor(months / 12.0 + 0.000001);
    const int month = std::fabs(m) < 24.0 ? static_cast<int>(m) : -1;
    const bool ordinary = yearFits && month >= 0 && month <= 11;
    const double fraction = months - std::floor(months);
    if (ordinary && std::fabs(fraction) < 3.8580246913580245e-7) {
        AppendDateName(ref);
        AppendAtDepth(MakeItem(OpenParenToken, VnTokenRef::Null));
        AppendInteger(VnTokenRef::Null, year);
        if (month != 0) {
            AppendOuter(MakeItem(CommaToken, VnTokenRef::Null));
            AppendMonthElement(month);
        }
        AppendAtDepth(MakeItem(CloseParenToken, VnTokenRef::Null));
        return;
    }
    AppendReal(ref, months);
    AppendAtName(VnTokenRef::Null);
    if (VnNamedObject* unit = ModelObject(mOwner, VnNamedObject::UnitKind, MonthUnitNumber))
        Add(VnTokenRef::Null, unit);
    else
        AppendUnknownName(VnTokenRef::Null, QStringLiteral("month"));
}

void VnTokenlist::AppendDate(const VnTokenRef& ref, double seconds)
{
    if (!std::isfinite(seconds)) {
        AppendReal(ref, seconds);
        return;
    }
    const double days = std::floor(seconds / 86400.0);
    const QDate date = VnCalendarMath::DateFromTime(days * 86400.0);
    if (!date.isValid()) {
        AppendReal(ref, seconds);
        return;
    }
    AppendDateName(ref);
    AppendAtDepth(MakeItem(OpenParenToken, VnTokenRef::Null));
    AppendInteger(VnTokenRef::Null, date.year());
    AppendOuter(MakeItem(CommaToken, VnTokenRef::Null));
    AppendMonthElement(date.month() - 1);
    AppendOuter(MakeItem(CommaToken, VnTokenRef::Null));
    AppendInteger(VnTokenRef::Null, date.day());
    const double time = seconds - days * 86400.0;
    if (time != 0.0) {
        AppendOuter(MakeItem(CommaToken, VnTokenRef::Null));
        AppendInteger(VnTokenRef::Null, static_cast<int32_t>(time / 3600.0));
        AppendOuter(MakeItem(CommaToken, VnTokenRef::Null));
        AppendInteger(VnTokenRef::Null, static_cast<int32_t>(std::fmod(time, 3600.0) / 60.0));
        AppendOuter(MakeItem(CommaToken, VnTokenRef::Null));
        AppendReal(VnTokenRef::Null, std::fmod(time, 60.0));
    }
    AppendAtDepth(MakeItem(CloseParenToken, VnTokenRef::Null));
}

void VnTokenlist::InsertAt(int index, const Item& item)
{
    mItems.insert(std::clamp(index, 0, mItems.size()), item);
}

void VnTokenlist::DetachUserObjects()
{
    for (Item& item : mItems) {
        if (item.Kind() != VnToken::RToken::NameKind)
            continue;
        const VnNamedObject* object = item.Record().Object();
        if (object && object->PredefinedId() < 0)
            item = VnTokenRef(item.Layout(), new VnToken::RToken(object->Names()));
    }
}

namespace {

bool SameNames(const VnNamedObject* x, const VnNamedObject* y)
{
    return x == y || VnNamedObject::SameNames(x->Names(), y->Names());
}

// Whether x below its context cx stands where y stands below cy: the walks outward from x and
// y reach their contexts after the same number of steps, passing objects with the same names.
bool CorrespondingPlaces(const VnNamedObject* x, const VnNamedObject* cx, const VnNamedObject* y,
                         const VnNamedObject* cy)
{
    if (!cx || !cy || !Vn::Kernel::IsAncestorOf(cx, x) || !Vn::Kernel::IsAncestorOf(cy, y))
        return false;
    while (x != cx && y != cy) {
        if (!x || !y || !SameNames(x, y))
            return false;
        x = x->Enclosing();
        y = y->Enclosing();
    }
    return x == cx && y == cy;
}

}  // namespace

bool VnTokenlist::IsEquivalentTo(const VnTokenlist& other) const
{
    if (mItems.size() != other.mItems.size())
        return false;
    for (int i = 0; i < mItems.size(); ++i) {
        const VnToken::RToken& a = mItems.at(i).Record();
        const VnToken::RToken& b = other.mItems.at(i).Record();
        if (a.Kind() != b.Kind())
            return false;
        switch (a.Kind()) {
        case VnToken::RToken::PlaceholderKind:
            continue;
        // Token equality has no rule for these kinds: texts not yet parsed and stored tokens
        // are equal when their texts are, destroyed names when they named the same object.
        case VnToken::RToken::PendingTextKind:
        case VnToken::RToken::StoredTokensKind:
            if (a.Utf8() != b.Utf8())
                return false;
            continue;
        case VnToken::RToken::DestroyedNameKind:
            if (a.AsText(nullptr, 0) != b.AsText(nullptr, 0))
                return false;
            continue;
        default:
            break;
        }
        if (a == b)
            continue;
        if (a.Kind() != VnToken::RToken::NameKind || !CorrespondingPlaces(a.Object(), mOwner, b.Object(), other.mOwner))
            return false;
    }
    return true;
}

void VnTokenlist::AppendFormattedInteger(const VnTokenRef& ref, int32_t value, const QString& text)
{
    auto* record = new VnToken::RToken(text, value);
    Append(VnTokenRef(ref.Layout(), record));
}

void VnTokenlist::AppendFormattedReal(const VnTokenRef& ref, double value, const QString& text)
{
    auto* record = new VnToken::RToken(text, value);
    Append(VnTokenRef(ref.Layout(), record));
}
