#include "VnNamedObject.h"

void VnNamedObject::NumberedParameters(QVector<VnNamedObject*>& in, QVector<VnNamedObject*>& out) const
{
    for (VnNamedObject* child : Children()) {
        if (child->ParType() == 1 && child->Number() != 0)
            in.append(child);
        else if (child->ParType() == 2 && child->Number() == 255)
            out.append(child);
        if (child->Kind() != ComponentKind)
            child->NumberedParameters(in, out);
    }
}
