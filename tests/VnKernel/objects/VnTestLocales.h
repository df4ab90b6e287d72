#pragma once

#include "VnNamedObject.h"
#include "formats/VnLocaleId.h"

#include <QLatin1String>
#include <QString>

// The locales of the object tests, as the process-wide registry holds them.
inline const VnLocaleInfo* Locale(const char* name)
{
    return VnNamedObject::LocaleByName(QLatin1String(name));
}

inline const VnLocaleInfo* English()
{
    return VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
}

// The locale of names that belong to no language.
inline const VnLocaleInfo* Neutral()
{
    return nullptr;
}

inline VnLocaleId Id(const char* language, const char* region = "")
{
    return VnLocaleId(QLatin1String(language), QLatin1String(region));
}
