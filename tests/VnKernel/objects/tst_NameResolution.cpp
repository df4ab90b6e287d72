#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using K = VnNamedObject;

// A model whose objects enter their names through the name operation, so that the symbol
// table indexes them as the name commands do.
class ResolutionTest : public ::testing::Test
{
protected:
    ResolutionTest() : manager(&model), locales(*model.SymbolTable()->Locales())
    {
        german = locales.Insert(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
        root = Make(K::SubmodelKind, nullptr, {{English(), "Model"}});
        builtIns = Make(K::SubmodelKind, nullptr, {});
        Table().SetScopeRoot(VnSymbolTable::ModelRoot, root);
        Table().SetScopeRoot(VnSymbolTable::BuiltInsRoot, builtIns);
    }

    struct Name {
        const VnLocaleInfo* locale;
        const char* text;
    };

    VnNamedObject* Make(int kind, VnNamedObject* parent, std::initializer_list<Name> names, uint32_t flags = 0)
    {
        objects.push_back(std::make_unique<TestObject>(&model, kind, flags));
        VnNamedObject* object = objects.back().get();
        object->SetParent(parent);
        int form = 0;
        const VnLocaleInfo* previous = nullptr;
        for (const Name& name : names) {
            form = (name.locale == previous && form < 3) ? form + 1 : 0;
            previous = name.locale;
            object->ApplyName(VnNameEntry(name.locale, QString::fromUtf8(name.text), form), 0);
        }
        return object;
    }
    VnNamedObject* Variable(VnNamedObject* parent, std::initializer_list<Name> names, uint32_t flags = 0)
    {
        return Make(K::VariableKind, parent, names, flags);
    }

    void Run(VnUndoUnit& command)
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }

    VnSymbolTable& Table() { return *model.SymbolTable(); }

    // The locales of the model's collection, which replayed name commands resolve to.
    const VnLocaleInfo* English() const { return locales.DefaultLocale(); }
    const VnLocaleInfo* German() const { return german; }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    const VnLocaleInfo* german = nullptr;
    std::vector<std::unique_ptr<TestObject>> objects;
    VnNamedObject* root;
    VnNamedObject* builtIns;
};

// --- Resolve

TEST_F(ResolutionTest, ADestroyedObjectLeavesTheNameIndex)
{
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* outer = Variable(root, {{English(), "Sales"}});
    Variable(sub, {{English(), "Sales"}});
    const VnNameEntry sales(English(), QStringLiteral("Sales"));

    objects.pop_back();
    EXPECT_EQ(Table().Resolve(sales, sub, true), outer);
    EXPECT_EQ(Table().FindInScope(sub, sales, true), nullptr);
}


