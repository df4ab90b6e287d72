#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "units/VnBaseUnit.h"

#include <cstdint>
#include <vector>

class QString;
class VnLocaleInfo;
class VnModel;
class VnNamedUnit;
class VnNumberFormat;
class VnTokenlist;
class VnTokenRef;

// A unit-of-measure expression, shared and immutable once built: a kind byte (0 an ordinary
// unit, any other value a point unit such as a date), a flag byte (1: the unit came from an
// explicit type), a scale factor and an offset, the base-unit terms (power and base unit,
// sorted by identifier, no zero powers; none for a dimensionless unit) and the terms the unit
// was written with (power and named unit). A number n in the unit is n × scale + offset in
// base units. Derived units are new ones (the unit itself where nothing changes); units are
// held through VnConstPtr<VnUnit>.
class VnUnit : public VnShared
{
public:
    enum Kind : uint8_t {
        Ordinary = 0,
        Point = 1,
    };
    // Flag byte: the unit was marked by a type cast as coming from an explicit type.
    static constexpr uint8_t ExplicitTypeFlag = 1;

    struct BaseTerm
    {
        int32_t Power;
        VnConstPtr<VnBaseUnit> Base;
    };
    struct WrittenTerm
    {
        int32_t Power;
        const VnNamedUnit* Unit;
    };
    using BaseTerms = std::vector<BaseTerm>;
    using WrittenTerms = std::vector<WrittenTerm>;

    // Rebuilds the model units of a unit for another model: each base unit with a
    // non-negative identifier and each written named unit is replaced by its counterpart.
    class Substitution
    {
    public:
        virtual ~Substitution();
        // The counterpart of a model base unit; null keeps the base unit.
        virtual const VnBaseUnit* BaseUnit(const VnBaseUnit& base) const = 0;
        // The counterpart of a named unit; the default keeps it.
        virtual const VnNamedUnit* NamedUnit(const VnNamedUnit* unit) const;
    };

    // The terms are brought into canonical form: base units sorted by identifier, equal ones
    // merged, zero powers dropped; written terms merged per named unit in written order.
    VnUnit(WrittenTerms writtenTerms, BaseTerms baseTerms, uint8_t kind, double scale, double offset = 0.0,
           uint8_t flags = 0);
    explicit VnUnit(BaseTerms baseTerms, double scale = 1.0, double offset = 0.0, uint8_t kind = Ordinary,
                    uint8_t flags = 0);
    ~VnUnit() override;

    uint8_t Kind() const { return mKind; }
    uint8_t Flags() const { return mFlags; }
    double Scale() const { return mScale; }
    double Offset() const { return mOffset; }
    const BaseTerms& Terms() const { return mTerms; }
    const WrittenTerms& UnitTerms() const { return mWrittenTerms; }
    bool IsPointUnit() const { return mKind != Ordinary; }
    bool HasBaseUnits() const { return !mTerms.empty(); }

    // The shared neutral unit (scale 1) and zero unit (scale 0); permanent, no base units.
    static const VnUnit* One();
    static const VnUnit* Zero();

    // Neutral: scale 1, offset 0, no flags, no base units.
    static bool IsOne(const VnUnit& u);
    // Scale 1, offset 0 and no base units (kind and flags not looked at).
    static bool IsPureNumber(const VnUnit& u);
    // The kind byte is kind and the unit is exactly the base unit identifier to the power 1.
    static bool IsBaseUnitOfKind(const VnUnit& u, int32_t identifier, int kind);
    // The same kind and the same base units with the same powers; scale and offset not compared.
    static bool HasSameBase(const VnUnit& u, const VnUnit& v);
    // A point unit that is exactly the second or the month, or an ordinary unit that is
    // exactly the second or one base unit marked as a time unit.
    static bool IsCalendarUnit(const VnUnit& u);
    // Some base-unit term refers to a unit defined in the model (non-negative identifier).
    static bool HasModelTerm(const VnUnit& u);

    // Equal scale and offset (two NaNs equal when their top 16 bits agree), kind, flags and
    // both term lists; ignoreFlags leaves the flag byte out.
    static bool IsEqual(const VnUnit& a, const VnUnit& b, bool ignoreFlags = false);
    bool operator==(const VnUnit& other) const { return IsEqual(*this, other); }
    bool operator!=(const VnUnit& other) const { return !IsEqual(*this, other); }
    // Strict order by kind, flags, scale, offset and terms, consistent with operator==; NaNs
    // order after every number, among themselves by their top 16 bits.
    bool operator<(const VnUnit& other) const;

