#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "objects/VnNameForms.h"
#include "types/VnListType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"

namespace {

// The type an object stands in: a list element's list, a named type's compiled type; null for
// every other object and before the type is known.
const VnType* TypeOfObject(const VnNamedObject* object)
{
    switch (object->Kind()) {
    case VnNamedObject::ElementKind: {
        const auto* element = dynamic_cast<const VnNamedElement*>(object);
        return element ? element->List() : nullptr;
    }
    case VnNamedObject::TypeKind: {
        const auto* type = dynamic_cast<const VnNamedType*>(object);
        return type ? type->CompiledType() : nullptr;
    }
    default:
        return nullptr;
    }
}

}  // namespace

QSet<VnNamedObject*> VnSymbolTable::CollectByForms(const VnNameForms& forms, const VnType& listType) const
{
    QSet<VnNamedObject*> objects;
    const VnPtr<VnType> baseList = listType.BaseType();
    if (!baseList)
        return objects;
    for (int form = 0; form < VnNameForms::FormCount; ++form) {
        const QString& text = forms.Form(form);
        if (text.isEmpty())
            continue;
        VisitEntriesNamed(text, [&](const IndexEntry& entry) {
            VnNamedObject* object = entry.object;
            if (object->IsMarkedForDeletion() || objects.contains(object))
                return;
            const VnType* type = TypeOfObject(object);
            if (type && type->BaseType() == baseList)
                objects.insert(object);
        });
    }
    return objects;
}
