#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNotifyDefinitionFun.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using K = VnNamedObject;

class DocumentationTest : public ::testing::Test
{
protected:
    DocumentationTest() : manager(&model) {}

    VnNamedObject* Make(int kind, VnNamedObject* parent, const QString& name, uint32_t flags = 0)
    {
        owned.push_back(std::make_unique<TestObject>(&model, kind, flags));
        VnNamedObject* object = owned.back().get();
        object->SetParent(parent);
        object->ApplyName(VnNameEntry(locales.DefaultLocale(), name, 0), 0);
        return object;
    }
    // The text of that kind, or "(none)" when the object has none.
    QString Documentation(const VnNamedObject* object, int kind) const
    {
        const QString* text = object->FindDocumentation(kind);
        return text ? *text : QStringLiteral("(none)");
    }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales = *model.SymbolTable()->Locales();
    std::vector<std::unique_ptr<VnNamedObject>> owned;
};

TEST_F(DocumentationTest, ClearingEmptiesTheTextsOfTheObjectAndItsDescendantsAndOnlyTheOwnTextOfLabels)
{
    VnNamedObject* root = Make(K::SubmodelKind, nullptr, QStringLiteral("Model"));
    VnNamedObject* stock = Make(K::VariableKind, root, QStringLiteral("Stock"));
    VnNamedObject* inner = Make(K::VariableKind, stock, QStringLiteral("Inner"));
    VnNamedObject* label = Make(K::LabelKind, root, QStringLiteral("Note"));
    VnNamedObject* other = Make(K::VariableKind, nullptr, QStringLiteral("Other"));
    VnDocumentationMap& documentation = model.DocumentationMap();
    for (int kind = 0; kind < 3; ++kind)
        documentation.SetDocumentation(root, kind, QStringLiteral("root %1").arg(kind));
    documentation.SetDocumentation(stock, 1, QStringLiteral("units: people"));
    documentation.SetDocumentation(inner, 2, QStringLiteral("review notes"));
    documentation.SetDocumentation(label, 0, QStringLiteral("about the note"));
    documentation.SetLabelText(label, QStringLiteral("<p>Read me</p>"));
    documentation.SetDocumentation(other, 0, QStringLiteral("kept"));

    root->ClearDocumentation();

    struct Case {
        const char* name;
        const VnNamedObject* object;
        int kind;
        const char* expected;
    };
    const Case cases[] = {
        {"root 0", root, 0, ""},
        {"root 1", root, 1, ""},
        {"root 2", root, 2, ""},
        {"child", stock, 1, ""},
        {"child, a kind it never had", stock, 0, "(none)"},
        {"grandchild", inner, 2, ""},
        {"label documentation", label, 0, "about the note"},
        {"outside the tree", other, 0, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QString::fromUtf8(c.expected), Documentation(c.object, c.kind));
    }
    EXPECT_TRUE(documentation.LabelText(label).isEmpty());
}

// Records, when a child of a component is deleted, which objects the scenarios see as being
// removed at that moment. Watches the component, which hears of its children's deletion.
class RemovalWatcher : public VnNamedObjectSink
{
public:
    RemovalWatcher(VnNamedObject* component, const VnArchivedModels* scenarios, const VnNamedObject* child)
        : VnNamedObjectSink(component), mScenarios(scenarios), mChild(child)
    {
    }
    void ObjectDestroyed() override { Detach(); }
    void DefinitionChanged(const QVector<VnNamedObject*>&, NotifyDefinitionFun& fun) override
    {
        if (fun.Source() != mChild)
            return;
        selfBeingRemoved = mScenarios->IsBeingRemoved(mChild);
        parentBeingRemoved = mScenarios->IsBeingRemoved(Object());
        ++calls;
    }
    const VnNamedObject* Child() const { return mChild; }

    bool selfBeingRemoved = false;
    bool parentBeingRemoved = false;
    int calls = 0;

private:
    const VnArchivedModels* mScenarios;
    const VnNamedObject* mChild;
};

TEST_F(DocumentationTest, ScenariosSeeAnObjectAsBeingRemovedWhileItsDescendantsAreRemoved)
{
    VnNamedObject* root = Make(K::SubmodelKind, nullptr, QStringLiteral("Model"));
    owned.push_back(std::make_unique<VnNamedComponent>(&model, root, 0));
    VnNamedObject* pump = owned.back().get();
    const VnArchivedModels& scenarios = model.ArchivedModels();
    struct Case {
        const char* name;
        int kind;
        bool expectedSelf;
    };
    const Case cases[] = {
        {"variable", K::VariableKind, true},
        {"label", K::LabelKind, false},
    };
    std::vector<std::unique_ptr<RemovalWatcher>> watchers;
    for (const Case& c : cases) {
        VnNamedObject* child = Make(c.kind, pump, QString::fromUtf8(c.name), K::ChildOfComponent);
        watchers.push_back(std::make_unique<RemovalWatcher>(pump, &scenarios, child));
    }

    pump->RemoveFromModel();

    for (size_t i = 0; i < watchers.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const RemovalWatcher& watcher = *watchers[i];
        ASSERT_EQ(1, watcher.calls);
        EXPECT_TRUE(watcher.parentBeingRemoved);
        EXPECT_EQ(cases[i].expectedSelf, watcher.selfBeingRemoved);
        EXPECT_FALSE(scenarios.IsBeingRemoved(watcher.Child()));
    }
    EXPECT_FALSE(scenarios.IsBeingRemoved(pump));
}

}  // namespace
