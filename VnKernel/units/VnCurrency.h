#pragma once

#include "values/VnReal.h"

#include <cstdint>

class VnModel;

// Currencies of units of measure.
class VnCurrency
{
public:
    // The amount converted from the source into the target currency at the model's exchange
    // rates (rates per currency, or per currency and period at the current period), for a
    // currency term of the given power (1 an amount, −1 an amount per currency unit). Codes
    // are zero-terminated. Never throws: a conversion that cannot be made gives the error
    // real and is recorded on the model. Equal codes give the amount without any lookup.
    static VnReal Convert(VnReal amount, VnModel* model, const char* sourceCode, const char* targetCode,
                          int32_t power);
};
