#include "types/VnTypeDefinition.h"

#include "base/VnApplicationHooks.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "tokens/VnKeyword.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnSetTextCommand.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnRealType.h"
#include "types/VnTypeDefinitionCommands.h"
#include "types/VnTypeMap.h"
#include "undo/VnCommand.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// A definition of another object that depends on named types (as a flow depends on the
// horizon): it counts the horizon changes it is told of.
class DependantDefinition : public VnDefinition
{
public:
    explicit DependantDefinition(VnNamedObject* owner) : VnDefinition(owner) {}
    void WriteTokens(VnTokenlist&) const override {}
    bool HasTokens() const override { return false; }
    bool HasUnparsedText() const override { return false; }
    void HorizonChanged() override { ++horizonChanges; }
    int horizonChanges = 0;
};

// A list "List" of count elements e0, e1, ... directly under its named type.
struct DefinitionListModel
{
    explicit DefinitionListModel(int count = 8)
    {
        list.SetName(QStringLiteral("en"), QStringLiteral("List"));
        list.SetCompiledType(VnPtr<VnType>(new VnElementListType(count, &list)));
        for (int i = 0; i < count; ++i)
            AddElement(&list, i);
    }

    VnNamedElement* AddElement(VnNamedObject* owner, int position)
    {
        elements.push_back(std::make_unique<VnNamedElement>(owner, VnNamedElement::NoOrdinal, 0, -1));
        elements.back()->SetName(QStringLiteral("en"), QStringLiteral("e%1").arg(position));
        elements.back()->AttachAt(position);
        return elements.back().get();
    }

    const VnListType* List() const { return list.CompiledType()->CastToList(); }
    VnNamedElement* Element(int position) const { return List()->ElementObjectAt(position)->CastToElement(); }

    // A finished token list for the owner: the first element, "to", the last element.
    std::unique_ptr<VnTokenlist> RunTokens(VnNamedObject* owner, int first, int last) const
    {
        auto tokens = std::make_unique<VnTokenlist>(owner);
        tokens->Add(VnTokenRef::Null, Element(first));
        tokens->AppendKeywordTo(VnTokenRef::One);
        tokens->Add(VnTokenRef::One, Element(last));
        tokens->Finish();
        return tokens;
    }

    VnModel model;
    RootObject root{&model};
    VnNamedType list{&root, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
};

std::unique_ptr<VnTokenlist> KeywordTokens(VnNamedObject* owner, std::initializer_list<int> ids)
{
    auto tokens = std::make_unique<VnTokenlist>(owner);
    for (const int id : ids)
        tokens->AppendPlain(VnTokenRef(VnToken::Space, new VnToken::RToken(VnReservedWords::Keyword(id), false)));
    tokens->Finish();
    return tokens;
}

QStringList ErrorTexts(const VnModel& model)
{
    QStringList texts;
    for (const VnErrorInfo& error : model.Errors())
        texts.append(error.message);
    return texts;
}

// Compiles the definition as after a change of its compiled type.
void CompileChanged(VnTypeDefinition& definition)
{
    definition.SetState(definition.State() | VnTypeDefinition::TypeChangedBit);
    definition.Compile(0);
}

}  // namespace

// ---- Setters

