#pragma once

#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include <QString>

#include <cstdint>

// The text kind against the other kinds: a text converts to another kind as that kind's empty
// value when it is blank (empty after trimming) and as its error value otherwise.
struct VnTextKind
{
    static bool IsBlank(const QString& text);

    static VnReal ToReal(const QString& text);
    static VnInteger ToInteger(const QString& text);
    static VnLogical ToLogical(const QString& text);
    static VnEnumeration ToEnumeration(const QString& text);
    static VnError ToError(const QString& text);

    // The text of a special code when no type is at hand: "" for empty, "?" for any other code.
    static QString TypelessText(int32_t code);
};
