#include "gallery/VnGallery.h"

QString VnGallery::Tag() const
{
    return QStringLiteral("VnGallery");
}

bool VnGallery::HasChildren() const
{
    return false;
}

bool VnGallery::HasContents() const
{
    return false;
}
