#include "units/VnNamedUnit.h"

#include "model/VnModel.h"
#include "tokens/VnTokenlist.h"
#include "types/VnRealType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnReal.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using UnitPtr = VnConstPtr<VnUnit>;

// Named units of a model: each named unit's own unit is written with itself.
struct Units
{
    Units()
    {
        Define(metre, "m", {{1, metreBase}}, 1.0);
        Define(kilometre, "km", {{1, metreBase}}, 1000.0);
        Define(second, "s", {{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}, 1.0);
        Define(hour, "h", {{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}, 3600.0);
    }

    void Define(VnNamedUnit& unit, const char* name, VnUnit::BaseTerms base, double scale)
    {
        unit.SetName(QStringLiteral("en"), QString::fromLatin1(name));
        unit.SetOwnUnit(UnitPtr(new VnUnit({{1, &unit}}, std::move(base), VnUnit::Ordinary, scale)));
    }

    static QString Inline(const UnitPtr& unit)
    {
        const VnPtr<VnType> type(new VnRealType(unit.get(), VnReal(0.0), unit.get(), VnInteger(3), VnType::Fixpoints));
        VnTokenlist tokens(nullptr);
        type->InlineTokens(tokens);
        return tokens.Text();
    }

    VnModel model;
    RootObject root{&model};
    VnConstPtr<VnBaseUnit> metreBase{new VnBaseUnit(-20)};
    VnNamedUnit metre{&root, 0};
    VnNamedUnit kilometre{&root, 0};
    VnNamedUnit second{&root, 0};
    VnNamedUnit hour{&root, 0};
};

}  // namespace

TEST(UnitTokens, RealTypesWriteTheirUnitByItsNamedUnits)
{
    Units u;
    const UnitPtr km(u.kilometre.OwnUnit());
    const UnitPtr h(u.hour.OwnUnit());
    const UnitPtr m(u.metre.OwnUnit());
    const UnitPtr s(u.second.OwnUnit());
    struct Case
    {
        const char* name;
        UnitPtr unit;
        QString text;
    };
    const Case cases[] = {
        {"a named unit", km, QStringLiteral("km")},
        {"a quotient", *km / *h, QStringLiteral("km/h")},
        {"a power", VnUnit::Power(*m, 2), QStringLiteral("m^2")},
        {"a denominator power", VnUnit::Power(*s, -2), QStringLiteral("1/s^2")},
        {"a product and a quotient", *(*km * *m) / *VnUnit::Power(*h, 2), QStringLiteral("km m/h^2")},
        {"a scaled unit", VnUnit::WithScale(*s, 60.0), QStringLiteral("60 s")},
        {"the neutral unit", UnitPtr(VnUnit::One()), QStringLiteral("real")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units::Inline(c.unit), c.text) << c.name;
}

TEST(UnitTokens, PointUnitsWriteTheirOriginBeforeTheAt)
{
    Units u;
    // Days counted from an origin 86400 s after the epoch, and the plain seconds since it.
    VnNamedUnit day(&u.root, 0);
    day.SetName(QStringLiteral("en"), QStringLiteral("d"));
    day.SetOwnUnit(UnitPtr(new VnUnit({{1, &day}}, {{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}},
                                      VnUnit::Ordinary, 86400.0)));
    const UnitPtr fromDayOne(new VnUnit({{1, &day}}, {{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}},
                                        VnUnit::Point, 86400.0, 172800.0));
    EXPECT_EQ(Units::Inline(fromDayOne), QStringLiteral("2@d"));
    const UnitPtr fromEpoch(new VnUnit({{1, &day}}, {{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}},
                                       VnUnit::Point, 86400.0, 0.0));
    EXPECT_EQ(Units::Inline(fromEpoch), QStringLiteral("@d"));
}

TEST(UnitTokens, TermScaleMultipliesTheNamedUnitsScales)
{
    Units u;
    const UnitPtr speed = *UnitPtr(u.kilometre.OwnUnit()) / *UnitPtr(u.hour.OwnUnit());
    EXPECT_DOUBLE_EQ(VnUnit::TermScale(speed->UnitTerms()), 1000.0 / 3600.0);
    EXPECT_EQ(VnUnit::TermScale({}), 1.0);
    // A named unit not yet defined has no scale.
    VnNamedUnit pending(&u.root, 0);
    EXPECT_FALSE(pending.IsDefined());
    EXPECT_TRUE(VnReal::IsEmpty(VnUnit::TermScale({{1, &pending}})));
    EXPECT_EQ(pending.TypeName(), QStringLiteral("unit"));
}
