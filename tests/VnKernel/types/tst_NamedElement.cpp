#include "types/VnNamedElement.h"

#include "model/VnModel.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnNamedType.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <vector>

namespace {

// A list type "Places" of count slots, with the group Europe under it and France under Europe.
struct ElementPlacesModel
{
    explicit ElementPlacesModel(int count)
    {
        places.SetCompiledType(VnPtr<VnType>(new VnElementListType(count, &places)));
    }

    const VnListType& List() const { return *places.CompiledType()->CastToList(); }

    VnNamedElement* NewElement(VnNamedObject* owner, int32_t ordinal = VnNamedElement::NoOrdinal,
                               uint32_t flags = 8, int32_t number = -1)
    {
        elements.push_back(std::make_unique<VnNamedElement>(owner, ordinal, flags, number));
        return elements.back().get();
    }

    VnModel model;
    RootObject root{&model};
    VnNamedType places{&root, 0};
    VnNamedType europe{&places, 0};
    VnNamedType france{&europe, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
};

QVector<VnNamedObject*> Slots(const VnListType& list)
{
    return list.ElementObjects();
}

}  // namespace

TEST(VnNamedElement, ConstructionMakesAModelObjectUnderItsOwner)
{
    ElementPlacesModel places(3);
    VnNamedElement* element = places.NewElement(&places.france, VnNamedElement::NoOrdinal,
                                                VnNamedObject::GeneratedName | VnNamedObject::LockStructure
                                                    | VnNamedObject::LockOn);
    VnNamedElement* other = places.NewElement(&places.france);

    EXPECT_EQ(element->Kind(), VnNamedObject::ElementKind);
    EXPECT_EQ(element->CastToElement(), element);
    EXPECT_EQ(element->Model(), &places.model);
    EXPECT_EQ(element->Parent(), &places.france);
    EXPECT_EQ(element->Owner(), &places.france);
    EXPECT_EQ(places.france.Children(), (QVector<VnNamedObject*>{element, other}));
    EXPECT_EQ(places.model.ObjectsOfKind(VnNamedObject::ElementKind), (QVector<VnNamedObject*>{other, element}));
    EXPECT_NE(element->ObjectId(), 0);
    EXPECT_NE(element->ObjectId(), other->ObjectId());
    // The definition lock "Auto" replaces whatever lock the flags carried.
    EXPECT_EQ(element->Flags(), uint32_t(VnNamedObject::GeneratedName | VnNamedObject::LockAuto));
    EXPECT_EQ(element->Definition()->Owner(), element);
    EXPECT_TRUE(places.model.CompileGraphContains(element->Definition()));
    EXPECT_FALSE(element->Definition()->HasTokens());
    EXPECT_FALSE(element->Definition()->HasUnparsedText());
}

TEST(VnNamedElement, NewElementHasNoPositionAndNoList)
{
    ElementPlacesModel places(2);
    VnNamedElement* element = places.NewElement(&places.places);

    EXPECT_EQ(element->Ordinal(), 0x7FFFFFFF);
    EXPECT_EQ(element->Level(), 0);
    EXPECT_FALSE(element->HasList());
    EXPECT_EQ(element->List(), nullptr);
    EXPECT_EQ(element->ListOwner(), nullptr);
    EXPECT_EQ(element->ListAncestor(), nullptr);
    element->Detach();
    EXPECT_EQ(Slots(places.List()), (QVector<VnNamedObject*>{nullptr, nullptr}));

    VnNamedElement modelless;
    EXPECT_EQ(modelless.Ordinal(), 0x7FFFFFFF);
    EXPECT_EQ(modelless.Model(), nullptr);
    EXPECT_FALSE(modelless.Definition()->IsInCompileGraph());
}

TEST(VnNamedElement, AttachAtFindsTheRootListAndCountsTheGroups)
{
    ElementPlacesModel places(4);
    const struct
    {
        const char* name;
        VnNamedObject* owner;
        int ordinal;
        int level;
    } cases[] = {
        {"directly under the list's type", &places.places, 3, 0},
        {"under a group", &places.europe, 0, 1},
        {"under a group two levels deep", &places.france, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VnNamedElement* element = places.NewElement(c.owner);
        element->AttachAt(c.ordinal);
        EXPECT_EQ(element->Ordinal(), c.ordinal);
        EXPECT_EQ(element->Level(), c.level);
        EXPECT_EQ(element->List(), &places.List());
        EXPECT_EQ(places.List().ElementObjectAt(c.ordinal), element);
        EXPECT_EQ(element->ListOwner(), &places.places);
        EXPECT_EQ(element->ListAncestor(), &places.places);
    }
    EXPECT_EQ(places.List().ElementObjectAt(1), nullptr);
}

TEST(VnNamedElement, AttachingAgainMovesToTheNewOrdinalInTheSameList)
{
    ElementPlacesModel places(3);
    VnNamedElement* element = places.NewElement(&places.france);
    element->AttachAt(0);
    element->Detach();
    element->AttachAt(2);

    EXPECT_EQ(element->Level(), 2);
    EXPECT_EQ(Slots(places.List()), (QVector<VnNamedObject*>{nullptr, nullptr, element}));
}

TEST(VnNamedElement, OrdinalAtOrBeyondTheCountIsStoredButFillsNoSlot)
{
    ElementPlacesModel places(2);
    for (const int ordinal : {2, 7, -1}) {
        SCOPED_TRACE(ordinal);
        VnNamedElement* element = places.NewElement(&places.europe);
        element->AttachAt(ordinal);
        EXPECT_EQ(element->Ordinal(), ordinal);
        EXPECT_EQ(element->List(), &places.List());
        EXPECT_EQ(element->Level(), 1);
        element->Detach();
        EXPECT_EQ(Slots(places.List()), (QVector<VnNamedObject*>{nullptr, nullptr}));
    }
}

TEST(VnNamedElement, DetachClearsOnlyItsOwnSlot)
{
    ElementPlacesModel places(3);
    VnNamedElement* first = places.NewElement(&places.places);
    VnNamedElement* second = places.NewElement(&places.places);
    first->AttachAt(0);
    second->AttachAt(1);

    second->Detach();
    EXPECT_EQ(Slots(places.List()), (QVector<VnNamedObject*>{first, nullptr, nullptr}));
    // The list asks its leaves to leave when it deletes its elements.
    const_cast<VnListType&>(places.List()).DeleteElements();
    EXPECT_EQ(Slots(places.List()), (QVector<VnNamedObject*>{nullptr, nullptr, nullptr}));
}

TEST(VnNamedElement, StaysUnattachedUnderATypeWithoutAList)
{
    VnModel model;
    RootObject root(&model);
    VnNamedType untyped(&root, 0);
    VnNamedType numbers(&root, 0);
    numbers.SetCompiledType(VnIntegerType::Create(1, 1, 10));
    VnNamedType group(&untyped, 0);

    for (VnNamedObject* owner : {static_cast<VnNamedObject*>(&group), static_cast<VnNamedObject*>(&numbers)}) {
        VnNamedElement element(owner, VnNamedElement::NoOrdinal, 8, -1);
        element.AttachAt(0);
        EXPECT_EQ(element.Ordinal(), 0);
        EXPECT_FALSE(element.HasList());
        EXPECT_EQ(element.ListOwner(), nullptr);
        EXPECT_EQ(element.ListAncestor(), nullptr);
        element.Detach();
    }
}

TEST(VnNamedElement, SettersRenumberAndRelinkTheElement)
{
    ElementPlacesModel places(2);
    VnNamedElement* element = places.NewElement(&places.places);
    element->AttachAt(0);
    const VnPtr<VnType> enlarged = places.List().CreateEnlarged(0, 1);

    element->SetList(enlarged.get());
    element->SetOrdinal(1);
    element->SetLevel(3);
    element->SetOwner(nullptr);
    EXPECT_EQ(element->List(), enlarged.get());
    EXPECT_EQ(element->Ordinal(), 1);
    EXPECT_EQ(element->Level(), 3);
    EXPECT_EQ(element->Owner(), &places.places);
    element->SetOwner(&places.europe);
    EXPECT_EQ(element->Owner(), &places.europe);
    EXPECT_TRUE(places.europe.Children().contains(element));
    EXPECT_FALSE(places.places.Children().contains(element));
    element->SetList(nullptr);
    EXPECT_FALSE(element->HasList());
}

TEST(VnNamedElement, RefusesToChangeItsParent)
{
    ElementPlacesModel places(1);
    VnNamedElement* element = places.NewElement(&places.europe);
    QString reason;
    EXPECT_FALSE(element->CanChangeParent(&places.france, &reason));
    EXPECT_EQ(reason, QStringLiteral("Cannot change parent of list element."));
    EXPECT_FALSE(element->CanChangeParent(nullptr, nullptr));
}

TEST(VnNamedElement, DestructorLeavesTheModel)
{
    const struct
    {
        const char* name;
        bool closing;
        bool stillInGraph;
    } cases[] = {
        {"open model", false, false},
        {"closing model keeps its graph", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPlacesModel places(1);
        auto element = std::make_unique<VnNamedElement>(&places.places, 0, 8, 5);
        const VnDefinition* definition = element->Definition();
        VnNamedObject* const object = element.get();
        EXPECT_EQ(places.model.PredefinedObject(VnNamedObject::ElementKind, 5), element.get());
        EXPECT_TRUE(places.model.CompileGraphContains(definition));

        places.model.SetClosing(c.closing);
        element.reset();
        EXPECT_EQ(places.model.CompileGraphContains(definition), c.stillInGraph);
        EXPECT_EQ(places.model.PredefinedObject(VnNamedObject::ElementKind, 5), nullptr);
        EXPECT_TRUE(places.model.ObjectsOfKind(VnNamedObject::ElementKind).isEmpty());
        EXPECT_FALSE(places.places.Children().contains(object));
        places.model.SetClosing(false);
    }
}

TEST(VnNamedElement, UnusedElementsAreNotDeletedWhileUndoReplays)
{
    // An element that counts the list's requests to delete it when unused.
    class Counting : public VnNamedElement
    {
    public:
        using VnNamedElement::VnNamedElement;
        void DeleteIfUnused() override { ++asked; }
        int asked = 0;
    };
    for (const bool replaying : {false, true}) {
        ElementPlacesModel places(2);
        Counting first(&places.places, VnNamedElement::NoOrdinal, 8, -1);
        Counting second(&places.places, VnNamedElement::NoOrdinal, 8, -1);
        first.AttachAt(0);
        second.AttachAt(1);
        places.model.SetReplaying(replaying);
        const_cast<VnListType&>(places.List()).DeleteElements();
        places.model.SetReplaying(false);
        EXPECT_EQ(first.asked + second.asked, replaying ? 0 : 2) << "replaying " << replaying;
        EXPECT_EQ(Slots(places.List()), (QVector<VnNamedObject*>{nullptr, nullptr}));
    }
}