TEST(TypeDefinition, TextSettersLeaveOneUnparsedTokenAndNoSourcesOrErrors)
{
    DefinitionListModel m;
    VnNamedType sub(&m.list, 0);
    VnTypeDefinition& definition = *sub.Definition();
    const VnLocaleInfo* german = VnNamedObject::LocaleByName(QStringLiteral("de"));

    struct Case {
        const char* name;
        bool stored;
        int kind;
    } const cases[] = {
        {"stored text", true, VnToken::RToken::StoredTokensKind},
        {"text in a locale", false, VnToken::RToken::PendingTextKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        definition.SetTokens(m.RunTokens(&sub, 1, 2));
        definition.ReportError(QStringLiteral("old error"));
        ASSERT_EQ(definition.Sources().size(), 2);
        EXPECT_TRUE(m.Element(1)->Definition()->Dependants().contains(&definition));
        m.model.SetNeedsRecompilation(false);

        if (c.stored)
            definition.SetStoredText(QStringLiteral("e3 to e4"));
        else
            definition.SetTextInLocale(QStringLiteral("e3 bis e4"), german);

        EXPECT_TRUE(definition.HasTokens());
        EXPECT_TRUE(definition.HasUnparsedText());
        EXPECT_EQ(definition.Tokens().Items().constFirst().Kind(), c.kind);
        EXPECT_EQ(definition.Text(), c.stored ? QStringLiteral("e3 to e4") : QStringLiteral("e3 bis e4"));
        EXPECT_EQ(definition.TextLocale(), c.stored ? nullptr : german);
        EXPECT_TRUE(definition.Sources().isEmpty());
        EXPECT_TRUE(m.Element(1)->Definition()->Dependants().isEmpty());
        EXPECT_TRUE(m.model.NeedsRecompilation());
        EXPECT_TRUE(m.model.Errors().isEmpty());
    }
}

TEST(TypeDefinition, SetCompiledTypeClearsTokensSourcesAndErrors)
{
    DefinitionListModel m;
    VnNamedType sub(&m.list, 0);
    VnTypeDefinition& definition = *sub.Definition();
    definition.SetTokens(m.RunTokens(&sub, 1, 2));
    definition.ReportError(QStringLiteral("old error"));

    const VnPtr<VnType> integers = VnIntegerType::Create(VnInteger(1), VnInteger(1), VnInteger(5));
    definition.SetCompiledType(integers);

    EXPECT_EQ(definition.CompiledType(), integers.get());
    EXPECT_EQ(sub.CompiledType(), integers.get());
    EXPECT_FALSE(definition.HasTokens());
    EXPECT_TRUE(definition.Sources().isEmpty());
    EXPECT_TRUE(m.model.Errors().isEmpty());
    // The references are balanced: the definition holds one, the test the other.
    EXPECT_EQ(integers->ReferenceCount(), 2u);
    definition.SetCompiledType(nullptr);
    EXPECT_EQ(integers->ReferenceCount(), 1u);
}

TEST(TypeDefinition, SetTokensMarksTheTokensAndRecordsTheSources)
{
    DefinitionListModel m;
    VnNamedType sub(&m.list, 0);
    VnTypeDefinition& definition = *sub.Definition();
    definition.ReportError(QStringLiteral("old error"));

    definition.SetTokens(m.RunTokens(&sub, 2, 4));

    EXPECT_TRUE(definition.State() & VnTypeDefinition::TokensSetBit);
    EXPECT_FALSE(definition.State() & VnTypeDefinition::TypeChangedBit);
    EXPECT_TRUE(m.model.Errors().isEmpty());
    EXPECT_FALSE(definition.HasUnparsedText());
    EXPECT_EQ(definition.Text(), QStringLiteral("e2 to e4"));
    EXPECT_EQ(definition.Sources(),
              (QSet<VnDefinition*>{m.Element(2)->Definition(), m.Element(4)->Definition()}));
    EXPECT_TRUE(m.Element(4)->Definition()->Dependants().contains(&definition));
}

TEST(TypeDefinition, SetTokensTurnsNamesOfObjectsAwaitingDestructionIntoDestroyedNames)
{
    DefinitionListModel m;
    VnNamedType sub(&m.list, 0);
    VnNamedType gone(&m.root, 0);
    gone.RemoveFromModel();
    ASSERT_EQ(gone.PendingChangeList(), VnNamedObject::LaterDestruction);

    auto tokens = std::make_unique<VnTokenlist>(&sub);
    tokens->Add(VnTokenRef::Null, &gone);
    tokens->Add(VnTokenRef::One, m.Element(0));
    tokens->Finish();
    sub.Definition()->SetTokens(std::move(tokens));

    const QVector<VnTokenRef>& items = sub.Definition()->Tokens().Items();
    EXPECT_EQ(items[0].Kind(), VnToken::RToken::DestroyedNameKind);
    EXPECT_EQ(items[1].Kind(), VnToken::RToken::NameKind);
    EXPECT_EQ(sub.Definition()->Sources(), QSet<VnDefinition*>{m.Element(0)->Definition()});
}

TEST(TypeDefinition, SetTokensSendsOnlyUnpartitionedListDefinitionsToTheListCompiler)
{
    DefinitionListModel m;
    VnNamedType type(&m.root, 0);
    VnTypeDefinition& definition = *type.Definition();
    struct Case {
        const char* name;
        std::initializer_list<int> keywords;
        bool listCompiler;
    } const cases[] = {
        {"[", {VnReservedWords::OpenBracket}, true},
        {"object list", {VnReservedWords::ObjectList}, true},
        {"fixpoints [", {VnReservedWords::Fixpoints, VnReservedWords::OpenBracket}, true},
        {"locked stages [", {VnReservedWords::Locked, VnReservedWords::Stages, VnReservedWords::OpenBracket}, false},
        {"intervals [", {VnReservedWords::Intervals, VnReservedWords::OpenBracket}, false},
        {"stages object list", {VnReservedWords::Stages, VnReservedWords::ObjectList}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list compiler does not exist yet: reaching it raises.
        if (c.listCompiler)
            EXPECT_THROW(definition.SetTokens(KeywordTokens(&type, c.keywords)), VnSystemException);
        else
            EXPECT_NO_THROW(definition.SetTokens(KeywordTokens(&type, c.keywords)));
    }
}

TEST(TypeDefinition, SubsetDefinitionQueuesTheSubtypesAndDetachesABuiltInList)
{
    DefinitionListModel m(3);
    VnNamedType groupA(&m.list, 0);
    VnNamedType groupB(&m.list, 0);
    m.list.SetBuiltInListMark(true);
    VnTypeDefinition& definition = *m.list.Definition();
    ASSERT_TRUE(definition.State() & VnTypeDefinition::BuiltInListBit);
    VnNamedElement* first = m.Element(0);

    definition.SetTokens(KeywordTokens(&m.list, {VnReservedWords::Subset}));

    EXPECT_TRUE(definition.State() & VnTypeDefinition::TypeChangedBit);
    EXPECT_EQ(m.model.PendingChanges().size(), 2);
    EXPECT_TRUE(m.model.PendingChanges().contains(&groupA));
    EXPECT_TRUE(m.model.PendingChanges().contains(&groupB));
    // The elements left the list.
    EXPECT_EQ(m.List()->ElementObjectAt(0), nullptr);
    EXPECT_EQ(first->List(), m.List());

    // Queued once only.
    definition.SetTokens(KeywordTokens(&m.list, {VnReservedWords::Subset}));
    EXPECT_EQ(m.model.PendingChanges().size(), 2);
}

// ---- Releasing the sources

TEST(TypeDefinition, ReleasingTheSourcesKeepsTheTextAfterTheNamedObjectsGo)
{
    DefinitionListModel m;
    auto sub = std::make_unique<VnNamedType>(&m.list, 0);
    VnTypeDefinition& definition = *sub->Definition();
    definition.SetTokens(m.RunTokens(sub.get(), 1, 3));
    definition.SetState(definition.State() | VnTypeDefinition::DetachSuppressedBit);
    const QString before = definition.Text();
    m.model.SetNeedsRecompilation(false);

    definition.ClearSources();

    EXPECT_EQ(definition.Tokens().Items().constFirst().Kind(), VnToken::RToken::StoredTokensKind);
    EXPECT_TRUE(definition.Sources().isEmpty());
    EXPECT_TRUE(m.model.NeedsRecompilation());
    EXPECT_FALSE(definition.State() & VnTypeDefinition::DetachSuppressedBit);
    m.elements.clear();
    EXPECT_EQ(definition.Text(), before);
}

TEST(TypeDefinition, ReleasingTheSourcesOfATypeWithoutTokensKeepsItsDefinitionText)
{
    DefinitionListModel m(2);
    VnTypeDefinition& definition = *m.list.Definition();
    const QString before = definition.Text();
    ASSERT_FALSE(before.isEmpty());

    definition.ClearSources();

    EXPECT_TRUE(definition.HasUnparsedText());
    EXPECT_EQ(definition.Text(), before);
}

TEST(TypeDefinition, ReleasingTheSourcesWhileTheModelClosesEmptiesTheDefinition)
{
    DefinitionListModel m;
    VnNamedType sub(&m.list, 0);
    sub.Definition()->SetTokens(m.RunTokens(&sub, 1, 3));
    m.model.SetClosing(true);
    sub.Definition()->ClearSources();
    m.model.SetClosing(false);
    EXPECT_FALSE(sub.Definition()->HasTokens());
    EXPECT_TRUE(sub.Definition()->Sources().isEmpty());
}

TEST(TypeDefinition, ReleasingTheSourcesOfAScenarioCopyWithoutTokensKeepsItEmpty)
{
    DefinitionListModel m(2);
    VnNamedType copy(&m.root, VnNamedObject::ScenarioCopy);
    copy.SetCompiledType(VnIntegerType::Create(VnInteger(1), VnInteger(1), VnInteger(3)));
    copy.Definition()->ClearSources();
    EXPECT_FALSE(copy.Definition()->HasTokens());
}

// ---- Compile

TEST(TypeDefinition, CompilingTokensNeedsTheTypeCompiler)
{
    DefinitionListModel m;
    VnNamedType sub(&m.list, 0);
    sub.Definition()->SetStoredText(QStringLiteral("e1 to e2"));
    EXPECT_THROW(sub.Definition()->Compile(0), VnSystemException);
}

TEST(TypeDefinition, HorizonMustNotBePartitioned)
{
    struct Case {
        const char* name;
        int mode;
        bool accepted;
    } const cases[] = {
        {"fixpoints", VnType::Fixpoints, true},
        {"stages", VnType::Stages, false},
        {"intervals", VnType::Intervals, false},
        {"locked stages", VnType::LockedStages, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefinitionListModel m(1);
        VnNamedType horizon(&m.root, 0, VnNamedType::HorizonId);
        horizon.SetName(QStringLiteral("en"), QStringLiteral("Horizon"));
        VnNamedType flow(&m.root, 0);
        DependantDefinition flowDefinition(&flow);
        VnTokenlist names(&flow);
        names.Add(VnTokenRef::Null, &horizon);
        flowDefinition.SetSources(names);

        horizon.SetCompiledType(
            VnPtr<VnType>(new VnIntegerType(VnInteger(1), VnInteger(12), VnInteger(1), c.mode)));
        CompileChanged(*horizon.Definition());

        EXPECT_EQ(horizon.CompiledType() != nullptr, c.accepted);
        EXPECT_EQ(ErrorTexts(m.model),
                  c.accepted ? QStringList() : QStringList{QStringLiteral("Horizon cannot be stages or intervals")});
        EXPECT_TRUE(m.model.HorizonTypeChanged());
        EXPECT_EQ(flowDefinition.horizonChanges, 1);
        EXPECT_TRUE(m.model.ChangedObjects().contains(&horizon));
        EXPECT_EQ(horizon.Definition()->State() & VnTypeDefinition::TypeChangedBit, 0u);
    }
}

TEST(TypeDefinition, RoleListMustBeCountableAndHoldAtMost63Elements)
{
    struct Case {
        const char* name;
        int elements;  // -1: the unbounded real type
        const char* error;
    } const cases[] = {
        {"63 elements", 63, nullptr},
        {"64 elements", 64, "Roles cannot have more than 63 elements"},
        {"real numbers", -1, "Roles must be countable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefinitionListModel m(1);
        VnNamedType roles(&m.root, 0, VnNamedType::RoleListId);
        roles.SetName(QStringLiteral("en"), QStringLiteral("Roles"));
        const VnPtr<VnType> type = c.elements < 0 ? VnPtr<VnType>(VnRealType::Instance())
                                                  : VnPtr<VnType>(new VnElementListType(c.elements, &roles));
        m.model.NgEngine().SetRoleType(VnConstPtr<VnType>(VnIntegerType::Instance()));
        roles.SetCompiledType(type);
        CompileChanged(*roles.Definition());

        const VnType* expected = c.error ? nullptr : type.get();
        EXPECT_EQ(roles.CompiledType(), expected);
        EXPECT_EQ(m.model.NgEngine().RoleType(), expected);
        EXPECT_EQ(ErrorTexts(m.model), c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
    }
}

TEST(TypeDefinition, SampleTypeGoesToTheSensitivitySettings)
{
    DefinitionListModel m(1);
    VnNamedType samples(&m.root, 0, VnNamedType::SamplesId);
    samples.SetCompiledType(VnIntegerType::Create(VnInteger(1), VnInteger(1), VnInteger(100)));
    CompileChanged(*samples.Definition());
    EXPECT_EQ(m.model.SensitivitySettings().SampleType(), samples.CompiledType());
    EXPECT_TRUE(m.model.Errors().isEmpty());
}

TEST(TypeDefinition, CompileRecordsChangesAndTellsTheSinks)
{
    DefinitionListModel m(2);
    VnNamedType type(&m.root, 0);
    VnTypeDefinition& definition = *type.Definition();

    definition.Compile(0);
    EXPECT_FALSE(m.model.ChangedObjects().contains(&type));

    definition.SetState(VnTypeDefinition::TokensSetBit);
    definition.Compile(0);
    EXPECT_TRUE(m.model.ChangedObjects().contains(&type));
    EXPECT_EQ(definition.State(), 0u);
}

TEST(TypeDefinition, CompileOfAChangedListWithoutTokensRecordsTheDetachCommandForUserChanges)
{
    struct Case {
        const char* name;
        bool userChange;
        bool suppressed;
        bool recorded;
    } const cases[] = {
        {"user change", true, false, true},
        {"no user change", false, false, false},
        {"suppressed", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefinitionListModel m(2);
        VnUndoManager manager(&m.model);
        VnModel::SetUserChangeFlag(c.userChange);
        VnTypeDefinition& definition = *m.list.Definition();
        const QString text = definition.Text();
        definition.SetState(uint32_t(VnTypeDefinition::TypeChangedBit)
                            | (c.suppressed ? uint32_t(VnTypeDefinition::DetachSuppressedBit) : 0u));
        definition.Compile(0);
        VnModel::SetUserChangeFlag(false);

        ASSERT_EQ(manager.UndoCount(), c.recorded ? 1 : 0);
        if (!c.recorded)
            continue;
        // Undoing it defines the list by its text again.
        manager.Undo();
        EXPECT_TRUE(definition.HasUnparsedText());
        EXPECT_EQ(definition.Text(), text);
    }
}

TEST(TypeDefinition, ReplayedCompileOfAChangedListTellsItsUsers)
{
    DefinitionListModel m(3);
    VnNamedType sub(&m.list, 0);
    sub.Definition()->ReplaceCompiledType(VnPtr<VnType>(new VnListSubrangeType(m.List(), 1, 2, &sub)));
    VnPtr<VnType> otherList(new VnElementListType(2, &m.root));
    VnNamedType other(&m.root, 0);
    other.SetCompiledType(otherList);

    m.model.SetReplaying(true);
    CompileChanged(*m.list.Definition());
    m.model.SetReplaying(false);

    // Old and new type are the list itself: every user keeps its type.
    EXPECT_EQ(sub.CompiledType()->CastToListSubrange()->List(), m.List());
    EXPECT_EQ(other.CompiledType(), otherList.get());
}

TEST(TypeDefinition, CompileOfAScenarioCopyClearsItsCompileFlag)
{
    DefinitionListModel m(2);
    VnNamedType copy(&m.root, VnNamedObject::ScenarioCopy | 0x10);
    VnNamedType original(&m.root, 0x10);
    copy.Definition()->Compile(0);
    original.Definition()->Compile(0);
    EXPECT_FALSE(copy.HasFlag(0x10));
    EXPECT_TRUE(copy.HasFlag(VnNamedObject::ScenarioCopy));
    EXPECT_TRUE(original.HasFlag(0x10));
}

TEST(TypeDefinition, CompileRunsTheQueuedCommandsLast)
{
    class Probe : public VnCommand
    {
    public:
        explicit Probe(VnNamedType* type, bool* ran) : mType(type), mRan(ran) {}
        void Do(VnUndoManager&) override { *mRan = (mType->Definition()->State() & VnTypeDefinition::TokensSetBit) == 0; }

    private:
        VnNamedType* mType;
        bool* mRan;
    };
    DefinitionListModel m(2);
    VnUndoManager manager(&m.model);
    bool ranAfterCompile = false;
    m.list.QueueCommand(VnPtr<VnUndoUnit>(new Probe(&m.list, &ranAfterCompile)));
    m.list.Definition()->SetState(VnTypeDefinition::TokensSetBit);
    m.list.Definition()->Compile(0);
    EXPECT_TRUE(ranAfterCompile);
}

// ---- Subtype repair

TEST(TypeDefinition, SubtypeRepair)
{
    struct Case {
        const char* name;
        int start;   // of the subtype's compiled subrange
        int count;
        int firstBelow;  // the elements below the subtype; -1 for none
        int lastBelow;
        bool compiling;  // the list is being compiled
        bool replaying;
        bool repaired;
    } const cases[] = {
        {"stale range", 2, 4, 3, 6, false, false, true},
        {"matching range", 3, 4, 3, 6, false, false, false},
        {"nothing below", 2, 4, -1, -1, false, false, false},
        {"list being compiled", 2, 4, 3, 6, true, false, false},
        {"undo replays", 2, 4, 3, 6, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VnModel model;
        RootObject root(&model);
        VnNamedType list(&root, 0);
        list.SetName(QStringLiteral("en"), QStringLiteral("List"));
        list.SetCompiledType(VnPtr<VnType>(new VnElementListType(8, &list)));
        VnNamedType sub(&list, 0);
        sub.SetName(QStringLiteral("en"), QStringLiteral("Sub"));
        std::vector<std::unique_ptr<VnNamedElement>> elements;
        for (int i = 0; i < 8; ++i) {
            VnNamedObject* owner = i >= c.firstBelow && i <= c.lastBelow ? static_cast<VnNamedObject*>(&sub) : &list;
            elements.push_back(std::make_unique<VnNamedElement>(owner, VnNamedElement::NoOrdinal, 0, -1));
            elements.back()->SetName(QStringLiteral("en"), QStringLiteral("e%1").arg(i));
            elements.back()->AttachAt(i);
        }
        const VnListType* l = list.CompiledType()->CastToList();
        VnPtr<VnType> stale(new VnListSubrangeType(l, c.start, c.count, &sub));
        sub.Definition()->ReplaceCompiledType(stale);
        VnTypeDefinition::SetCompilingList(c.compiling ? &list : nullptr);
        model.SetReplaying(c.replaying);

        WarningLog warnings;
        sub.Definition()->Compile(0);
        VnTypeDefinition::SetCompilingList(nullptr);
        model.SetReplaying(false);
        // The repaired definition names elements that go before it.
        struct DropTokens {
            VnNamedType& type;
            ~DropTokens() { type.Definition()->SetCompiledType(nullptr); }
        } dropTokens{sub};

        const VnListSubrangeType* subrange = sub.CompiledType()->CastToListSubrange();
        if (c.repaired) {
            EXPECT_EQ(warnings.messages,
                      QStringList{QStringLiteral("Fixing subtype Sub of list List.\nThis error should not occur. "
                                                 "Please report to Kelvaron by placing a support ticket.")});
            EXPECT_EQ(warnings.lastButtons, Vn::Kernel::WarningOkButton);
            EXPECT_EQ(subrange->Start(), c.firstBelow);
            EXPECT_EQ(subrange->Count(), c.lastBelow - c.firstBelow + 1);
            EXPECT_EQ(sub.Definition()->Text(), QStringLiteral("e3 to e6"));
            EXPECT_EQ(sub.Definition()->Sources(),
                      (QSet<VnDefinition*>{elements[3]->Definition(), elements[6]->Definition()}));
        } else {
            EXPECT_TRUE(warnings.messages.isEmpty());
            EXPECT_EQ(sub.CompiledType(), stale.get());
        }
    }
}

// ---- Following list changes

TEST(TypeDefinition, TypeReplacedFollowsTheListItIsBuiltOn)
{
    DefinitionListModel m(4);
    VnNamedType sub(&m.list, 0);
    sub.Definition()->ReplaceCompiledType(VnPtr<VnType>(new VnListSubrangeType(m.List(), 1, 2, &sub)));
    VnNamedType integers(&m.root, 0);
    const VnPtr<VnType> integerType = VnIntegerType::Create(VnInteger(1), VnInteger(1), VnInteger(4));
    integers.SetCompiledType(integerType);
    VnNamedType otherList(&m.root, 0);
    const VnPtr<VnType> otherType(new VnElementListType(2, &otherList));
    otherList.SetCompiledType(otherType);

    const VnPtr<VnType> oldList(const_cast<VnListType*>(m.List()));
    const VnPtr<VnType> newList(new VnElementListType(5, &m.list));
    const QVector<int> newToOld{0, 1, 2, 3, -1};
    const QVector<int> oldToNew{0, 1, 2, 3};
    VnTypeMap map(VnConstPtr<VnType>(oldList.get()), VnConstPtr<VnType>(newList.get()), &newToOld, &oldToNew);
    m.model.ReplaceType(map);

    EXPECT_EQ(m.list.CompiledType(), newList.get());
    ASSERT_TRUE(sub.CompiledType()->IsRange());
    EXPECT_EQ(sub.CompiledType()->CastToListSubrange()->List(), newList.get());
    // Types not built on the list stay.
    EXPECT_EQ(integers.CompiledType(), integerType.get());
    EXPECT_EQ(otherList.CompiledType(), otherType.get());
}

TEST(TypeDefinition, TypeReplacedDropsATypeThatCannotFollow)
{
    DefinitionListModel m(2);
    const VnPtr<VnType> oldList(const_cast<VnListType*>(m.List()));
    VnTypeDefinition& definition = *m.list.Definition();

    // The old type is no list: nothing changes.
    const VnPtr<VnType> integers = VnIntegerType::Create(VnInteger(1), VnInteger(1), VnInteger(2));
    definition.TypeReplaced(nullptr, integers.get(), oldList.get(), 0, -1);
    EXPECT_EQ(m.list.CompiledType(), oldList.get());

    // The list is replaced by no list: the compiled type goes.
    definition.TypeReplaced(nullptr, oldList.get(), integers.get(), 0, -1);
    EXPECT_EQ(m.list.CompiledType(), nullptr);
}

// ---- Setting the text as a command

TEST(TypeDefinition, SetTextCommandIsUndoneAndRedone)
{
    DefinitionListModel m(3);
    VnUndoManager manager(&m.model);
    VnNamedType sub(&m.list, 0);
    sub.Definition()->SetTokens(m.RunTokens(&sub, 0, 1));
    const VnLocaleInfo* english = VnNamedObject::LocaleByName(QStringLiteral("en"));

    VnSetTextCommand command(&sub, QStringLiteral("e1 to e2"), english);
    ASSERT_TRUE(VnDoTransaction::CurrentOrOwn(&m.model).Do(command));
    EXPECT_EQ(sub.Definition()->Text(), QStringLiteral("e1 to e2"));
    EXPECT_EQ(sub.Definition()->Tokens().Items().constFirst().Kind(), VnToken::RToken::PendingTextKind);

    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(sub.Definition()->Text(), QStringLiteral("e0 to e1"));
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(sub.Definition()->Text(), QStringLiteral("e1 to e2"));
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.RedoCount(), 0);
}

TEST(TypeDefinition, SetTextCommandOnAnObjectWithoutDefinitionFails)
{
    DefinitionListModel m(1);
    VnUndoManager manager(&m.model);
    VnSetTextCommand command(&m.root, QStringLiteral("x"), nullptr);
    WarningLog warnings;
    // An internal error fails the transaction and reaches the caller; nothing is recorded.
    EXPECT_THROW(VnDoTransaction::CurrentOrOwn(&m.model).Do(command), VnSystemException);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(manager.CurrentTransaction(), nullptr);
}
