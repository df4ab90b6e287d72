#include "tokens/VnFormattingTokenlist.h"

#include "VnNamedObject.h"

namespace {

constexpr QChar kSoftHyphen(0x00AD);

bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == kSoftHyphen;
}

bool IsNumberKind(int kind)
{
    return kind == VnToken::RToken::IntegerKind || kind == VnToken::RToken::RealKind;
}

bool IsNameKind(int kind)
{
    return kind == VnToken::RToken::NameKind || kind == VnToken::RToken::NameTextKind;
}

bool IsMultiplyFunction(const VnNamedObject* object)
{
    constexpr int32_t MultiplyFunctionNumber = 30;
    return object == VnTokenlist::BuiltInObject(VnTokenlist::MultiplyName) ||
           (object && object->Kind() == VnNamedObject::FunctionKind &&
            object->PredefinedId() == MultiplyFunctionNumber);
}

}  // namespace

VnFormattingTokenlist::VnFormattingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t nameStyle)
    : VnTokenlist(owner, locale, (nameStyle & SeparatingSpacesStyle) != 0, false)
{
    SetFormatWord(nameStyle);
    SetOmitType(false);
}

VnFormattingTokenlist::VnFormattingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t nameStyle,
                                             const VnNumberFormat& format)
    : VnTokenlist(owner, locale, format, (nameStyle & SeparatingSpacesStyle) != 0, false)
{
    SetFormatWord(nameStyle);
    SetOmitType(false);
}

void VnFormattingTokenlist::ResetFormatting()
{
    mPendingPlural = false;
    mUnitSeen = false;
    mAfterNumber = false;
    mAfterName = false;
    mLastCharacter = QLatin1Char(' ');
}

void VnFormattingTokenlist::Clear()
{
    VnTokenlist::Clear();
    ResetFormatting();
}

void VnFormattingTokenlist::MarkPendingPlural()
{
    if (mPendingPlural && mUnitSeen && Count() > 0) {
        SetLayoutAt(Count() - 1, Items().constLast().Layout() | VnTokenRef::PluralFlag);
        mPendingPlural = false;
    }
}

VnTokenlist::Item VnFormattingTokenlist::AppendAt(Item item, int depth)
{
    const int kind = item.Kind();
    if (NameStyle() & SeparatingSpacesStyle) {
        const QString text = item.TokenText(Locale(), NameStyle(), Owner(), Owner() ? Owner()->Parent() : nullptr);
        if (!text.isEmpty()) {
            if ((item.Layout() & 0xFFFFFF) == 0) {
                bool space = false;
                if (mAfterNumber) {
                    const QChar first = text.at(0);
                    space = IsNumberKind(kind) ||
                            (IsNameKind(kind) && (first == QLatin1Char('E') || first == QLatin1Char('e')) &&
                             (text.size() == 1 || text.at(1).isNumber() || text.at(1) == QLatin1Char('+') ||
                              text.at(1) == QLatin1Char('-')));
                } else if (mAfterName) {
                    space = text.at(0) == QLatin1Char('.') ||
                            (IsNameCharacter(mLastCharacter) && IsNameCharacter(text.at(0)));
                }
                if (space)
                    item.SetLayout((item.Layout() & ~0xFFu) | 1u);
            }
            mAfterNumber = IsNumberKind(kind);
            mAfterName = IsNameKind(kind);
            mLastCharacter = mAfterName ? text.at(text.size() - 1) : QLatin1Char(' ');
        }
    }
    const VnNamedObject* object = kind == VnToken::RToken::NameKind ? item.Record().Object() : nullptr;
    const bool isUnit = object && object->Kind() == VnNamedObject::UnitKind;
    if (mPendingPlural && mUnitSeen && !isUnit)
        MarkPendingPlural();
    if (IsNumberKind(kind)) {
        mPendingPlural = item.Record().NeedsPlural(false);
        mUnitSeen = false;
    } else if (kind == VnToken::RToken::NameKind) {
        item.SetLayout(item.Layout() & ~VnTokenRef::PluralFlag);
        if (isUnit)
            mUnitSeen = mPendingPlural;
        else if (!IsMultiplyFunction(object))
            mPendingPlural = false;
    } else {
        mPendingPlural = false;
    }
    return VnTokenlist::AppendAt(std::move(item), depth);
}

QString VnFormattingTokenlist::ItemsText(const VnNamedObject* object, const VnNamedObject* scope) const
{
    QString text;
    for (const Item& item : Items())
        text += item.FullText(Locale(), NameStyle(), object, scope);
    return text;
}

QString VnFormattingTokenlist::WriteText(const VnNamedObject* object, const VnNamedObject* scope)
{
    MarkPendingPlural();
    Finish();
    QString text = ItemsText(object, scope);
    if (NameStyle() & NoSoftHyphensStyle)
        text.remove(kSoftHyphen);
    return text;
}