TEST_F(ResolutionTest, ResolvesByScopeLocaleAndPlace)
{
    VnNamedObject* cost = Variable(root, {{English(), "Cost"}});
    VnNamedObject* price = Variable(root, {{English(), "Price"}, {German(), "Preis"}});
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* subCost = Variable(sub, {{English(), "Cost"}});
    VnNamedObject* other = Make(K::SubmodelKind, root, {{English(), "Other"}});
    VnNamedObject* levelA = Variable(sub, {{English(), "Level"}});
    VnNamedObject* levelB = Variable(other, {{English(), "Level"}});
    VnNamedObject* builtInLevel = Make(K::FunctionKind, builtIns, {{English(), "Level"}});
    VnNamedObject* valueA = Variable(sub, {{German(), "Wert"}});
    VnNamedObject* valueB = Variable(other, {{German(), "Wert"}});
    VnNamedObject* ph = Variable(sub, {{Neutral(), "pH"}});
    VnNamedObject* only = Variable(other, {{German(), "Einzig"}});
    (void)levelA;
    (void)levelB;
    (void)valueA;
    (void)valueB;

    const struct {
        const char* what;
        const VnLocaleInfo* locale;
        const char* text;
        VnNamedObject* context;
        bool strict;
        VnNamedObject* expected;
        bool ambiguous;
    } cases[] = {
        {"child of the root", English(), "Cost", root, true, cost, false},
        {"case, spaces, underscores and soft hyphens", English(), "c_O S\u00ADt", root, true, cost, false},
        {"child of the context before child of the root", English(), "cost", sub, true, subCost, false},
        {"child of the root from elsewhere", English(), "Price", sub, true, price, false},
        {"name in another locale, not strict", English(), "Preis", sub, false, price, false},
        {"name in another locale, strict", English(), "Preis", sub, true, nullptr, false},
        {"two in the same place, then the built-ins", English(), "Level", root, true, builtInLevel, false},
        {"two in another locale's place are ambiguous", English(), "Wert", root, false, nullptr, true},
        {"one elsewhere in another locale", English(), "einzig", root, false, only, false},
        {"neutral name written exactly", Neutral(), "pH", root, true, ph, false},
        {"neutral name in other case, neutral", Neutral(), "PH", root, true, ph, false},
        {"neutral name in other case, from a locale", English(), "ph", root, false, ph, false},
        {"neutral name in other case, strict in a locale", English(), "ph", root, true, ph, false},
        {"not found", English(), "Nothing", root, false, nullptr, false},
    };
    for (const auto& c : cases) {
        bool flag = !c.ambiguous;  // must be overwritten
        EXPECT_EQ(Table().Resolve(VnNameEntry(c.locale, QString::fromUtf8(c.text)), c.context, c.strict, {}, &flag),
                  c.expected)
            << c.what;
        EXPECT_EQ(flag, c.ambiguous) << c.what;
    }
}

TEST_F(ResolutionTest, SkipsMarkedExcludedAndComponentFunctionObjects)
{
    VnNamedObject* first = Variable(root, {{English(), "Sales"}});
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* second = Variable(sub, {{English(), "Sales"}});
    const VnNameEntry sales(English(), QStringLiteral("Sales"));

    EXPECT_EQ(Table().Resolve(sales, sub, true), second);
    EXPECT_EQ(Table().Resolve(sales, sub, true, {second}), first);
    second->MarkForDeletion();
    EXPECT_EQ(Table().Resolve(sales, sub, true), first);
    EXPECT_EQ(Table().FindInScope(sub, sales, true), nullptr);
    EXPECT_EQ(Table().FindNearest(sub, sales, true, false), nullptr);
    second->UnmarkForDeletion();
    EXPECT_EQ(Table().Resolve(sales, sub, true), second);

    Make(K::ComponentKind, root, {{English(), "Helper"}}, K::ComponentFunction);
    EXPECT_EQ(Table().Resolve(VnNameEntry(English(), QStringLiteral("Helper")), root, false), nullptr);
    EXPECT_NE(Table().FindInScope(root, VnNameEntry(English(), QStringLiteral("Helper")), true), nullptr);
}

TEST_F(ResolutionTest, ObjectsInsideAComponentFunctionAreSeenOnlyFromWithin)
{
    VnNamedObject* function = Make(K::ComponentKind, root, {{English(), "Fn"}}, K::ComponentFunction);
    VnNamedObject* inner = Variable(function, {{English(), "Inner"}}, K::ChildOfComponent);
    VnNamedObject* sibling = Variable(function, {{English(), "Sibling"}}, K::ChildOfComponent);
    VnNamedObject* plain = Make(K::ComponentKind, root, {{English(), "Plain"}});
    VnNamedObject* open = Variable(plain, {{English(), "Open"}}, K::ChildOfComponent);
    const VnNameEntry name(English(), QStringLiteral("Inner"));

    EXPECT_EQ(Table().Resolve(name, root, false), nullptr);
    EXPECT_EQ(Table().Resolve(name, function, true), inner);
    EXPECT_EQ(Table().Resolve(name, sibling, true), inner);
    EXPECT_EQ(Table().Resolve(VnNameEntry(English(), QStringLiteral("Open")), root, true), open);
}

