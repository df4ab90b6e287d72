#include "tokens/VnTokenlist.h"

#include "VnNamedObject.h"
#include "objects/VnKindLetters.h"
#include "tokens/VnKeyword.h"
#include "tokens/VnReservedWords.h"
#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace {

// A built-in function, type or constant of the default language, standing in for the model's
// own objects until models make them.
class BuiltInObject : public VnNamedObject
{
public:
    BuiltInObject(int kind, const QString& name) : mKind(kind) { SetName(QStringLiteral("en_GB"), name); }
    int Kind() const override { return mKind; }

private:
    int mKind;
};

struct BuiltInEntry
{
    int keyword;       // keyword id, or -1
    int kind;          // object kind of a non-keyword entry
    const char* name;  // its English name
};

using namespace Vn::Kernel::KindLetters;

// In the order of VnTokenlist::BuiltIn.
const BuiltInEntry kEntries[VnTokenlist::BuiltInCount] = {
    {26, 0, nullptr}, {27, 0, nullptr}, {32, 0, nullptr}, {6, 0, nullptr}, {0, 0, nullptr}, {1, 0, nullptr},
    {2, 0, nullptr}, {3, 0, nullptr}, {4, 0, nullptr}, {5, 0, nullptr},
    {21, 0, nullptr}, {22, 0, nullptr}, {63, 0, nullptr}, {64, 0, nullptr}, {69, 0, nullptr}, {70, 0, nullptr},
    {49, 0, nullptr}, {47, 0, nullptr}, {48, 0, nullptr}, {50, 0, nullptr}, {33, 0, nullptr}, {42, 0, nullptr},
    {44, 0, nullptr}, {43, 0, nullptr}, {51, 0, nullptr}, {-1, F, "@"}, {25, 0, nullptr}, {46, 0, nullptr},
    {45, 0, nullptr}, {37, 0, nullptr}, {38, 0, nullptr}, {36, 0, nullptr}, {84, 0, nullptr}, {34, 0, nullptr},
    {52, 0, nullptr}, {35, 0, nullptr}, {39, 0, nullptr}, {20, 0, nullptr}, {-1, F, "dimension"},
    {-1, T, "mixed"}, {-1, T, "integer"}, {-1, T, "real"}, {-1, T, "text"}, {-1, T, "logical"}, {-1, T, "error"},
    {-1, F, "+"}, {-1, F, "^"}, {-1, F, "-"}, {-1, F, "*"}, {-1, F, "/"}, {-1, F, "!"},
    {-1, F, "empty"}, {-1, F, "infinity"}, {-1, F, "indefinite"}, {-1, E, "false"}, {-1, E, "true"},
    {-1, E, "#NULL!"}, {-1, E, "#DIV/0!"}, {-1, E, "#VALUE!"}, {-1, E, "#REF!"}, {-1, E, "#NAME?"},
    {-1, E, "#NUM!"}, {-1, E, "#N/A"}, {-1, E, "#UNIT!"}, {-1, E, "#DIM!"},
    {-1, F, "="}, {-1, F, "<="}, {28, 0, nullptr}, {40, 0, nullptr}, {-1, F, "if"},
    {8, 0, nullptr}, {9, 0, nullptr}, {10, 0, nullptr}, {11, 0, nullptr}, {-1, F, "date"}, {-1, F, "time"},
    {41, 0, nullptr}, {55, 0, nullptr}, {56, 0, nullptr}, {57, 0, nullptr}, {58, 0, nullptr}, {59, 0, nullptr},
    {60, 0, nullptr}, {61, 0, nullptr}, {81, 0, nullptr}, {-1, F, "level"},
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
    : mOwner(owner), mLocale(locale), mEquationForm(equationForm), mTypeWriting(typeWriting)
{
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
                                                   : new ::BuiltInObject(e.kind, QString::fromUtf8(e.name));
        }
        return table;
    }();
    return entry >= 0 && entry < BuiltInCount ? (*objects)[static_cast<size_t>(entry)] : nullptr;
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

void VnTokenlist::Append(Item item)
{
    if (item.Kind() == VnToken::RToken::EndKind) {
        mPending = std::move(item);
        mHasPending = true;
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
        if (item.Record().Object() == BuiltInObject(IfName))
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
        const bool display = ElementDisplay();
        if (display) {
            AppendElementsPlaceholder(true, item.Record().ArrayInfo().second);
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
    Finish();
    QString text;
    for (const Item& item : qAsConst(mItems))
        text += item.FullText(mLocale, VnToken::RToken::QuoteTextOption);
    return text;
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
