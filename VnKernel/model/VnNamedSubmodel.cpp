#include "model/VnNamedSubmodel.h"

#include "model/VnModel.h"
#include "objects/VnNamedObjectCommands.h"
#include "tokens/VnTokens.h"
#include "undo/VnDoTransaction.h"

#include <QCoreApplication>

VnNamedSubmodel::SubmodelDefinition::SubmodelDefinition(VnNamedSubmodel* owner) : VnDefinition(owner) {}

VnNamedSubmodel::SubmodelDefinition::~SubmodelDefinition()
{
    Unregister();
}

void VnNamedSubmodel::SubmodelDefinition::WriteTokens(VnTokenlist&) const {}

void VnNamedSubmodel::SubmodelDefinition::ClearSources() {}

bool VnNamedSubmodel::ConsolidateVisitor::Visit(VnNamedObjectSink* sink)
{
    const auto* term = dynamic_cast<VnTokens::RTokens::Term*>(sink);
    if (!term)
        return false;
    VnNamedObject* owner = term->Owner();
    if (owner && owner->Kind() == VariableKind && owner->Model())
        owner->Model()->Totals().MarkForRecomputation(owner);
    return false;
}

VnNamedSubmodel::VnNamedSubmodel(VnModel* model, VnNamedObject* parent, uint32_t flags, int32_t builtInNumber)
    : VnNamedObject(model, flags, builtInNumber, model ? model->RegisterObjectId() : 0), mDefinition(this)
{
    mDefinition.RegisterWithGraphs();
    InitParent(parent);
    // Linked by kind, entered in the table of built-in objects and under the parent.
    WhenCreated();
    if (model && HasFlag(ScenarioSubmodel)) {
        SetFlag(ScenarioCopy, false);
        model->ArchivedModels().AddScenario(this);
    }
}

VnNamedSubmodel::~VnNamedSubmodel()
{
    // Also forgets a scenario root, and its selection.
    WhenDestroyed();
}

QString VnNamedSubmodel::Tag() const
{
    return QStringLiteral("VnNamedSubmodel");
}

QString VnNamedSubmodel::NameTemplate() const
{
    return QCoreApplication::translate("VnNamedSubmodel", "submodel %1", "VnNamedSubmodel name template");
}

QString VnNamedSubmodel::Text(const VnLocaleInfo*, uint32_t, uint32_t) const
{
    return QString();
}

VnNamedObject* VnNamedSubmodel::Clone(VnNamedObject* parent)
{
    VnModel* model = Model();
    if (!model)
        return nullptr;
    VnNamedSubmodel* clone = model->CreateNamedSubmodel(parent, Flags() & 0x3C0u);
    clone->SetNameList(Names(), 0);
    return clone;
}

VnNamedSubmodel* VnNamedSubmodel::ScenarioCopyUnder(VnNamedObject* parent)
{
    VnModel* model = Model();
    if (!model)
        return nullptr;
    const uint32_t flags = (Flags() & uint32_t(Mutable | ChildOfComponent)) | ScenarioCopy;
    VnNamedSubmodel* copy = model->CreateNamedSubmodel(parent, flags);
    VnDoTransaction::CurrentOrOwn transaction(model);
    SetParTypeAndNumberCommand parameter(copy, ParType(), Number());
    transaction.DoOrThrow(parameter);
    copy->SetNameList(Names(), 0);
    SetCreationTimeCommand created(copy, Created());
    transaction.DoOrThrow(created);
    SetModificationTimeCommand modified(copy, Modified());
    transaction.DoOrThrow(modified);
    SetCreatorCommand creator(copy, Creator());
    transaction.DoOrThrow(creator);
    SetModificatorCommand modificator(copy, Modificator());
    transaction.DoOrThrow(modificator);
    return copy;
}

void VnNamedSubmodel::SetListPosition(int32_t position)
{
    if (position == mDefinition.ListPosition())
        return;
    mDefinition.SetState(mDefinition.State() | DefinitionChanged);
    mDefinition.SetListPosition(position);
    ConsolidateVisitor visitor;
    VisitSinks(visitor);
}

bool VnNamedSubmodel::CheckScenario(QString* reason) const
{
    const VnModel* model = Model();
    if (model && model->ArchivedModels().HasScenario(this))
        return true;
    if (reason)
        *reason = QCoreApplication::translate("VnNamedSubmodel", "No such scenario.");
    return false;
}

void VnNamedSubmodel::SelectScenario()
{
    if (VnModel* model = Model())
        model->ArchivedModels().SelectScenario(this);
}