TEST_F(ResolutionTest, ChildrenOfATemplateAreSeenOnlyInsideTheTemplate)
{
    VnNamedObject* templ = Make(K::ComponentKind, root, {{English(), "Template"}}, K::TemplateComponent);
    VnNamedObject* part = Make(K::ComponentKind, templ, {{English(), "Part"}},
                               K::ChildOfComponent | K::ChildOfTemplate);
    VnNamedObject* inner = Variable(part, {{English(), "Inner"}}, K::ChildOfComponent | K::ChildOfTemplate);
    EXPECT_EQ(inner->TemplateRoot(), templ);

    const VnNameEntry name(English(), QStringLiteral("Inner"));
    EXPECT_EQ(Table().Resolve(name, root, true), nullptr);
    EXPECT_EQ(Table().Resolve(name, templ, true), inner);
    EXPECT_EQ(Table().Resolve(name, part, true), inner);
}

TEST_F(ResolutionTest, ChildrenOfTheContextWithOneNameGiveTheLastUnlessOneIsPreferred)
{
    VnNamedObject* first = Variable(root, {{English(), "Twin"}});
    VnNamedObject* second = Variable(root, {{English(), "Twin"}});
    const VnNameEntry name(English(), QStringLiteral("twin"));
    EXPECT_EQ(Table().Resolve(name, root, true), second);
    first->SetPreferred(true);
    EXPECT_EQ(Table().Resolve(name, root, true), first);

    // Elsewhere, two matches decide nothing unless exactly one is preferred.
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* a = Variable(sub, {{English(), "Deep"}});
    VnNamedObject* b = Variable(sub, {{English(), "Deep"}});
    const VnNameEntry deep(English(), QStringLiteral("Deep"));
    EXPECT_EQ(Table().Resolve(deep, root, true), nullptr);
    b->SetPreferred(true);
    EXPECT_EQ(Table().Resolve(deep, root, true), b);
    a->SetPreferred(true);
    EXPECT_EQ(Table().Resolve(deep, root, true), nullptr);
}

TEST_F(ResolutionTest, ScenarioCopiesRankAfterObjectsOfTheContextsScenario)
{
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* scenario = Make(K::SubmodelKind, root, {{English(), "Scenario"}}, K::ScenarioSubmodel);
    VnNamedObject* sales = Variable(sub, {{English(), "Sales"}});
    VnNamedObject* copy = Variable(scenario, {{English(), "Sales"}}, K::ScenarioCopy);
    VnNamedObject* copyContext = Variable(scenario, {{English(), "Context"}}, K::ScenarioCopy);
    VnNamedObject* group = Make(K::SubmodelKind, copy, {}, K::ScenarioCopy);

    const VnNameEntry name(English(), QStringLiteral("Sales"));
    EXPECT_EQ(Table().Resolve(name, root, true), sales);
    EXPECT_EQ(Table().Resolve(name, copyContext, true), copy);
    EXPECT_EQ(group->ScenarioRoot(), scenario);
    EXPECT_EQ(group->ScenarioSubmodelRoot(), scenario);
    EXPECT_EQ(sales->ScenarioSubmodelRoot(), nullptr);
    EXPECT_EQ(sales->ScenarioRoot(), sales);
}

TEST_F(ResolutionTest, UnresolvedNamesCreateUnknownObjects)
{
    VnNamedObject* known = Variable(root, {{English(), "Known"}});
    EXPECT_EQ(Table().ResolveOrCreate(VnNameEntry(English(), QStringLiteral("Known")), root, true), known);

    const int entries = Table().EntryCount();
    VnNamedObject* unknown = Table().ResolveOrCreate(VnNameEntry(German(), QStringLiteral("Neu"), 2), root, true);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Kind(), K::UnknownKind);
    EXPECT_EQ(unknown->Parent(), nullptr);
    EXPECT_EQ(unknown->Text(German(), 0), QStringLiteral("Neu"));
    EXPECT_EQ(Table().EntryCount(), entries + 1);
    EXPECT_TRUE(model.ObjectsOfKind(K::UnknownKind).contains(unknown));
    // The unknown object now answers the name, from any context.
    EXPECT_EQ(Table().ResolveOrCreate(VnNameEntry(German(), QStringLiteral("neu")), known, true), unknown);

    const VnNameList names{VnNameEntry(English(), QStringLiteral("Fresh")),
                           VnNameEntry(German(), QStringLiteral("Frisch"))};
    VnNamedObject* fresh = Table().ResolveAnyOrCreate(names, root, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, unknown);
    EXPECT_EQ(fresh->Names().size(), 2);
    EXPECT_EQ(Table().ResolveAny({VnNameEntry(English(), QStringLiteral("None")),
                                  VnNameEntry(German(), QStringLiteral("Frisch"))},
                                 root, true),
              fresh);
}

