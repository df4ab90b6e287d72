#include "units/VnUnit.h"

#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "tokens/VnTokenlist.h"
#include "units/VnNamedUnit.h"
#include "values/VnCalendarMath.h"
#include "values/VnReal.h"

#include <QString>

#include <cmath>
#include <cstdlib>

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
    return locale.FormatReal(VnReal::Subtract(value, mOffset).value / mScale, format);
}

void VnUnit::WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const
{
    if (!mWrittenTerms.empty())
        return WriteTermTokens(tokens, ref);
    // Base units are written through the named units that define them.
    if (!mTerms.empty())
        throw VnSystemException(__LINE__, __FILE__, Vn::Kernel::NeverCalledText(QStringLiteral("VnUnit::WriteTokens")));
    if (IsPointUnit()) {
        tokens.AppendReal(ref, mOffset);
        tokens.AppendAtName(VnTokenRef::Null);
    } else {
        tokens.AppendReal(ref, mScale);
    }
}

void VnUnit::WriteTermTokens(VnTokenlist& tokens, const VnTokenRef& ref) const
{
    // Factors with their powers made positive; the number is this unit in the written ones.
    WrittenTerms numerator;
    WrittenTerms denominator;
    WrittenTerms participants;
    double offsets = 0.0;
    for (const WrittenTerm& term : mWrittenTerms) {
        if (term.Power == 0)
            continue;
        participants.push_back(term);
        (term.Power > 0 ? numerator : denominator).push_back({std::abs(term.Power), term.Unit});
        if (const VnUnit* own = term.Unit->OwnUnit())
            offsets = VnReal::Add(offsets, own->Offset()).value;
    }
    const double scale = TermScale(participants);

    bool started = false;
    // The spacing of the next token: the caller's for the first, then one blank.
    const auto next = [&]() -> VnTokenRef {
        const VnTokenRef spacing = started ? VnTokenRef::One : ref;
        started = true;
        return spacing;
    };
    bool afterAt = false;
    const double n = IsPointUnit() ? VnReal::Subtract(mOffset, offsets).value / scale : mScale / scale;
    if (IsPointUnit()) {
        if (n != 0.0)
            tokens.AppendReal(next(), n);
        tokens.AppendAtName(started ? VnTokenRef::Null : next());
        started = true;
        afterAt = true;
    } else {
        const bool leftOut = std::abs(n - 1.0) <= 1e-12 && (!numerator.empty() || denominator.empty());
        if (!leftOut)
            tokens.AppendReal(next(), n);
    }
    const auto writePower = [&](int32_t power) {
        if (power == 1)
            return;
        tokens.AppendPowerName(VnTokenRef::Null);
        tokens.AppendInteger(VnTokenRef::Null, power);
    };
    // A single numerator factor after a number above 2 is written in its plural form.
    const uint32_t form = numerator.size() == 1 && std::abs(n) > 2.0 ? VnTokenRef::PluralFlag : 0u;
    for (const WrittenTerm& factor : numerator) {
        const VnTokenRef spacing = afterAt ? VnTokenRef::Null : next();
        afterAt = false;
        tokens.Add(VnTokenRef(spacing.Layout() | form), const_cast<VnNamedUnit*>(factor.Unit));
        writePower(factor.Power);
    }
    for (const WrittenTerm& factor : denominator) {
        tokens.AppendDivideName(started ? VnTokenRef::Null : next());
        started = true;
        tokens.Add(VnTokenRef::Null, const_cast<VnNamedUnit*>(factor.Unit));
        writePower(factor.Power);
    }
}
