#pragma once

#include "base/VnShared.h"

#include <cstdint>

class VnModel;

// A base unit of measure: the identity that the terms of a unit expression raise to powers.
// Predefined base units have negative identifiers (second −7, month −2, the further time
// base −8); units defined in a model have non-negative ones. A currency carries its code
// (up to three ASCII letters, zero-terminated; empty for every other base unit).
// Immutable once built.
class VnBaseUnit : public VnShared
{
public:
    enum Identifier : int32_t {
        MonthId = -2,
        SecondId = -7,
        // The further time base that type compilers accept as a time span beside the second.
        TimeSpanId = -8,
    };

    // model: the model whose named unit defines this base unit (null for predefined ones);
    // it converts the currency when the base unit is one. A code longer than three
    // characters is cut to three.
    explicit VnBaseUnit(int32_t identifier, const char* currencyCode = "", bool isTimeUnit = false,
                        VnModel* model = nullptr);
    ~VnBaseUnit() override;

    int32_t Identifier() const { return mIdentifier; }
    const char* CurrencyCode() const { return mCurrencyCode; }
    bool IsCurrency() const { return mCurrencyCode[0] != 0; }
    // The definition is marked as measuring time.
    bool IsTimeUnit() const { return mIsTimeUnit; }
    VnModel* Model() const { return mModel; }

    // The same base unit: currencies by their code, other base units by identifier.
    static bool IsSame(const VnBaseUnit& a, const VnBaseUnit& b);
    // Strict order consistent with IsSame: other base units by identifier, then currencies
    // by code.
    static bool IsLess(const VnBaseUnit& a, const VnBaseUnit& b);

    // The predefined time bases, process-wide and permanent.
    static const VnBaseUnit* Second();
    static const VnBaseUnit* Month();
    static const VnBaseUnit* TimeSpan();

private:
    int32_t mIdentifier;
    char mCurrencyCode[4] = {0, 0, 0, 0};
    bool mIsTimeUnit;
    VnModel* mModel;
};
