#include "objects/VnLabelFilter.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"

bool VnLabelFilter::Accepts(const VnNamedObject* object) const
{
    if (!object || object->Kind() != VnNamedObject::LabelKind)
        return false;
    if (!mDocument)
        return true;
    const VnModel* model = object->Model();
    return model && !model->DocumentationMap().LabelText(object).isEmpty();
}
