#include "tokens/VnDefinition.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"

#include <utility>

VnDefinition::VnDefinition(VnNamedObject* owner) : mOwner(owner) {}

VnDefinition::~VnDefinition()
{
    for (VnDefinition* source : std::as_const(mSources))
        source->mDependants.remove(this);
    for (VnDefinition* dependant : std::as_const(mDependants))
        dependant->mSources.remove(this);
}

void VnDefinition::RegisterWithGraphs()
{
    if (VnModel* model = mOwner->Model())
        model->AddToCompileGraph(this);
}

void VnDefinition::Unregister()
{
    VnModel* model = mOwner->Model();
    if (!model || model->IsClosing())
        return;
    model->RemoveFromCompileGraph(this);
}

bool VnDefinition::IsInCompileGraph() const
{
    const VnModel* model = mOwner->Model();
    return model && model->CompileGraphContains(this);
}
