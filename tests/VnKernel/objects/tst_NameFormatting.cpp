#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "types/VnElementListType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Names written just qualified enough to be read back in a context.

namespace {

using K = VnNamedObject;
using Style = VnSymbolTable::NameStyleBits;

constexpr uint32_t AsNeeded = 0x20;

// The tree (every name English, "model" and "globals" the built-in submodels 0 and 1):
//   model ─ globals ─ A ─ B ─ Q
//         │         │   └ X ─ Y ─ Z
//         │         ├ S ─ V
//         │         └ Unique
//         └ S ─ V
//   Scen ─ S ─ V        (two objects without parent, both "Scen")
//   Scen ─ S ─ V
class NameFormattingTest : public ::testing::Test
{
protected:
    NameFormattingTest()
    {
        model_ = Make(K::SubmodelKind, nullptr, "model", 0);
        globals = Make(K::SubmodelKind, model_, "globals", 1);
        a = Make(K::SubmodelKind, globals, "A");
        b = Make(K::SubmodelKind, a, "B");
        q = Make(K::VariableKind, b, "Q");
        x = Make(K::SubmodelKind, a, "X");
        y = Make(K::SubmodelKind, x, "Y");
        z = Make(K::VariableKind, y, "Z");
        globalS = Make(K::SubmodelKind, globals, "S");
        globalV = Make(K::VariableKind, globalS, "V");
        unique = Make(K::VariableKind, globals, "Unique");
        modelS = Make(K::SubmodelKind, model_, "S");
        modelV = Make(K::VariableKind, modelS, "V");
        for (VnNamedObject*& scenarioV : scenarioVs) {
            VnNamedObject* scenario = Make(K::SubmodelKind, nullptr, "Scen");
            scenarioV = Make(K::VariableKind, Make(K::SubmodelKind, scenario, "S"), "V");
        }
    }

    VnNamedObject* Make(int kind, VnNamedObject* parent, const char* name, int32_t predefinedId = -1)
    {
        objects.push_back(std::make_unique<TestObject>(&model, kind, 0, predefinedId));
        VnNamedObject* object = objects.back().get();
        object->SetParent(parent);
        // Duplicates among parentless objects are allowed only without the clash check.
        object->ApplyName(VnNameEntry(English(), QLatin1String(name)), VnSymbolTable::NoClashCheck);
        return object;
    }

    VnSymbolTable& Table() { return *model.SymbolTable(); }

    QString Format(const VnNamedObject* object, uint32_t& style, const VnNamedObject* context,
                   const VnNamedObject* secondContext = nullptr)
    {
        return Table().FormatName(object, English(), style, secondContext, context);
    }

    VnModel model;
    std::vector<std::unique_ptr<TestObject>> objects;
    VnNamedObject* model_;
    VnNamedObject* globals;
    VnNamedObject *a, *b, *q, *x, *y, *z;
    VnNamedObject *globalS, *globalV, *unique, *modelS, *modelV;
    VnNamedObject* scenarioVs[2] = {};
};

TEST_F(NameFormattingTest, QualifiedJustEnoughToBeReadBack)
{
    struct Case {
        const char* label;
        VnNamedObject* object;
        uint32_t style;
        VnNamedObject* context;
        const char* expected;
    };
    const Case cases[] = {
        {"qualification off", globalV, 0, modelS, "V"},
        {"unique name, qualification requested", unique, AsNeeded, b, "Unique"},
        {"unique below the context", z, AsNeeded, a, "Z"},
        {"ambiguous, climb stops at globals", globalV, AsNeeded, q, "#S.V"},
        {"ambiguous, climb stops at model", modelV, AsNeeded, q, "#.S.V"},
        {"ambiguous up to the top", scenarioVs[0], AsNeeded, q, "#..Scen.S.V"},
        {"relative dots, ancestor two levels up", z, AsNeeded | Style::DotPrefix, q, "....X.Y.Z"},
        {"relative dots, reached directly", x, AsNeeded | Style::DotPrefix, a, "X"},
        {"index objects are never qualified", nullptr, AsNeeded, q, "Ix"},
    };
    VnNamedObject* index = Make(K::IndexKind, globalS, "Ix");
    Make(K::IndexKind, modelS, "Ix");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        uint32_t style = c.style;
        EXPECT_EQ(Format(c.object ? c.object : index, style, c.context), QString::fromUtf8(c.expected));
        // The own name has been chosen.
        EXPECT_EQ(style & Style::ProgressMask, uint32_t(Style::OwnNameChosen));
    }
}

