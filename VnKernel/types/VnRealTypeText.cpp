#include "types/VnRealType.h"

#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "model/VnModel.h"
#include "tokens/VnTokenlist.h"
#include "types/VnTypeTexts.h"
#include "units/VnBaseUnit.h"
#include "values/VnCalendarMath.h"

#include <cmath>

namespace {

// The calendar parts of a point in time.
struct Day
{
    int year = 0;
    int month = 0;
    int day = 0;
    double fraction = 0.0;

    explicit Day(double seconds)
    {
        VnInteger y, m, d;
        VnCalendarMath::DateParts(seconds, y, m, d, fraction);
        year = y.code;
        month = m.code;
        day = d.code;
    }
    int MonthCount() const { return year * 12 + month; }
};

bool IsExactBase(const VnUnit& unit, int32_t identifier)
{
    return VnUnit::IsBaseUnitOfKind(unit, identifier, VnUnit::Point) && unit.Scale() == 1.0 && unit.Offset() == 0.0;
}

// A value in the unit's numbers: (value - offset) / scale.
double InUnit(double value, const VnUnit& unit)
{
    return VnReal::Subtract(value, unit.Offset()).value / unit.Scale();
}

}  // namespace

// Special values written as words take the token list's words (and type tag); everything else is
// the unit's text of the number.
QString VnType::ValueToText(const VnType& type, VnReal value, const DisplayContext& context)
{
    if (value.IsSpecial() && (context.options & VnTokenlist::SpecialWordsBit))
        return Vn::Kernel::TokenText(type, value, context);
    const VnConstPtr<VnUnit> unit = type.Kind() == RealKind ? type.Unit() : VnConstPtr<VnUnit>(VnUnit::One());
    return unit->ValueText(value, context.LocaleOrDefault(), context.FormatOrDefault());
}

void VnRealType::GetTypeTokens(VnTokenlist& tokens) const
{
    if (!VnReal::IsFinite(mLower)) {
        InlineTokens(tokens);
        return;
    }
    const VnUnit& unit = *mUnit;
    const bool plainWriting = !tokens.EquationForm() && !tokens.TypeWriting();
    const bool zeroOffset = (VnReal::HighWord(unit.Offset()) & 0x7FF80000u) == 0;
    const bool bare = HasPlainUnit() || (plainWriting && VnReal::IsFinite(mUpper) && zeroOffset);
    VnTokenRef ref = VnTokenRef::Null;
    if (!plainWriting && mMode != Fixpoints) {
        if (mMode == Intervals) {
            tokens.AppendKeywordIntervals(ref);
        } else if (mMode == Stages) {
            tokens.AppendKeywordStages(ref);
        } else if (mMode == LockedStages) {
            tokens.AppendKeywordLocked(ref);
            tokens.AppendKeywordStages(VnTokenRef::One);
        }
        ref = VnTokenRef::One;
    }
    if (bare) {
        double lower = InUnit(mLower, unit);
        if (VnReal::IsNaN(lower) && mLower.IsEmpty())
            lower = mLower;
        tokens.AppendReal(ref, lower);
    } else {
        ToTokens(tokens, mLower);
    }
    tokens.AppendKeywordTo(VnTokenRef::One);
    if (!VnReal::IsFinite(mUpper)) {
        tokens.AppendInfinityName(VnTokenRef::One);
    } else if (HasPlainUnit() && !mCount.IsSpecial()) {
        const VnReal factor = VnReal::FromInteger(VnInteger::Subtract(mCount, 1));
        const double scale = mStep->Scale();
        const VnReal product = factor.IsEmpty() || VnReal::IsEmpty(scale) ? VnReal::Empty() : VnReal(factor * scale);
        tokens.AppendReal(VnTokenRef::One, VnReal::Add(mLower, product));
    } else if (HasPlainUnit()) {
        tokens.AppendReal(VnTokenRef::One, mUpper);
    } else {
        ToTokens(tokens, mUpper);
    }
    if (HasRegularSteps()) {
        tokens.AppendKeywordStep(VnTokenRef::One);
        mStep->WriteTokens(tokens, VnTokenRef::One);
    }
}

void VnRealType::InlineTokens(VnTokenlist& tokens) const
{
    if (HasPlainUnit())
        tokens.AppendRealType(VnTokenRef::Null);
    else
        mUnit->WriteTokens(tokens, VnTokenRef::Null);
}

QString VnRealType::ElementName(int index, const DisplayContext& context) const
{
    return ValueToText(*this, ValueOf(index), context);
}

QString VnRealType::ElementLabel(int index, const DisplayContext& context) const
{
    VnReal first;
    VnReal end;
    ValueAt(index, first);
    EndValueAt(index, end);
    return ValueText(first, end, context, false);
}

QString VnRealType::ValueText(VnReal value, const DisplayContext& context) const
{
    return ValueToText(*this, value, context);
}

QString VnRealType::ValueText(const VnValue& value, const DisplayContext& context) const
{
    return ValueToText(*this, VnValue::ToReal(value), context);
}

QString VnRealType::ValueText(const VnValue& a, const VnValue& b, const DisplayContext& context, bool shortForm) const
{
    return ValueText(VnValue::ToReal(a), VnValue::ToReal(b), context, shortForm);
}

