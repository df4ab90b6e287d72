#pragma once

#include "VnTestSupport.h"

#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "formats/VnFormatCollection.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include <QMap>
#include <QString>

#include <initializer_list>

namespace VnFormatTest {

using VF = VnFormatCollection;

// A real type of points counted in the base unit (seconds or months since 2000).
inline VnPtr<VnType> PointType(const VnBaseUnit* base, double scale = 1.0, double offset = 0.0)
{
    const VnConstPtr<VnUnit> unit(new VnUnit({{1, VnConstPtr<VnBaseUnit>(base)}}, scale, offset, VnUnit::Point));
    return VnRealType::Create(unit.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), 0);
}

inline VnPtr<VnType> SecondsType()
{
    return PointType(VnBaseUnit::Second());
}

inline VnPtr<VnType> MonthsType()
{
    return PointType(VnBaseUnit::Month());
}

// A format written with named fields: "{day}.{month}.{year}".
inline QString Format(const QString& pattern)
{
    static const QMap<QString, ushort> codes = {
        {"sign", VF::SignCode},       {"number", VF::IntegerCode},     {"decimals", VF::DecimalsCode},
        {"year", VF::YearCode},       {"year4", VF::Year4Code},        {"monthname", VF::MonthNameCode},
        {"month", VF::MonthCode},     {"month2", VF::Month2Code},      {"day", VF::DayCode},
        {"day2", VF::Day2Code},       {"weekday", VF::WeekdayNameCode}, {"weekday1", VF::Weekday1Code},
        {"doy3", VF::DayOfYear3Code}, {"week2", VF::Week2Code},        {"hour", VF::HourCode},
        {"hour2", VF::Hour2Code},     {"minute", VF::MinuteCode},      {"minute2", VF::Minute2Code},
        {"second", VF::SecondCode},   {"second2", VF::Second2Code},    {"fraction", VF::TimeDecimalsCode},
        {"zh", VF::ZoneHour2Code},    {"zm", VF::ZoneMinute2Code},
    };
    QString format;
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('{')) {
            const int end = pattern.indexOf(QLatin1Char('}'), i);
            format += QChar(codes.value(pattern.mid(i + 1, end - i - 1)));
            i = end;
        } else {
            format += pattern.at(i);
        }
    }
    return format;
}

// A mask of field kinds.
template <class List = std::initializer_list<int>>
inline uint32_t Kinds(const List& kinds)
{
    uint32_t mask = 0;
    for (int kind : kinds)
        mask |= VF::KindBit(kind);
    return mask;
}

inline double Time(int year, int month, int day, int hour = 0, int minute = 0, double second = 0.0)
{
    return VnCalendarMath::MakeTime(year, month - 1, day, hour, minute, second);
}

// The user-facing text of the VnUserException that the call raises; empty when none.
template <class Call>
QString UserError(Call call)
{
    try {
        call();
    } catch (const VnUserException& error) {
        return error.Message();
    }
    return QString();
}

}  // namespace VnFormatTest
