#pragma once

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnRealType.h"
#include "types/VnSubsetType.h"
#include "types/VnType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"
#include "values/VnReal.h"
#include "values/VnValue.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

// What the type tests share: shorthands of special codes and reals, position modes, units,
// locales and small objects.
namespace {

constexpr int32_t kEmpty = VnCode32::Empty;
constexpr int32_t kError = VnCode32::Error;
constexpr int32_t kPlus = VnCode32::PlusInfinity;
constexpr int32_t kMinus = VnCode32::MinusInfinity;
constexpr int32_t kPlusInfinity = VnCode32::PlusInfinity;
constexpr int32_t E = VnCode32::Empty;
const double kInf = std::numeric_limits<double>::infinity();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const double kEmptyReal = VnReal::Empty();
const double kErrorReal = VnReal::Error();
const VnReal RE = VnReal::Empty();
const VnReal RM = VnReal::MinusInfinity();
const VnReal RP = VnReal::PlusInfinity();
const VnReal RX = VnReal::Error();
constexpr int F = VnType::Fixpoints;
constexpr int I = VnType::Intervals;
// A cell without an object.
constexpr int kAbsent = -1;

// A position mode: inner mode, mode below and mode above the points.
constexpr int Mode(int inner, int below = 0, int above = 0)
{
    return inner | below << 4 | above << 6;
}

// The top object of a test model.
class RootObject : public VnNamedObject
{
public:
    explicit RootObject(VnModel* model) : VnNamedObject(model, 0, -1, 0) {}
    int Kind() const override { return SubmodelKind; }
};

// A named type without a model.
class NamedType : public VnNamedObject
{
public:
    int Kind() const override { return TypeKind; }
};

// A unit without base units, and one of a base unit.
inline VnConstPtr<VnUnit> Plain(double scale)
{
    return new VnUnit(VnUnit::BaseTerms{}, scale);
}

inline VnConstPtr<VnUnit> Of(const VnBaseUnit* base, uint8_t kind, double scale = 1.0)
{
    return new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}, scale, 0.0, kind);
}

inline VnPtr<VnType> Ints(int lower, int upper, int step = 1, int mode = VnType::Fixpoints)
{
    return new VnIntegerType(lower, upper, step, mode);
}

// A real type without unit from its first point, step size and point count.
inline VnPtr<VnType> Reals(double lower, double step, int count, int mode = VnType::Fixpoints)
{
    const VnConstPtr<VnUnit> stepUnit = Plain(step);
    return new VnRealType(VnUnit::One(), lower, stepUnit.get(), count, mode);
}

// An unbounded real type in the unit base^1 of a kind (ordinary or point).
inline VnPtr<VnType> RealsIn(const VnBaseUnit* base, uint8_t kind)
{
    const VnConstPtr<VnUnit> unit(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}, 1.0, 0.0, kind));
    return new VnRealType(unit.get(), VnReal::MinusInfinity(), VnUnit::Zero(), VnInteger(kPlusInfinity),
                          VnType::Fixpoints);
}

inline VnValue Integer(int32_t code)
{
    return VnIntegerType::CreateValue(VnIntegerType::Instance(), code);
}

// The 32-bit code a scalar holds, read from its storage.
inline int32_t Code(const VnValue& value)
{
    return *static_cast<const int32_t*>(VnValue::ElementStorage(value));
}

inline int32_t EnumerationCodeOf(const VnValue& value)
{
    return value->ToEnumeration().code;
}

// A point in time of a calendar day.
inline double Date(int year, int month, int day)
{
    return VnCalendarMath::MakeTime(QDate(year, month, day));
}

inline const VnLocaleInfo& English()
{
    static const VnLocaleInfo english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    return english;
}

inline const VnLocaleInfo& German()
{
    static const VnLocaleInfo german(QLocale(QLocale::German, QLocale::Germany));
    return german;
}

// A list of five elements without owner.
inline const VnType* FiveElements()
{
    static const VnPtr<VnElementListType> list(new VnElementListType(5, nullptr));
    return list.get();
}

// The message of the system exception the call raises; empty when it raises none.
inline QString RaisedText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const VnSystemException& e) {
        return e.Message();
    }
    return QString();
}

// The start of the message of the internal error of an operation that is never called.
inline QString NeverCalledMessage(const QString& operation)
{
    return QStringLiteral("System error %1 occured on line ").arg(Vn::Kernel::NeverCalledText(operation));
}

// The named objects a type reports to a visitor.
inline std::vector<VnNamedObject*> Reported(const VnType& type)
{
    std::vector<VnNamedObject*> objects;
    type.VisitNamedObjects([&objects](VnNamedObject* object) { objects.push_back(object); });
    return objects;
}

}  // namespace
