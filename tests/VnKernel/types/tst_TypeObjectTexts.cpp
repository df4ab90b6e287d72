#include "types/VnNamedType.h"

#include "base/VnException.h"
#include "model/VnModel.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnNamedElement.h"
#include "types/VnRealType.h"
#include "types/VnTypeDefinition.h"
#include "units/VnBaseUnit.h"
#include "units/VnNamedUnit.h"
#include "units/VnUnit.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <vector>

namespace {

class VariableObject : public VnNamedObject
{
public:
    explicit VariableObject(VnModel* model) : VnNamedObject(model, 0, -1, 0) {}
    int Kind() const override { return VariableKind; }
};

// Records the objects a walk passes.
class RecordingWalker : public VnDefinition::Walker
{
public:
    using Walker::Walker;
    void Visit(VnNamedObject* object) override { visited.push_back(object); }
    std::vector<VnNamedObject*> visited;
};

std::vector<VnNamedObject*> Walk(const VnDefinition& definition, uint32_t flags)
{
    RecordingWalker walker(flags);
    definition.WalkReferencedObjects(walker);
    return walker.visited;
}

struct TypeObjects
{
    VnModel model;
    RootObject root{&model};
    VnNamedType type{&root, 0};
};

}  // namespace

TEST(TypeObjectTexts, NamedTypeWritesItsDefinition)
{
    TypeObjects objects;
    EXPECT_FALSE(objects.type.IsDefined());
    EXPECT_EQ(objects.type.Text(nullptr, 0, 0), QString()) << "nothing defined, nothing written";

    objects.type.SetCompiledType(VnIntegerType::Create(1, 2, 5));
    EXPECT_TRUE(objects.type.IsDefined());
    EXPECT_EQ(objects.type.Text(nullptr, 0, 0), QStringLiteral("1 to 9 step 2"));
    // The name text of the object is still reached through the named-object overload.
    objects.type.SetName(QStringLiteral("en"), QStringLiteral("Odd"));
    EXPECT_EQ(objects.type.Name(QStringLiteral("en")), QStringLiteral("Odd"));
    EXPECT_EQ(objects.type.TypeName(), QStringLiteral("type"));
}

TEST(TypeObjectTexts, UnparsedTextIsAnsweredAsGiven)
{
    TypeObjects objects;
    objects.type.Definition()->SetTextInLocale(QStringLiteral("1  to   3"), nullptr);
    ASSERT_TRUE(objects.type.Definition()->HasUnparsedText());
    EXPECT_EQ(objects.type.Text(nullptr, 0, VnTokenlist::SpecialWordsBit), QStringLiteral("1  to   3"));
}

TEST(TypeObjectTexts, ElementHasNoTextAndOtherObjectsDoNotAnswer)
{
    TypeObjects objects;
    objects.type.SetCompiledType(VnPtr<VnType>(new VnElementListType(1, &objects.type)));
    VnNamedElement element(&objects.type, 0, 8, -1);
    element.SetName(QStringLiteral("en"), QStringLiteral("North"));
    EXPECT_EQ(element.Text(nullptr, 0, 0), QString());
    EXPECT_EQ(element.TypeName(), QStringLiteral("element"));
    EXPECT_TRUE(element.IsDefined()) << "an element always holds its definition";

    const VnNamedObject& root = objects.root;
    EXPECT_THROW(root.Text(nullptr, 0, 0), VnSystemException);
}

namespace {

// A list "List" of four elements and a type defined by names of its elements.
struct ListObjects : TypeObjects
{
    ListObjects()
    {
        list.SetCompiledType(VnPtr<VnType>(new VnElementListType(4, &list)));
        for (int i = 0; i < 4; ++i) {
            elements.push_back(std::make_unique<VnNamedElement>(&list, VnNamedElement::NoOrdinal, 0, -1));
            elements.back()->SetName(QStringLiteral("en"), QStringLiteral("e%1").arg(i));
            elements.back()->AttachAt(i);
        }
    }

    // Defines the type by the tokens naming the objects, "to" between the first two.
    void Define(VnNamedType& owner, std::initializer_list<VnNamedObject*> objects)
    {
        auto tokens = std::make_unique<VnTokenlist>(&owner);
        int index = 0;
        for (VnNamedObject* object : objects) {
            if (index++ == 1)
                tokens->AppendKeywordTo(VnTokenRef::One);
            tokens->Add(index == 1 ? VnTokenRef::Null : VnTokenRef::One, object);
        }
        tokens->Finish();
        owner.Definition()->SetTokens(std::move(tokens));
    }

