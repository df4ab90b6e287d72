#include "VnNamedObject.h"

#include "model/VnNamedVariable.h"
#include "tokens/VnDefinition.h"

// Services of named objects for the model and its user interfaces.

namespace {

// Collects the user variables a definition names.
class UserVariableCollector : public VnDefinition::Walker
{
public:
    explicit UserVariableCollector(QSet<VnNamedObject*>& variables) : mVariables(variables) {}
    void Visit(VnNamedObject* object) override
    {
        if (object && object->Kind() == VnNamedObject::VariableKind && object->IsUserObject()
            && !object->HasFlag(VnNamedObject::ScenarioCopy))
            mVariables.insert(object);
    }

private:
    QSet<VnNamedObject*>& mVariables;
};

}  // namespace

void VnNamedObject::SetFilterMarkOfChildren(uint8_t mark)
{
    mFilterMark = mark;
    for (VnNamedObject* child : Children())
        child->mFilterMark = mark;
}

void VnNamedObject::VisitTree(VnNamedObject* object, const std::function<void(VnNamedObject*)>& visit)
{
    visit(object);
    for (VnNamedObject* child : object->Children())
        VisitTree(child, visit);
}

void VnNamedObject::ReferencedVariables(QSet<VnNamedObject*>& variables) const
{
    variables.clear();
    const auto* variable = dynamic_cast<const VnNamedVariable*>(this);
    const VnDefinition* definition = variable ? variable->VariableDefinition() : nullptr;
    if (!definition)
        return;
    UserVariableCollector collector(variables);
    definition->WalkReferencedObjects(collector);
}

bool VnNamedObject::HasReferencedVariables() const
{
    QSet<VnNamedObject*> variables;
    ReferencedVariables(variables);
    return !variables.isEmpty();
}
