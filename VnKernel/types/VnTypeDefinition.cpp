#include "types/VnTypeDefinition.h"

#include "VnNamedObject.h"
#include "base/VnApplicationHooks.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnTokenlist.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"
#include "types/VnNamedType.h"
#include "types/VnType.h"
#include "types/VnTypeDefinitionCommands.h"
#include "types/VnTypeMap.h"
#include "undo/VnUndoManager.h"

#include <QCoreApplication>

#include <utility>

namespace {

const VnNamedType* gCompilingList = nullptr;

// A flag of a scenario copy that is cleared once the copy's definition has been compiled.
constexpr uint32_t ScenarioCopyCompileFlag = 0x10;

bool RecordsUndo(const VnModel* model)
{
    return model && model->UndoManager() && model->UndoManager()->IsEnabled();
}

QString TypeDefinitionText(const char* text)
{
    return QCoreApplication::translate("VnTypeDefinition", text);
}

// The name the definition's messages show.
QString OwnerName(const VnNamedObject* owner)
{
    return owner->NameSeenFrom(owner->Parent());
}

}  // namespace

VnTypeDefinition::VnTypeDefinition(VnNamedType* owner)
    : VnDefinition(owner), mTokens(std::make_unique<VnTokens::RTokens>(this))
{
    RegisterWithGraphs();
    if (VnModel* model = owner->Model())
        model->RegisterTypeClient(this, nullptr);
}

VnTypeDefinition::~VnTypeDefinition()
{
    Unregister();
    VnModel* model = Owner()->Model();
    if (model && !model->IsClosing())
        model->UnregisterTypeClient(this, nullptr);
}

VnNamedType* VnTypeDefinition::OwnerType() const
{
    return static_cast<VnNamedType*>(Owner());
}

const VnNamedType* VnTypeDefinition::CompilingList()
{
    return gCompilingList;
}

void VnTypeDefinition::SetCompilingList(const VnNamedType* type)
{
    gCompilingList = type;
}

const VnListType* VnTypeDefinition::BasicList(const VnType* type)
{
    if (!type || type->Kind() != VnType::ListKind)
        return nullptr;
    if (type->IsList())
        return type->CastToList();
    if (type->IsRange())
        return type->CastToListSubrange()->List();
    if (type->IsSubset()) {
        const VnPtr<VnType> superset = type->Superset();
        return superset.get() != type ? BasicList(superset.get()) : nullptr;
    }
    return nullptr;
}

// ---- Tokens

void VnTypeDefinition::ResetTokens()
{
    mTokens = std::make_unique<VnTokens::RTokens>(this);
}

bool VnTypeDefinition::HasTokens() const
{
    for (const VnTokenRef& item : mTokens->Items()) {
        if (item.Kind() != VnToken::RToken::EndKind)
            return true;
    }
    return false;
}

bool VnTypeDefinition::HasUnparsedText() const
{
    if (mTokens->Items().isEmpty())
        return false;
    const int kind = mTokens->Items().constFirst().Kind();
    return kind == VnToken::RToken::PendingTextKind || kind == VnToken::RToken::StoredTokensKind;
}

void VnTypeDefinition::WriteTokens(VnTokenlist& tokens) const
{
    for (const VnTokenRef& item : mTokens->Items()) {
        if (item.Kind() != VnToken::RToken::EndKind)
            tokens.AppendPlain(item);
    }
}

void VnTypeDefinition::WriteText(VnTokenlist& tokens) const
{
    if (HasTokens())
        WriteTokens(tokens);
    else if (mCompiledType)
        mCompiledType->GetTypeTokens(tokens);
}

const VnLocaleInfo* VnTypeDefinition::TextLocale() const
{
    if (mTokens->Items().isEmpty() || mTokens->Items().constFirst().Kind() != VnToken::RToken::PendingTextKind)
        return nullptr;
    return mTokens->Items().constFirst().Record().Configuration();
}