// --- lookups in one scope

TEST_F(ResolutionTest, FindInScope)
{
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* cost = Variable(sub, {{English(), "Cost"}, {German(), "Kosten"}});
    VnNamedObject* wertA = Variable(sub, {{German(), "Wert"}});
    VnNamedObject* wertB = Variable(sub, {{German(), "Wert"}, {English(), "Worth"}});
    VnNamedObject* neutral = Variable(sub, {{Neutral(), "pH"}});
    Variable(root, {{English(), "Outside"}});
    (void)wertA;

    const struct {
        const char* what;
        const VnLocaleInfo* locale;
        const char* text;
        bool strict;
        VnNamedObject* expected;
        bool ambiguous;
    } cases[] = {
        {"own locale", English(), "COST", true, cost, false},
        {"other locale, not strict", English(), "kosten", false, cost, false},
        {"other locale, strict", English(), "kosten", true, nullptr, false},
        {"two candidates in another locale", English(), "Wert", false, nullptr, true},
        {"own locale decides at once", English(), "Worth", false, wertB, false},
        {"neutral exact", Neutral(), "pH", true, neutral, false},
        {"neutral inexact is one candidate", Neutral(), "ph", true, neutral, false},
        {"only children of the scope", English(), "Outside", false, nullptr, false},
    };
    for (const auto& c : cases) {
        bool flag = false;
        EXPECT_EQ(Table().FindInScope(sub, VnNameEntry(c.locale, QString::fromUtf8(c.text)), c.strict, &flag),
                  c.expected)
            << c.what;
        EXPECT_EQ(flag, c.ambiguous) << c.what;
    }
    EXPECT_EQ(sub->FindChild(VnNameEntry(English(), QStringLiteral("cost")), true), cost);
}

TEST_F(ResolutionTest, LookupsOverSeveralNamesMustAgree)
{
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* cost = Variable(sub, {{English(), "Cost"}, {English(), "c"}, {German(), "Kosten"}});
    VnNamedObject* price = Variable(sub, {{English(), "Price"}});
    VnNamedObject* type = Make(K::TypeKind, sub, {{English(), "Colour"}});

    bool flag = false;
    EXPECT_EQ(Table().FindByAnyName(sub, {VnNameEntry(English(), QStringLiteral("Cost")),
                                          VnNameEntry(German(), QStringLiteral("Kosten")),
                                          VnNameEntry(German(), QStringLiteral("Missing"))},
                                    &flag),
              cost);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Table().FindByAnyName(sub, {VnNameEntry(English(), QStringLiteral("Cost")),
                                          VnNameEntry(English(), QStringLiteral("Price"))},
                                    &flag),
              nullptr);
    EXPECT_TRUE(flag);

    flag = false;
    const VnNameList colour{VnNameEntry(English(), QStringLiteral("Missing")),
                            VnNameEntry(English(), QStringLiteral("colour"))};
    EXPECT_EQ(Table().FindByNameOfKind(sub, colour, K::TypeKind, &flag), type);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Table().FindByNameOfKind(sub, colour, K::VariableKind, &flag), nullptr);
    EXPECT_TRUE(flag);

    VnNameForms forms(English());
    forms.SetForm(0, QStringLiteral("Cost"));
    forms.SetForm(1, QStringLiteral("c"));
    flag = false;
    EXPECT_EQ(Table().FindInScopeByForms(sub, forms, true, &flag), cost);
    EXPECT_FALSE(flag);
    forms.SetForm(2, QStringLiteral("Price"));
    EXPECT_EQ(Table().FindInScopeByForms(sub, forms, true, &flag), nullptr);
    EXPECT_TRUE(flag);
    (void)price;
}

