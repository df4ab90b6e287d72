#include "units/VnUnit.h"

#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "tokens/VnTokenlist.h"
#include "values/VnCalendarMath.h"
#include "values/VnReal.h"

#include <QString>

QString VnUnit::ValueText(double value, const VnLocaleInfo& locale, const VnNumberFormat& format) const
{
    if (!VnReal::IsFinite(value))
        return locale.FormatReal(value, format);
    if (format.Has(VnNumberFormat::UseSpec) && mTerms.size() == 1 && mTerms[0].Power == 1) {
        const VnBaseUnit& base = *mTerms[0].Base;
        if (IsPointUnit() && base.Identifier() == VnBaseUnit::SecondId)
            return locale.FormatDateTime(value, format);
        if (IsPointUnit() && base.Identifier() == VnBaseUnit::MonthId) {
            const double time = VnCalendarMath::TimeFromMonths(value);
            return locale.MonthText(VnCalendarMath::MonthOfYear(time).code, format);
        }
        if (!IsPointUnit() && base.Identifier() == VnBaseUnit::SecondId)
            return locale.FormatDuration(value, format);
        if (!IsPointUnit() && base.IsCurrency())
            return locale.FormatCurrency(value, format, QString::fromLatin1(base.CurrencyCode()));
    }
    if (mWrittenTerms.empty())
        return locale.FormatReal(value, format);
    // Named units write no names of their own yet: the number in this unit.
    return locale.FormatReal(VnReal::Subtract(value, mOffset) / mScale, format);
}

void VnUnit::WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const
{
    if (!mTerms.empty() || !mWrittenTerms.empty())
        throw VnSystemException(__LINE__, __FILE__, Vn::Kernel::NeverCalledText(QStringLiteral("VnUnit::WriteTokens")));
    if (IsPointUnit()) {
        tokens.AppendReal(ref, mOffset);
        tokens.AppendAtName(VnTokenRef::Null);
    } else {
        tokens.AppendReal(ref, mScale);
    }
}
