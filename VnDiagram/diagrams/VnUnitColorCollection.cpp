#include "diagrams/VnUnitColorCollection.h"

QString VnUnitColorCollection::Tag() const
{
    return QStringLiteral("ContentsColors");
}

bool VnUnitColorCollection::HasChildren() const
{
    return false;
}

bool VnUnitColorCollection::HasContents() const
{
    return false;
}

void VnUnitColorCollection::EndElement(VnDeserializeContext&)
{
    mBeingRead = false;
}
