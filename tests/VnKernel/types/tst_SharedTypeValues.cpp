#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "types/VnRealType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

VnConstPtr<VnUnit> UnitWithOffset(const VnBaseUnit* base, double scale, double offset, uint8_t kind)
{
    return new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}, scale, offset, kind);
}

}  // namespace

// Units written without named units have the plain scale 1.
TEST(SharedTypeValues, PlainFormOfAUnit)
{
    struct Case
    {
        const char* name;
        VnConstPtr<VnUnit> unit;
        bool same;
    };
    const Case cases[] = {
        {"neutral", VnUnit::One(), true},
        {"point unit already plain", UnitWithOffset(VnBaseUnit::Second(), 1.0, 3600.0, VnUnit::Point), true},
        {"pure number 3", new VnUnit(VnUnit::BaseTerms{}, 3.0), false},
        {"three months", UnitWithOffset(VnBaseUnit::Month(), 3.0, 0.0, VnUnit::Ordinary), false},
        {"point unit with a scale", UnitWithOffset(VnBaseUnit::Month(), 2.0, 5.0, VnUnit::Point), false},
        {"empty scale", new VnUnit(VnUnit::BaseTerms{}, VnReal::Empty()), false},
        {"zero", VnUnit::Zero(), false},
    };
    for (const Case& c : cases) {
        const VnConstPtr<VnUnit> plain = VnUnit::PlainForm(*c.unit);
        ASSERT_TRUE(plain) << c.name;
        EXPECT_EQ(plain.get() == c.unit.get(), c.same) << c.name;
        if (c.same)
            continue;
        EXPECT_EQ(plain->Scale(), 1.0) << c.name;
        EXPECT_EQ(plain->Offset(), 0.0) << c.name;
        EXPECT_EQ(plain->Kind(), VnUnit::Ordinary) << c.name;
        EXPECT_EQ(plain->Flags(), 0) << c.name;
        ASSERT_EQ(plain->Terms().size(), c.unit->Terms().size()) << c.name;
        for (size_t i = 0; i < plain->Terms().size(); ++i) {
            EXPECT_EQ(plain->Terms()[i].Base.get(), c.unit->Terms()[i].Base.get()) << c.name;
            EXPECT_EQ(plain->Terms()[i].Power, c.unit->Terms()[i].Power) << c.name;
        }
    }
}

// The real type's value text is the unit's writer given the caller's format, which is left as
// it was.
TEST(SharedTypeValues, RealValueTextIsWrittenByTheUnit)
{
    const VnLocaleInfo locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    const VnConstPtr<VnUnit> seconds = UnitWithOffset(VnBaseUnit::Second(), 1.0, 0.0, VnUnit::Point);
    const VnConstPtr<VnUnit> day(new VnUnit(VnUnit::BaseTerms{}, 86400.0));
    const double january = VnCalendarMath::MakeTime(2020, 0, 1, 0, 0, 0.0);
    const VnPtr<VnType> dates(new VnRealType(seconds.get(), january, day.get(), 10, VnType::Fixpoints));
    VnNumberFormat dateForm = VnNumberFormat::DefaultNumberFormat();
    dateForm.flags |= VnNumberFormat::UseSpec | VnNumberFormat::InclYr;
    VnNumberFormat numberForm = VnNumberFormat::DefaultNumberFormat();
    numberForm.flags &= ~VnNumberFormat::UseSpec;
    for (const VnNumberFormat* format : {&dateForm, &numberForm}) {
        const VnNumberFormat before = *format;
        VnType::DisplayContext context;
        context.locale = &locale;
        context.format = format;
        const QString text = dates->ValueText(VnReal(january + 86400.0), context);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(text, seconds->ValueText(january + 86400.0, locale, *format));
        EXPECT_EQ(before.decimalsDirty, format->decimalsDirty);
        EXPECT_EQ(before.autoDecimals, format->autoDecimals);
        EXPECT_EQ(before.flags, format->flags);
    }
    // The two forms differ, so the format did reach the writer.
    VnType::DisplayContext asDate{&locale, 0, 0, &dateForm, nullptr};
    VnType::DisplayContext asNumber{&locale, 0, 0, &numberForm, nullptr};
    EXPECT_NE(dates->ValueText(VnReal(january), asDate), dates->ValueText(VnReal(january), asNumber));
}
