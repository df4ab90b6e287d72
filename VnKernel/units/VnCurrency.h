#pragma once

#include "values/VnReal.h"

#include <QString>

#include <cstdint>
#include <map>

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

    // The process-wide currency table: each currency code the system's locale data knows, with
    // the name of a locale of a country that uses it ("de_DE"), ordered by code. Built once.
    using Table = std::map<QString, QString>;
    static const Table& Currencies();
    // The cursor at the first entry whose code does not order before the code; the code is in
    // the table when the cursor is not at the table's end and its code equals the text.
    static Table::const_iterator Lookup(const QString& code);
};