    VnNamedType list{&root, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
};

}  // namespace

TEST(TypeObjectTexts, TypeDefinitionWalksTheObjectsOfItsTokens)
{
    ListObjects objects;
    VnNamedType sub(&objects.list, 0);
    VnNamedObject* e1 = objects.elements[1].get();
    VnNamedObject* e3 = objects.elements[3].get();
    objects.Define(sub, {e1, e3});
    ASSERT_EQ(sub.Definition()->Text(), QStringLiteral("e1 to e3"));

    const std::vector<VnNamedObject*> named{e1, e3};
    EXPECT_EQ(Walk(*sub.Definition(), 0), named) << "the keyword is no referenced object";
    EXPECT_EQ(Walk(*sub.Definition(), VnDefinition::Walker::ElementDefinitionsFlag), named);

    // A list defined without tokens: its elements' definitions are walked, and refer to nothing;
    // a slot without an element object is skipped.
    const VnTypeDefinition& listDefinition = *objects.list.Definition();
    EXPECT_TRUE(Walk(listDefinition, VnDefinition::Walker::ElementDefinitionsFlag).empty());
    const_cast<VnListType*>(listDefinition.CompiledType()->CastToList())->SetElementAt(2, nullptr);
    EXPECT_TRUE(Walk(listDefinition, VnDefinition::Walker::ElementDefinitionsFlag).empty());

    // A type that is not a list has no elements to walk.
    objects.type.SetCompiledType(VnIntegerType::Create(1, 1, 3));
    EXPECT_TRUE(Walk(*objects.type.Definition(), VnDefinition::Walker::ElementDefinitionsFlag).empty());
}

TEST(TypeObjectTexts, TypeDefinitionRefersToAVariableOnlyThroughItsTokens)
{
    ListObjects objects;
    VariableObject variable(&objects.model);
    VnNamedType sub(&objects.list, 0);

    EXPECT_FALSE(sub.Definition()->RefersToVariable()) << "no tokens";
    objects.Define(sub, {objects.elements[0].get(), objects.elements[2].get()});
    EXPECT_FALSE(sub.Definition()->RefersToVariable());
    objects.Define(sub, {objects.elements[0].get(), &variable});
    EXPECT_TRUE(sub.Definition()->RefersToVariable());
    EXPECT_EQ(Walk(*sub.Definition(), 0), (std::vector<VnNamedObject*>{objects.elements[0].get(), &variable}));
}

TEST(TypeObjectTexts, RealTypesReportTheNamedUnitsTheirUnitIsWrittenWith)
{
    TypeObjects objects;
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(-20));
    VnNamedUnit kilometre(&objects.root, 0);
    kilometre.SetOwnUnit(VnConstPtr<VnUnit>(new VnUnit({{1, &kilometre}}, {{1, metreBase}}, VnUnit::Ordinary, 1000.0)));
    VnNamedUnit hour(&objects.root, 0);
    hour.SetOwnUnit(VnConstPtr<VnUnit>(
        new VnUnit({{1, &hour}}, {{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}, VnUnit::Ordinary, 3600.0)));
    const VnConstPtr<VnUnit> speed = *kilometre.OwnUnit() / *hour.OwnUnit();
    // Written with no named unit: the base units alone.
    const VnConstPtr<VnUnit> bare(new VnUnit({{1, metreBase}}, 1000.0));

    struct Case
    {
        const char* what;
        const VnUnit* unit;
        std::vector<VnNamedObject*> reported;
    };
    const Case cases[] = {
        {"one named unit", kilometre.OwnUnit(), {&kilometre}},
        {"a quotient", speed.get(), {&kilometre, &hour}},
        {"base units only", bare.get(), {}},
        {"no unit", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VnPtr<VnType> type(new VnRealType(c.unit, VnReal(0.0), nullptr, VnInteger(3), VnType::Fixpoints));
        EXPECT_EQ(Reported(*type), c.reported);
    }
    EXPECT_TRUE(Reported(*VnIntegerType::Create(1, 2, 5)).empty()) << "integer types carry no unit";
}
