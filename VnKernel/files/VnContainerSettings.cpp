#include "files/VnContainerSettings.h"

QSet<QString> VnContainerSettings::RecipientIdentifiers() const
{
    QSet<QString> identifiers;
    for (const VnClContextPtr& recipient : recipients)
        identifiers.insert(recipient->Identifier());
    return identifiers;
}

bool VnContainerSettings::operator==(const VnContainerSettings& other) const
{
    return type == other.type && password == other.password && recipients == other.recipients &&
           signingKey == other.signingKey && signer == other.signer &&
           unknownRecipients.Certificates() == other.unknownRecipients.Certificates() && flagA == other.flagA &&
           limitedAccess == other.limitedAccess && includeSystemKey == other.includeSystemKey;
}