TEST_F(ResolutionTest, FindPathFollowsTheCorrespondingObjects)
{
    VnNamedObject* a = Make(K::SubmodelKind, root, {{English(), "A"}});
    VnNamedObject* b = Make(K::SubmodelKind, a, {{English(), "B"}});
    VnNamedObject* x = Variable(b, {{English(), "X"}});
    VnNamedObject* copy = Make(K::SubmodelKind, root, {{English(), "Copy"}});
    VnNamedObject* a2 = Make(K::SubmodelKind, copy, {{English(), "A"}});
    VnNamedObject* b2 = Make(K::ComponentKind, a2, {{English(), "b"}});
    VnNamedObject* x2 = Variable(b2, {{English(), "x"}});

    EXPECT_EQ(Table().FindPath(copy, x->AncestorPath(root), false), x2);
    bool flag = false;
    EXPECT_EQ(Table().FindPath(copy, x->AncestorPath(root), true, &flag), nullptr);  // B is of another kind
    EXPECT_TRUE(flag);
    EXPECT_EQ(Table().FindPath(copy, b->AncestorPath(a), false), nullptr);  // no B directly under Copy
}

// --- nearest objects and counterparts

TEST_F(ResolutionTest, FindNearest)
{
    VnNamedObject* a = Make(K::SubmodelKind, root, {{English(), "A"}});
    VnNamedObject* b = Make(K::SubmodelKind, root, {{English(), "B"}});
    VnNamedObject* c = Make(K::SubmodelKind, b, {{English(), "C"}});
    VnNamedObject* near = Variable(a, {{English(), "Flow"}});
    Variable(c, {{English(), "Flow"}});
    const VnNameEntry flow(English(), QStringLiteral("flow"));

    bool flag = true;
    EXPECT_EQ(Table().FindNearest(root, flow, true, false, &flag), near);
    EXPECT_FALSE(flag);

    VnNamedObject* d = Make(K::SubmodelKind, root, {{English(), "D"}});
    Variable(d, {{English(), "Flow"}});
    EXPECT_EQ(Table().FindNearest(root, flow, true, false, &flag), nullptr);
    EXPECT_TRUE(flag);

    // Only a strictly nearer object wins after a tie; elements may be skipped.
    VnNamedObject* element = Make(K::ElementKind, root, {{English(), "Flow"}});
    EXPECT_EQ(Table().FindNearest(root, flow, true, false, &flag), element);
    EXPECT_EQ(Table().FindNearest(root, flow, true, true, &flag), nullptr);
    EXPECT_EQ(Table().FindNearest(b, flow, true, false, &flag), Table().FindInScope(c, flow, true));

    // Another locale is used when no entry of the name's locale exists.
    VnNamedObject* german = Variable(a, {{German(), "Strom"}});
    EXPECT_EQ(Table().FindNearest(root, VnNameEntry(English(), QStringLiteral("Strom")), false, false, &flag), german);
    flag = false;
    EXPECT_EQ(Table().FindNearest(root, VnNameEntry(English(), QStringLiteral("Strom")), true, false, &flag), nullptr);
    EXPECT_FALSE(flag);  // nothing of the name's locale: the flag stays

    VnNameForms forms(English());
    forms.SetForm(0, QStringLiteral("Flow"));
    forms.SetForm(1, QStringLiteral("Missing"));
    EXPECT_EQ(Table().FindNearestByForms(a, forms, true, false, &flag), near);
    VnNameForms germanForms(German());
    germanForms.SetForm(0, QStringLiteral("Strom"));
    EXPECT_EQ(Table().FindNearestByFormSets(a, {forms, germanForms}, true, false, &flag), nullptr);
    EXPECT_TRUE(flag);
}