QString VnRealType::ValueText(VnReal a, VnReal b, const DisplayContext& context, bool shortForm) const
{
    const VnLocaleInfo& locale = context.LocaleOrDefault();
    VnNumberFormat o = context.FormatOrDefault();
    o.flags = (o.flags & ~0x00800000u) | 0x00400000u;
    const bool withYear = o.Has(VnNumberFormat::InclYr);
    const QString rangeWord = locale.BuiltInNameText(VnLocaleInfo::RangeWordIndex, context.nameStyle);
    const VnUnit& unit = *mUnit;

    const bool secondPoints = IsExactBase(unit, VnBaseUnit::SecondId);
    const bool monthPoints = IsExactBase(unit, VnBaseUnit::MonthId);
    if (VnReal::IsFinite(a) && VnReal::IsFinite(b) && o.Has(VnNumberFormat::UseSpec) && (secondPoints || monthPoints)) {
        const double first = monthPoints ? VnCalendarMath::TimeFromMonths(a) : a.value;
        const double end = monthPoints ? VnCalendarMath::TimeFromMonths(b) : b.value;
        const Day A(first);
        const Day B(end);
        const Day C(end - VnCalendarMath::SecondsPerDay);
        if (std::fabs(A.fraction) <= 0.001 && std::fabs(B.fraction) <= 0.001) {
            const auto year = [&](const Day& d) { return locale.YearText(d.year, o); };
            const auto month = [&](const Day& d) { return locale.MonthText(d.month, o); };
            const auto day = [&](const Day& d) { return locale.NumberText(d.day, 1); };
            const QString yearSuffix = withYear ? QLatin1Char(' ') + year(A) : QString();
            if (A.day == 1 && B.day == 1) {
                if (A.month == 0 && B.month == 0)
                    return year(A) + (C.year != A.year ? QLatin1Char('-') + year(C) : QString());
                if (B.MonthCount() == A.MonthCount() + 1)
                    return month(A) + yearSuffix;
                if (A.month % 3 == 0 && B.MonthCount() == A.MonthCount() + 3)
                    return locale.QuarterName(A.month / 3) + yearSuffix;
                if (A.year == C.year) {
                    if (A.month % 3 != 0 || B.month % 3 != 0 || B.month - A.month < 6)
                        return month(A) + QLatin1Char('-') + month(C) + yearSuffix;
                    return locale.QuarterName(A.month / 3) + QLatin1Char('-') + locale.QuarterName(B.month / 3 - 1) +
                           yearSuffix;
                }
                return month(A) + QLatin1Char(' ') + year(A) + QLatin1Char('-') + month(C) + QLatin1Char(' ') +
                       year(C);
            }
            const auto date = [&](const Day& d) {
                return locale.FormatNumber(VnCalendarMath::MakeTime(d.year, d.month, d.day, 0, 0, 0.0), o);
            };
            if (A.year != C.year)
                return date(A) + QLatin1Char(' ') + rangeWord + QLatin1Char(' ') + date(C);
            if (A.month != C.month)
                return day(A) + QLatin1Char(' ') + month(A) + QLatin1Char('-') + day(C) + QLatin1Char(' ') + month(C) +
                       yearSuffix;
            if (A.day == C.day)
                return date(A);
            return day(A) + QLatin1Char('-') + day(C) + QLatin1Char(' ') + month(A) + QLatin1Char(' ') + year(A);
        }
    }

    // General labels.
    if (static_cast<uint8_t>(o.autoDecimals) != 255)
        o.fullPrecision = 1;
    const bool calendar = VnUnit::IsCalendarUnit(unit) && o.Has(VnNumberFormat::UseSpec);
    if (VnReal::Equal(a, b) != VnLogical::False) {
        if (!shortForm || calendar)
            return unit.ValueText(a, locale, o);
        return locale.FormatReal(InUnit(a, unit), o);
    }
    if (calendar)
        return unit.ValueText(a, locale, o) + QLatin1Char(' ') + rangeWord + QLatin1Char(' ') +
               unit.ValueText(b, locale, o);
    const double x = InUnit(a, unit);
    const double y = InUnit(b, unit);
    const int wholeNumberSetting = context.model ? context.model->WholeNumberLabelSetting() : 0;
    const int intervalSetting = context.model ? context.model->IntervalLabelSetting() : 0;
    if (std::floor(x) == x && x >= 0 && y <= 1e12 && y == x + 1) {
        if (wholeNumberSetting == 1)
            return unit.ValueText(a, locale, o) + QLatin1Char('+');
        if (wholeNumberSetting == 2)
            return unit.ValueText(b, locale, o) + QLatin1Char('.');
    }
    if (intervalSetting == 1)
        return unit.ValueText(a, locale, o) + QLatin1Char('+');
    QString text = locale.FormatReal(x, o) + QLatin1Char(' ') + rangeWord;
    if (!shortForm)
        text += QLatin1Char(' ') + unit.ValueText(b, locale, o);
    return text;
}

int VnRealType::ModelMode(const VnModel* model) const
{
    if (mMode == Fixpoints)
        return 3;
    const int wholeNumberSetting = model ? model->WholeNumberLabelSetting() : 0;
    const int intervalSetting = model ? model->IntervalLabelSetting() : 0;
    if (wholeNumberSetting == intervalSetting)
        return wholeNumberSetting;
    const double unitScale = VnReal::IsEmpty(mUnit->Scale()) ? 0.0 : mUnit->Scale();
    const double lower = InUnit(mLower, *mUnit);
    const bool whole = Equidistant() && mStep->Scale() / unitScale == 1.0 && std::floor(lower) == lower &&
                       VnReal::IsFinite(lower) && lower >= 0.0;
    return whole ? wholeNumberSetting : intervalSetting;
}