TEST_F(NameFormattingTest, AWordMarkedAsChosenWritesTheOwnName)
{
    uint32_t style = AsNeeded | Style::OwnNameChosen;
    EXPECT_EQ(Format(globalV, style, q), QStringLiteral("V"));
    // A request for the alias lapses while no class stands for another object.
    style = AsNeeded | Style::WriteAlias;
    EXPECT_EQ(Format(globalV, style, q), QStringLiteral("#S.V"));
}

TEST_F(NameFormattingTest, FormsChosenByTheStyle)
{
    VnNamedObject* sales = Make(K::VariableKind, globals, "Sale");
    const VnLocaleInfo* en = English();
    sales->ApplyName(VnNameEntry(en, QStringLiteral("Sl"), 1), VnSymbolTable::RefuseClash);
    sales->ApplyName(VnNameEntry(en, QStringLiteral("Sales"), 2), VnSymbolTable::RefuseClash);
    sales->ApplyName(VnNameEntry(en, QStringLiteral("Ss"), 3), VnSymbolTable::RefuseClash);
    VnNamedObject* unit = Make(K::UnitKind, globals, "Metre");
    unit->ApplyName(VnNameEntry(en, QStringLiteral("m"), 1), VnSymbolTable::RefuseClash);
    Table().SetFormPreference(VnSymbolTable::FormGroup(K::UnitKind), 1);

    struct Case {
        VnNamedObject* object;
        uint32_t style;
        const char* expected;
    };
    const Case cases[] = {
        {sales, 0x000, "Sale"},
        {sales, 0x100, "Sl"},
        {sales, 0x000 | Style::PluralForms, "Sales"},
        {sales, 0x100 | Style::PluralForms, "Ss"},
        {sales, 0x200, "Sale"},  // automatic: variables prefer full names
        {unit, 0x300, "m"},      // automatic: units prefer short names here
        {unit, 0x200 | Style::PluralForms, "m"},
    };
    for (const Case& c : cases) {
        uint32_t style = c.style;
        EXPECT_EQ(Table().FormatOwnName(c.object, en, style), QString::fromUtf8(c.expected)) << c.style;
        EXPECT_NE(style & Style::FormMask, 0x200u);
    }
    // A name that needs quotes is written quoted.
    VnNamedObject* quoted = Make(K::VariableKind, globals, "Net sales");
    uint32_t style = AsNeeded;
    bool needed = false;
    int length = 0;
    EXPECT_EQ(Table().FormatOwnName(quoted, en, style, &length, &needed), QStringLiteral("'Net sales'"));
    EXPECT_TRUE(needed);
    EXPECT_EQ(length, 11);
}

