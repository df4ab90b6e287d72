#include "tokens/VnToken.h"

VnToken::RToken* VnToken::RToken::MakePendingText(const QString& text, const VnLocaleInfo* locale)
{
    auto* record = new RToken(text, PendingTextKind);
    record->mPayload.configuration = locale;
    return record;
}

VnToken::RToken* VnToken::RToken::MakeFormattedNumber(const QString& text, VnNamedObject* object)
{
    auto* record = new RToken(text, RealKind, VerbatimFlag);
    record->mPayload.object = object;
    return record;
}