QString VnTypeDefinition::Text() const
{
    // Unparsed text is kept as it was given.
    if (HasUnparsedText())
        return mTokens->Items().constFirst().Record().Text();
    VnTokenlist tokens(Owner());
    WriteText(tokens);
    return tokens.Text();
}

void VnTypeDefinition::SetTextInLocale(QString text, const VnLocaleInfo* locale)
{
    ClearErrors();
    ResetTokens();
    VnDefinition::ClearSources();
    mTokens->AppendPlain(VnTokenRef(0, VnToken::RToken::MakePendingText(text, locale)));
    mTokens->Finish();
}

void VnTypeDefinition::SetStoredText(const QString& text)
{
    ClearErrors();
    ResetTokens();
    VnDefinition::ClearSources();
    mTokens->AppendPlain(VnTokenRef(0, new VnToken::RToken(text, VnToken::RToken::StoredTokensKind)));
    mTokens->Finish();
}

void VnTypeDefinition::SetTokens(std::unique_ptr<VnTokenlist> tokens)
{
    if (!tokens)
        tokens = std::make_unique<VnTokenlist>(Owner());
    ClearErrors();
    // Names of objects that are gone (waiting for their destruction) become destroyed names.
    auto replacement = std::make_unique<VnTokens::RTokens>(this, tokens->Locale());
    replacement->ReplaceKeepingDestroyedNames(*tokens);
    mTokens = std::move(replacement);
    SetState(State() | TokensSetBit);

    // Leading partition keywords: none, fixpoints (8) or another partition.
    int partition = 0;
    int i = 0;
    const QVector<VnTokenRef>& sequence = mTokens->Items();
    for (; i < sequence.size(); ++i) {
        const VnTokenRef& item = sequence[i];
        if (item.IsKeyword(VnReservedWords::Intervals)) {
            partition = VnType::Intervals;
        } else if (item.IsKeyword(VnReservedWords::Fixpoints)) {
            partition = VnType::Fixpoints;
        } else if (item.IsKeyword(VnReservedWords::Stages)) {
            partition = VnType::Stages;
        } else if (item.IsKeyword(VnReservedWords::Locked)) {
            partition = VnType::LockedStages;
            if (i + 1 < sequence.size() && sequence[i + 1].IsKeyword(VnReservedWords::Stages))
                ++i;
        } else {
            break;
        }
    }
    if (i < sequence.size()) {
        const VnTokenRef& next = sequence[i];
        const bool unpartitioned = partition == 0 || partition == VnType::Fixpoints;
        if (unpartitioned && (next.IsKeyword(VnReservedWords::OpenBracket) || next.IsKeyword(VnReservedWords::ObjectList))) {
            // A list written out in brackets keeps terms only on the objects below the owner.
            if (next.IsKeyword(VnReservedWords::OpenBracket)) {
                for (const VnTokenRef& item : sequence) {
                    VnNamedObject* object = item.Kind() == VnToken::RToken::NameKind ? item.Record().Object() : nullptr;
                    if (object && !Vn::Kernel::IsAncestorOf(Owner(), object))
                        mTokens->DropTerm(object);
                }
            }
            CompileObjectList(*mTokens, false);
            return;
        }
        if (next.IsKeyword(VnReservedWords::Subset)) {
            if (mCompiledType && (State() & BuiltInListBit)) {
                mCompiledType->DeleteElements();
                SetState(State() | TypeChangedBit);
            }
            if (VnModel* model = Owner()->Model()) {
                for (VnNamedObject* child : Owner()->Children()) {
                    if (child->Kind() == VnNamedObject::TypeKind)
                        model->AddPendingChange(child);
                }
            }
            SetState(State() | TypeChangedBit);
        }
    }
    SetSources(*mTokens);
}

void VnTypeDefinition::ClearSources()
{
    VnDefinition::ClearSources();
    VnModel* model = Owner()->Model();
    if (model && model->IsClosing()) {
        ResetTokens();
        VnDefinition::ClearSources();
        return;
    }
    if (mCompiledType && mCompiledType->IsObjectList())
        mCompiledType->DeleteElements();
    if (Owner()->HasFlag(VnNamedObject::ScenarioCopy) && !HasTokens())
        return;
    // The text survives the objects it named.
    const QString text = Text();
    ResetTokens();
    SetState(State() & ~uint32_t(DetachSuppressedBit));
    VnDefinition::ClearSources();
    mTokens->AppendPlain(VnTokenRef(0, new VnToken::RToken(text, VnToken::RToken::StoredTokensKind)));
    mTokens->Finish();
}

