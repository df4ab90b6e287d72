#include "document/VnExternalDocuments.h"

QString VnExternalDocuments::Tag() const
{
    return QStringLiteral("ExtDoc");
}

bool VnExternalDocuments::HasChildren() const
{
    return false;
}

bool VnExternalDocuments::HasContents() const
{
    return false;
}