    // Product and quotient: ordinary units with offset 0 and no flags, powers merged. An
    // empty scale makes the product's scale empty; an empty divisor scale counts as 0 unless
    // the dividend's scale is a NaN.
    VnConstPtr<VnUnit> operator*(const VnUnit& other) const;
    VnConstPtr<VnUnit> operator/(const VnUnit& other) const;
    // The integer power: scale to the power k, every term's power times k.
    static VnConstPtr<VnUnit> Power(const VnUnit& u, int32_t k);
    // The square root: scale √s, every base-unit power halved (odd powers are truncated
    // toward zero).
    static VnConstPtr<VnUnit> Sqrt(const VnUnit& u);
    // Sqrt of the unit a handle holds (not null), as a new counted handle.
    static VnConstPtr<VnUnit> SqrtOf(const VnConstPtr<VnUnit>& u);

    // The unit of a difference of two points: the same scale and terms, offset 0, kind 0,
    // no flags.
    static VnConstPtr<VnUnit> IntervalUnit(const VnUnit& u);
    // The terms of u with scale s, offset 0, kind 0, marked as from an explicit type.
    static VnConstPtr<VnUnit> WithScale(const VnUnit& u, double s);
    // The terms rebuilt through the substitution, the scale recomputed from the written
    // terms, kind and flags kept.
    static VnConstPtr<VnUnit> Substituted(const VnUnit& u, const Substitution& substitution);
    // Option 0: u itself when its scale equals the scale of its written terms, else the
    // unit re-expressed from them (that scale, offset 0, kind and flags kept).
    static VnConstPtr<VnUnit> Normalized(const VnUnit& u, int option = 0);
    // The product of the written terms' named-unit scales to their powers: 1.0 for none,
    // the empty real when a factor is not a number.
    static double TermScale(const WrittenTerms& terms);
    // The unit with the scale of its written terms (TermScale), offset 0 and kind 0, the terms
    // kept; u itself when its scale already is that (two NaNs alike when their upper 16 bits
    // agree). A step is counted in the plain form of its unit.
    static VnConstPtr<VnUnit> PlainForm(const VnUnit& u);

    // The first base-unit term that is a currency: its base unit and power; false (outs
    // untouched) when there is none.
    static bool CurrencyTerm(const VnUnit& u, const VnBaseUnit** base, int32_t* power);
    // v and u have the same number of base-unit terms and agree term by term except for
    // exactly one, in which both are currencies with different codes and the same power:
    // true with v's code, u's code and that power.
    static bool CurrencyDifference(const VnUnit& v, const VnUnit& u, const char** vCode, const char** uCode,
                                   int32_t* power);
    // u with the currency base unit from replaced by to (u itself when the two are the same).
    static VnConstPtr<VnUnit> WithCurrency(const VnUnit& u, const VnBaseUnit& from, const VnBaseUnit& to);

    // The model that owns u: the model of its first base unit that names one (the shared
    // predefined time bases name none); null when there is none.
    static VnModel* OwningModel(const VnUnit& u);

    // Display text of a value given in base units. With the format's special form (flag
    // UseSpec) and one base term: a second or month point unit gives the date, the second
    // the duration, a currency of power 1 the amount with its code. Otherwise the number in
    // this unit ((value - offset) / scale); a unit without written terms writes the value
    // itself. Specials give their texts.
    QString ValueText(double value, const VnLocaleInfo& locale, const VnNumberFormat& format) const;
    // The unit as tokens, the first carrying ref: a unit without base or written terms writes
    // its scale as a number (for a point unit its offset and the point operator). Units with
    // terms are written through their named units.
    void WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const;

private:
    void Canonicalize();
    // WriteTokens of a unit written with named units: the number of this unit in them (left
    // out when it is 1), "@" for a point unit, the numerator factors and "/" with each
    // denominator factor, powers other than 1 as "^" and the power.
    void WriteTermTokens(VnTokenlist& tokens, const VnTokenRef& ref) const;

    uint8_t mKind;
    uint8_t mFlags;
    double mScale;
    double mOffset;
    BaseTerms mTerms;
    WrittenTerms mWrittenTerms;
};