// ---- The compiled type

void VnTypeDefinition::SetCompiledType(VnPtr<VnType> type)
{
    ClearErrors();
    ResetTokens();
    VnDefinition::ClearSources();
    mCompiledType = std::move(type);
}

void VnTypeDefinition::ReplaceCompiledType(VnPtr<VnType> type)
{
    mCompiledType = std::move(type);
}

void VnTypeDefinition::CompileTokens()
{
    throw VnSystemException(__LINE__, __FILE__, Vn::Kernel::NeverCalledText(QStringLiteral("VnTypeDefinition::CompileTokens()")));
}

void VnTypeDefinition::CompileObjectList(const VnTokenlist&, bool)
{
    throw VnSystemException(__LINE__, __FILE__,
                            Vn::Kernel::NeverCalledText(QStringLiteral("VnTypeDefinition::CompileObjectList(VnTokenlist)")));
}

void VnTypeDefinition::NotifyHorizonDependants()
{
    // A dependant may change the set while it is told.
    const QSet<VnDefinition*> dependants = Dependants();
    for (VnDefinition* dependant : dependants) {
        if (Dependants().contains(dependant))
            dependant->HorizonChanged();
    }
}

const VnType* VnTypeDefinition::Type(void*, const QVector<int>&, const QVector<int>&)
{
    return mCompiledType.get();
}

void VnTypeDefinition::TypeReplaced(void*, const VnType* oldType, const VnType* newType, int, int)
{
    // Only a replacement of the list the compiled type is built on concerns the definition.
    if (!mCompiledType || !oldType || (mCompiledType.get() != oldType && BasicList(mCompiledType.get()) != oldType))
        return;
    if (mCompiledType->Kind() == VnType::ListKind) {
        if (oldType->Kind() != VnType::ListKind)
            return;
        if (newType && newType->Kind() == VnType::ListKind) {
            if (mCompiledType->IsList()) {
                mCompiledType = const_cast<VnType*>(newType);
            } else {
                const VnListType* basic = BasicList(newType);
                mCompiledType = mCompiledType->WithSuperset(basic ? static_cast<const VnType&>(*basic) : *newType);
            }
            return;
        }
    }
    mCompiledType = nullptr;
}

// ---- Compile

void VnTypeDefinition::Compile(unsigned)
{
    VnNamedType* owner = OwnerType();
    VnModel* model = owner->Model();
    const bool replaying = Vn::Kernel::ReplaysUndo(model);

    if (replaying && (State() & TypeChangedBit) && !HasTokens() && mCompiledType && mCompiledType->IsList() && model) {
        // The list changed under undo or redo: its users follow it without an element mapping.
        VnTypeMap map(VnConstPtr<VnType>(mCompiledType.get()), VnConstPtr<VnType>(mCompiledType.get()), nullptr,
                      nullptr, VnTypeMap::GroupingFromList, false);
        model->ReplaceType(map);
    }

    if (HasTokens()) {
        CompileTokens();
    } else if (VnModel::UserChangeFlag() && (State() & TypeChangedBit) && !(State() & DetachSuppressedBit)
               && mCompiledType && mCompiledType->Kind() == VnType::ListKind && RecordsUndo(model)) {
        VnTokenlist text(owner);
        mCompiledType->GetTypeTokens(text);
        model->AddUndoUnit(VnPtr<VnUndoUnit>(new DetachElementsCommand(owner, text.Text())));
    }

    if (State() & TypeChangedBit) {
        CheckBuiltIn();
        if (model)
            model->RecordChangedObject(owner);
        owner->NotifyStructureChanged();
    } else if ((State() & TokensSetBit) && model) {
        model->RecordChangedObject(owner);
    }

    if (owner->HasFlag(VnNamedObject::ScenarioCopy)) {
        owner->SetFlag(ScenarioCopyCompileFlag, false);
        ResetTokens();
    }

    if (mCompiledType && mCompiledType->Kind() == VnType::ListKind && !replaying && owner->Parent()
        && owner->Parent()->Kind() == VnNamedObject::TypeKind)
        RepairSubtype();

    SetState(State() & ~uint32_t(TokensSetBit | TypeChangedBit));
    owner->ExecuteQueuedCommands();
}