TEST_F(NameFormattingTest, NamesWithPartLengthsForLinks)
{
    struct Case {
        const char* label;
        VnNamedObject* object;
        VnNamedObject* context;
        const char* expected;
    };
    const Case cases[] = {
        {"cousin", z, q, "(3,3,4,1)...#A.X.Y.Z"},
        {"child of the context", x, a, "(1,3,0,1).#A.X"},
        {"the context itself", a, a, "."},
        {"an ancestor of the context", a, q, "(4,1,0,1)....#A"},
        {"child of globals", globalV, globals, "(1,1,2,1).#S.V"},
        {"below the model submodel", modelV, q, "(5,2,2,1).....#.S.V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Table().FormatNameWithPartLengths(c.object, English(), AsNeeded, c.context),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(NameFormattingTest, AnElementWithOnlyItsGeneratedNameAsksToBeNamed)
{
    auto* owner = new VnNamedType(globals, 0);
    model.AdoptObject(owner);
    owner->ApplyName(VnNameEntry(English(), QStringLiteral("Colours")), VnSymbolTable::RefuseClash);
    VnPtr<VnElementListType> list(new VnElementListType(0, owner));
    auto* element = new VnNamedElement(owner, 0, 0, -1);
    model.AdoptObject(element);
    element->ApplyName(VnNameEntry(Neutral(), QStringLiteral("Element 1"), 4), VnSymbolTable::NoClashCheck);
    list->AppendElement(element);
    element->SetList(list.get());
    owner->SetCompiledType(VnPtr<VnType>(list));

    uint32_t style = AsNeeded;
    EXPECT_EQ(Table().FormatOwnName(element, English(), style), QStringLiteral("Please name element of Colours."));
    EXPECT_EQ(Format(element, style = AsNeeded, q), QStringLiteral("Please name element of Colours."));
    // Equation text keeps the generated name, and a name of its own ends the request.
    style = AsNeeded | Style::EquationForm;
    EXPECT_EQ(Table().FormatOwnName(element, English(), style), QStringLiteral("'Element 1'"));
    element->ApplyName(VnNameEntry(English(), QStringLiteral("Red")), VnSymbolTable::RefuseClash);
    style = AsNeeded;
    EXPECT_EQ(Table().FormatOwnName(element, English(), style), QStringLiteral("Red"));
}

// Writes, from inside a replicated change, the name of the target seen from the second context.
class FormattingSink : public VnNamedObjectSink
{
public:
    FormattingSink(VnNamedObject* object, std::function<void()> action)
        : VnNamedObjectSink(object), mAction(std::move(action))
    {
    }
    void ObjectDestroyed() override { Detach(); }
    void DefinitionChanged(const QVector<VnNamedObject*>&, NotifyDefinitionFun&) override { mAction(); }

private:
    std::function<void()> mAction;
};

class AskingObject : public TestObject
{
public:
    using TestObject::TestObject;
    bool AsksForNameNotifications() const override { return true; }
};

TEST_F(NameFormattingTest, InsideAReplicatedChangeNamesAreRelativeToTheSecondContext)
{
    // The component whose change is replicated is the origin.
    TestObject origin(&model, K::ComponentKind);
    origin.SetParent(a);
    origin.ApplyName(VnNameEntry(English(), QStringLiteral("Origin")), VnSymbolTable::RefuseClash);
    AskingObject renamed(&model, K::VariableKind, K::ChildOfComponent);
    renamed.SetParent(&origin);
    renamed.ApplyName(VnNameEntry(English(), QStringLiteral("Before")), VnSymbolTable::RefuseClash);
    VnNamedObject* left = Make(K::SubmodelKind, &origin, "L");
    VnNamedObject* target = Make(K::VariableKind, Make(K::SubmodelKind, &origin, "R"), "T");
    QString written;
    FormattingSink sink(&origin, [&] {
        uint32_t style = AsNeeded;
        written = Table().FormatName(target, English(), style, left, q);
    });
    renamed.ApplyName(VnNameEntry(English(), QStringLiteral("Source")), VnSymbolTable::RefuseClash);
    // One level up from the second context to the common ancestor, then down by names.
    EXPECT_EQ(written, QStringLiteral("..R.T"));
}

TEST_F(NameFormattingTest, NameSeenFromUsesTheFormatter)
{
    EXPECT_EQ(unique->NameSeenFrom(q), QStringLiteral("Unique"));
    EXPECT_EQ(globalV->NameSeenFrom(q), QStringLiteral("#S.V"));
}

}  // namespace
