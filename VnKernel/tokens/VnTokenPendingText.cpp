#include "tokens/VnToken.h"

VnToken::RToken* VnToken::RToken::MakePendingText(const QString& text, const VnLocaleInfo* locale)
{
    auto* record = new RToken(text, PendingTextKind);
    record->mPayload.configuration = locale;
    return record;
}