void VnTypeDefinition::CheckBuiltIn()
{
    VnNamedType* owner = OwnerType();
    VnModel* model = owner->Model();
    switch (owner->PredefinedId()) {
    case VnNamedType::HorizonId: {
        const int mode = mCompiledType ? mCompiledType->TypeMode() : VnType::Fixpoints;
        if (mode != VnType::Fixpoints && mode != 0) {
            mCompiledType = nullptr;
            ReportError(TypeDefinitionText("%1 cannot be stages or intervals").arg(OwnerName(owner)));
        }
        if (model)
            model->SetHorizonTypeChanged(true);
        NotifyHorizonDependants();
        break;
    }
    case VnNamedType::SamplesId:
        if (model)
            model->SensitivitySettings().SetSampleType(VnConstPtr<VnType>(mCompiledType.get()));
        break;
    case VnNamedType::RoleListId:
        if (mCompiledType && !mCompiledType->Countable()) {
            mCompiledType = nullptr;
            ReportError(TypeDefinitionText("%1 must be countable").arg(OwnerName(owner)));
        } else if (mCompiledType && mCompiledType->ElementCount() > MaxRoleCount) {
            mCompiledType = nullptr;
            ReportError(TypeDefinitionText("%1 cannot have more than %2 elements").arg(OwnerName(owner)).arg(MaxRoleCount));
        }
        if (model)
            model->NgEngine().SetRoleType(VnConstPtr<VnType>(mCompiledType.get()));
        break;
    default:
        break;
    }
}

void VnTypeDefinition::RepairSubtype()
{
    VnNamedType* owner = OwnerType();
    const VnListType* list = BasicList(mCompiledType.get());
    if (!list)
        return;
    int first = -1;
    int last = -1;
    for (int i = list->Cardinality() - 1; i >= 0; --i) {
        const VnNamedObject* element = list->ElementObjectAt(i);
        if (!element)
            return;
        if (Vn::Kernel::IsAncestorOf(owner, element)) {
            first = i;
            if (last < 0)
                last = i;
        }
    }
    if (first < 0)
        return;
    if (mCompiledType->IsRange()) {
        const VnListSubrangeType* subrange = mCompiledType->CastToListSubrange();
        if (subrange->Start() == first && subrange->Start() + subrange->Count() - 1 == last)
            return;
    }
    const VnNamedObject* bearer = list->ListOwner();
    if (bearer && bearer == static_cast<const VnNamedObject*>(gCompilingList))
        return;

    const QString text = TypeDefinitionText("Fixing subtype %1 of list %2.")
                             .arg(owner->NameSeenFrom(bearer), bearer ? OwnerName(bearer) : QStringLiteral("?"));
    const QString detail = TypeDefinitionText("This error should not occur. Please report to Kelvaron by placing a support ticket.");
    Vn::Kernel::Warning(QString(), text + QLatin1Char('\n') + detail, Vn::Kernel::WarningOkButton,
                        Vn::Kernel::WarningOkButton);

    mCompiledType = list->CreateSubrange(first, last - first + 1);
    auto tokens = std::make_unique<VnTokens::RTokens>(this);
    tokens->Add(VnTokenRef::Null, list->ElementObjectAt(first));
    tokens->AppendKeywordTo(VnTokenRef::One);
    tokens->Add(VnTokenRef::One, list->ElementObjectAt(last));
    tokens->Finish();
    mTokens = std::move(tokens);
    SetSources(*mTokens);
}