TEST_F(ResolutionTest, FindCounterpartScoresNamesByLocale)
{
    VnNamedObject* original = Variable(root, {{English(), "Cost"}, {German(), "Kosten"}});
    VnNamedObject* copyRoot = Make(K::SubmodelKind, nullptr, {{English(), "Copies"}});

    const struct {
        const char* what;
        std::vector<std::vector<Name>> candidates;
        const VnLocaleInfo* preferred;
        int expected;  // index into candidates, -1 none
    } cases[] = {
        {"one candidate", {{{German(), "Kosten"}}}, English(), 0},
        {"preferred locale wins", {{{German(), "Kosten"}}, {{English(), "Cost"}}}, English(), 1},
        {"own locale wins over another", {{{English(), "Kosten"}}, {{German(), "Kosten"}}}, English(), 1},
        {"neutral wins over another", {{{English(), "Kosten"}}, {{Neutral(), "Cost"}}}, English(), 1},
        {"two in the preferred locale", {{{English(), "Cost"}}, {{English(), "cost"}}}, English(), -1},
        {"none", {{{English(), "Price"}}}, English(), -1},
    };
    for (const auto& c : cases) {
        std::vector<VnNamedObject*> made;
        for (const auto& names : c.candidates) {
            VnNamedObject* candidate = Variable(copyRoot, {});
            for (size_t i = 0; i < names.size(); ++i)
                candidate->ApplyName(VnNameEntry(names[i].locale, QString::fromUtf8(names[i].text)), 0);
            made.push_back(candidate);
        }
        VnNamedObject* expected = c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)];
        EXPECT_EQ(Table().FindCounterpart(original, copyRoot, c.preferred), expected) << c.what;
        for (VnNamedObject* candidate : made)
            candidate->MarkForDeletion();
    }
}

TEST_F(ResolutionTest, FindWithSuffix)
{
    VnNamedObject* max = Make(K::FunctionKind, builtIns, {{English(), "max"}});
    VnNamedObject* maxx = Make(K::FunctionKind, builtIns, {{English(), "maxx"}});
    Variable(root, {{English(), "min"}});

    const struct {
        const char* name;
        char16_t next;
        int answer;
        VnNamedObject* object;
    } cases[] = {
        {"max", u'x', 2, maxx}, {"max", u' ', 1, max}, {"max", u'_', 1, max}, {"max", u'\0', 1, max},
        {"max", u'y', 1, max},  {"ma", u'x', 2, max},  {"min", u'x', 0, nullptr},
    };
    for (const auto& c : cases) {
        VnNamedObject* object = root;
        EXPECT_EQ(Table().FindWithSuffix(QLatin1String(c.name), QChar(c.next), English(), true, &object), c.answer)
            << c.name << " + " << int(c.next);
        EXPECT_EQ(object, c.object) << c.name;
    }
}

// --- objects below and around an object

TEST_F(ResolutionTest, ParametersAreFoundChildrenFirstAndNotInsideComponents)
{
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* deep = Variable(sub, {{English(), "Deep"}});
    VnNamedObject* component = Make(K::ComponentKind, root, {{English(), "Comp"}});
    VnNamedObject* hidden = Variable(component, {{English(), "Hidden"}}, K::ChildOfComponent);
    VnNamedObject* direct = Variable(root, {{English(), "Direct"}});
    VnNamedObject* state = Variable(sub, {{English(), "State"}});

    const auto set = [this](VnNamedObject* object, uint32_t parType, int number) {
        VnNamedObject::SetParTypeAndNumberCommand command(object, parType, number);
        Run(command);
    };
    set(deep, 1, 3);
    set(hidden, 1, 4);
    EXPECT_EQ(root->FindParameter(3), deep);
    EXPECT_EQ(root->FindParameter(4), nullptr);
    EXPECT_EQ(component->FindParameter(4), hidden);
    set(direct, 1, 3);
    EXPECT_EQ(root->FindParameter(3), direct);

    EXPECT_EQ(root->FindDescendantInState(), nullptr);
    set(state, 2, 255);
    EXPECT_EQ(root->FindDescendantInState(), state);
}

