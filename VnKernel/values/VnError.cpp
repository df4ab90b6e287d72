#include "values/VnError.h"

#include <QString>

namespace {

const char* const errorLiterals[VnError::CodeCount] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?",
                                                       "#NUM!",  "#N/A",    "#UNIT!",  "#DIM!"};

}  // namespace

QString VnError::Text(VnError code)
{
    if (code.code >= 0 && code.code < CodeCount)
        return QLatin1String(errorLiterals[code.code]);
    if (code.IsError())
        return QStringLiteral("#N/A");
    return code.IsEmpty() ? QString() : QStringLiteral("?");
}

VnError VnError::FromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Empty;
    for (int32_t code = 0; code < CodeCount; ++code) {
        if (trimmed == QLatin1String(errorLiterals[code]))
            return code;
    }
    return Error;
}
