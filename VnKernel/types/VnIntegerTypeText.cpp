#include "types/VnIntegerType.h"

#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "tokens/VnTokenlist.h"
#include "types/VnTypeTexts.h"

// Special values written as words take the token list's words (and type tag); everything else is
// the number format's text.
QString VnType::ValueToText(const VnType& type, VnInteger value, const DisplayContext& context)
{
    if (value.IsSpecial() && (context.options & VnTokenlist::SpecialWordsBit))
        return Vn::Kernel::TokenText(type, value, context);
    return context.LocaleOrDefault().FormatInteger(value, context.FormatOrDefault());
}

void VnIntegerType::GetTypeTokens(VnTokenlist& tokens) const
{
    if (mLower.IsSpecial()) {
        tokens.AppendIntegerType(VnTokenRef::Null);
        return;
    }
    VnTokenRef ref = VnTokenRef::Null;
    if (mMode == Intervals) {
        tokens.AppendKeywordIntervals(ref);
        ref = VnTokenRef::One;
    } else if (mMode == Stages) {
        tokens.AppendKeywordStages(ref);
        ref = VnTokenRef::One;
    } else if (mMode == LockedStages) {
        tokens.AppendKeywordLocked(ref);
        tokens.AppendKeywordStages(VnTokenRef::One);
        ref = VnTokenRef::One;
    }
    tokens.AppendInteger(ref, mLower.code);
    tokens.AppendKeywordTo(VnTokenRef::One);
    if (mCount.IsSpecial())
        tokens.AppendInfinityName(VnTokenRef::One);
    else
        tokens.AppendInteger(VnTokenRef::One,
                             VnInteger::Add(mLower, VnInteger::Multiply(mStep, VnInteger::Subtract(mCount, 1))).code);
    const bool unitStep = mStep.IsSpecial() ? VnInteger::NotEqualExact(mStep, 1) == VnLogical::False
                                            : mStep.code == 1;
    if (!unitStep) {
        tokens.AppendKeywordStep(VnTokenRef::One);
        tokens.AppendInteger(VnTokenRef::One, mStep.code);
    }
}

void VnIntegerType::InlineTokens(VnTokenlist& tokens) const
{
    tokens.AppendIntegerType(VnTokenRef::Null);
}

QString VnIntegerType::ElementName(int index, const DisplayContext& context) const
{
    VnInteger value;
    ValueAt(index, value);
    return ValueToText(*this, value, context);
}

QString VnIntegerType::ElementLabel(int index, const DisplayContext& context) const
{
    VnInteger first;
    VnInteger end;
    ValueAt(index, first);
    EndValueAt(index, end);
    return ValueText(first, end, context);
}

QString VnIntegerType::ValueText(VnInteger value, const DisplayContext& context) const
{
    return ValueToText(*this, value, context);
}

QString VnIntegerType::ValueText(const VnValue& value, const DisplayContext& context) const
{
    return ValueToText(*this, VnValue::ToInteger(value), context);
}

QString VnIntegerType::ValueText(VnInteger a, VnInteger b, const DisplayContext& context) const
{
    const VnLocaleInfo& locale = context.LocaleOrDefault();
    const VnNumberFormat& format = context.FormatOrDefault();
    QString text = locale.FormatInteger(a, format);
    const bool differ = a.IsSpecial() || b.IsSpecial() ? VnInteger::NotEqual(a, b) == VnLogical::True
                                                       : a.code != b.code;
    if (differ)
        text += QLatin1Char(' ') + locale.BuiltInNameText(21, context.nameStyle) + QLatin1Char(' ') +
                locale.FormatInteger(b, format);
    return text;
}

QString VnIntegerType::ValueText(const VnValue& a, const VnValue& b, const DisplayContext& context) const
{
    return ValueText(VnValue::ToInteger(a), VnValue::ToInteger(b), context);
}