TEST_F(ResolutionTest, EnclosingComponents)
{
    VnNamedObject* outer = Make(K::ComponentKind, root, {{English(), "Outer"}});
    VnNamedObject* group = Make(K::SubmodelKind, outer, {{English(), "Group"}}, K::ChildOfComponent);
    VnNamedObject* inner = Make(K::ComponentKind, group, {{English(), "Inner"}}, K::ChildOfComponent);
    VnNamedObject* x = Variable(inner, {{English(), "X"}}, K::ChildOfComponent);
    VnNamedObject* free = Variable(root, {{English(), "Free"}});

    const struct {
        VnNamedObject* object;
        VnNamedObject* enclosing;
        VnNamedObject* scope;
        VnNamedObject* outermost;
    } cases[] = {
        {x, inner, inner, outer},
        {inner, outer, inner, outer},
        {group, outer, outer, outer},
        {outer, nullptr, outer, nullptr},
        {free, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.object->EnclosingComponent(), c.enclosing) << qPrintable(c.object->DebugName());
        EXPECT_EQ(c.object->ComponentScope(), c.scope) << qPrintable(c.object->DebugName());
        EXPECT_EQ(c.object->OutermostComponent(), c.outermost) << qPrintable(c.object->DebugName());
    }
    EXPECT_EQ(x->EnclosingComponentInfo(), inner);
    EXPECT_EQ(inner->EnclosingComponentInfo(), outer);
}

// --- the name commands keep the index current

TEST_F(ResolutionTest, NameCommandsKeepTheIndexCurrent)
{
    VnNamedObject* sub = Make(K::SubmodelKind, root, {{English(), "Sub"}});
    VnNamedObject* object = Variable(sub, {{English(), "Old"}});
    // English unless a locale is given.
    const auto find = [&](const char* text, const VnLocaleInfo* locale = nullptr) {
        return Table().FindInScope(sub, VnNameEntry(locale ? locale : English(), QLatin1String(text)), true);
    };

    VnNamedObject::SetNameCommand rename(object, VnNameEntry(English(), QStringLiteral("New")), 0);
    Run(rename);
    EXPECT_EQ(find("New"), object);
    EXPECT_EQ(find("Old"), nullptr);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(find("Old"), object);
    EXPECT_EQ(find("New"), nullptr);
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(find("New"), object);

    VnNamedObject::SetNameListCommand list(
        object, {VnNameEntry(German(), QStringLiteral("Liste")), VnNameEntry(English(), QStringLiteral("List"))}, 0);
    Run(list);
    EXPECT_EQ(find("New"), nullptr);
    EXPECT_EQ(find("Liste", German()), object);
    EXPECT_EQ(find("List"), object);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(find("New"), object);
    EXPECT_EQ(find("Liste", German()), nullptr);

    VnNameForms forms(English());
    forms.SetForm(0, QStringLiteral("Long"));
    forms.SetForm(1, QStringLiteral("Short"));
    VnNamedObject::SetNamesCommand names(object, forms, 0);
    Run(names);
    EXPECT_EQ(find("New"), nullptr);
    EXPECT_EQ(find("Long"), object);
    EXPECT_EQ(find("Short"), object);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(find("Short"), nullptr);
    EXPECT_EQ(find("New"), object);

    // Removing a name removes its entry; entries of other objects stay. The object's last name
    // gone, it is given a generated one in its place.
    const int entries = Table().EntryCount();
    VnNamedObject::SetNameCommand remove(object, VnNameEntry(English(), QString()), 0);
    Run(remove);
    EXPECT_EQ(Table().EntryCount(), entries);
    ASSERT_EQ(object->Names().size(), 1);
    EXPECT_EQ(object->Names().constFirst().Form(), 4);
    EXPECT_EQ(find("New"), nullptr);
    EXPECT_EQ(find("Sub"), nullptr);
    EXPECT_EQ(Table().FindInScope(root, VnNameEntry(English(), QStringLiteral("Sub")), true), sub);
}

TEST_F(ResolutionTest, IndexObjectsKeepNoEntries)
{
    const int entries = Table().EntryCount();
    VnNamedObject* index = Make(K::IndexKind, root, {{English(), "i"}});
    EXPECT_EQ(index->Text(English(), 0), QStringLiteral("i"));
    EXPECT_EQ(Table().EntryCount(), entries);
}

}  // namespace
