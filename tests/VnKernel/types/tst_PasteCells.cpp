#include "types/VnNamedType.h"

#include "VnCellStore.h"
#include "model/VnModel.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnObjectListType.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <vector>

namespace {

// A member of an object list.
class PasteMember : public VnNamedObject
{
public:
    int Kind() const override { return VariableKind; }
};

class AcceptAll : public VnCellStore::Validator
{
public:
    bool Accepts(const VnCellStore::Cell&) const override { return true; }
};

// Named types of one model:
// Colours: the flat list c0 .. c4.
// Places: a0 a1 under the group A, b0 under the group B (groups hold subranges of the list).
// Watched: an object list of two members; Solo: an object list of one member.
// Untyped: no compiled type.
struct PasteModel
{
    PasteModel()
    {
        const auto list = [](int count, VnNamedType& owner) {
            VnPtr<VnListType> type(new VnElementListType(count, &owner));
            owner.SetCompiledType(VnPtr<VnType>(type.get()));
            return type;
        };
        list(5, colours);
        for (int i = 0; i < 5; ++i)
            c.push_back(NewElement(&colours, i));

        const VnPtr<VnListType> placesList = list(3, places);
        a0 = NewElement(&groupA, 0);
        a1 = NewElement(&groupA, 1);
        b0 = NewElement(&groupB, 2);
        groupA.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(placesList.get(), 0, 2, &groupA)));
        groupB.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(placesList.get(), 2, 1, &groupB)));

        const VnPtr<VnListType> watchedList(new VnObjectListType(2, &watched));
        watchedList->SetElementAt(0, &members[0]);
        watchedList->SetElementAt(1, &members[1]);
        watched.SetCompiledType(VnPtr<VnType>(watchedList.get()));
        const VnPtr<VnListType> soloList(new VnObjectListType(1, &solo));
        soloList->SetElementAt(0, &members[2]);
        solo.SetCompiledType(VnPtr<VnType>(soloList.get()));
    }

    VnNamedElement* NewElement(VnNamedObject* owner, int ordinal)
    {
        elements.push_back(std::make_unique<VnNamedElement>(owner, VnNamedElement::NoOrdinal, 8, -1));
        elements.back()->AttachAt(ordinal);
        return elements.back().get();
    }

    VnModel model;
    RootObject root{&model};
    VnNamedType colours{&root, 0};
    VnNamedType places{&root, 0};
    VnNamedType groupA{&places, 0};
    VnNamedType groupB{&places, 0};
    PasteMember members[3];
    VnNamedType watched{&root, 0};
    VnNamedType solo{&root, 0};
    VnNamedType untyped{&root, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
    std::vector<VnNamedElement*> c;
    VnNamedElement* a0 = nullptr;
    VnNamedElement* a1 = nullptr;
    VnNamedElement* b0 = nullptr;
};

// A change to the default cell at (line, offset along the line) of a block; kind kAbsent
// leaves the position empty.
struct CellChange
{
    int across;
    int along;
    int kind;
    const char* text;
    bool accepted = false;
};

// A block of lines × length cells whose first cell lies at (2, 5); every cell is of kind 3
// with a text unless changed. The list runs along the columns unless transposed.
VnCellStore PasteBlock(int lines, int length, bool transposed, const std::vector<CellChange>& changes)
{
    const VnCellStore::Position first(2, 5);
    const auto at = [&](int across, int along) {
        return transposed ? VnCellStore::Position(first.first + along, first.second + across)
                          : VnCellStore::Position(first.first + across, first.second + along);
    };
    VnCellStore block(first, at(lines - 1, length - 1));
    for (int across = 0; across < lines; ++across) {
        for (int along = 0; along < length; ++along) {
            VnCellStore::Cell cell{3, nullptr, QStringLiteral("x")};
            for (const CellChange& change : changes) {
                if (change.across == across && change.along == along) {
                    cell.kind = change.kind;
                    cell.text = QString::fromUtf8(change.text);
                    if (change.accepted)
                        cell.validator = std::make_shared<AcceptAll>();
                }
            }
            if (cell.kind != kAbsent)
                block.SetCell(at(across, along), cell);
        }
    }
    return block;
}

}  // namespace

TEST(VnNamedTypePaste, CanPasteCells)
{
    PasteModel m;
    const std::vector<CellChange> none;
    const struct
    {
        const char* name;
        const VnNamedType* type;
        VnNamedObject* first;
        VnNamedObject* last;
        int lines;
        int length;
        bool transposed;
        bool refuse;
        std::vector<CellChange> changes;
        bool expected;
    } cases[] = {
        {"three cells onto three elements", &m.colours, m.c[1], m.c[3], 1, 3, false, false, none, true},
        {"kind 3 with an empty text", &m.colours, m.c[1], m.c[3], 1, 3, false, false, {{0, 1, 3, ""}}, false},
        {"kind 4 with an empty text", &m.colours, m.c[1], m.c[3], 1, 3, false, false, {{0, 2, 4, ""}}, false},
        {"kinds 1, 2, 8 and 4 with a text", &m.colours, m.c[0], m.c[3], 1, 4, false, false,
         {{0, 0, 1, ""}, {0, 1, 2, ""}, {0, 2, 8, ""}, {0, 3, 4, "y"}}, true},
        {"another kind", &m.colours, m.c[1], m.c[3], 1, 3, false, false, {{0, 1, 5, "y"}}, false},
        {"another kind that the validator accepts", &m.colours, m.c[1], m.c[3], 1, 3, false, false,
         {{0, 1, 5, "", true}}, true},
        {"an absent cell", &m.colours, m.c[1], m.c[3], 1, 3, false, false, {{0, 1, kAbsent, ""}}, true},
        {"the refuse flag", &m.colours, m.c[1], m.c[3], 1, 3, false, true, none, false},
        {"one cell more than one selected element", &m.colours, m.c[1], m.c[1], 1, 2, false, false, none, true},
        {"one cell more, its first line failing", &m.colours, m.c[1], m.c[1], 1, 2, false, false,
         {{0, 1, 3, ""}}, false},
        {"a run that ends at the list's end", &m.colours, m.c[3], m.c[3], 1, 2, false, false, none, true},
        {"a run beyond the list", &m.colours, m.c[3], m.c[3], 1, 3, false, false, none, false},
        {"two selected elements, three cells", &m.colours, m.c[1], m.c[2], 1, 3, false, false, none, false},
        {"one selected element, two lines", &m.colours, m.c[1], m.c[1], 2, 2, false, false, none, false},
        {"an empty block", &m.colours, m.c[1], m.c[1], 1, 0, false, false, none, true},
        {"same size, two full lines", &m.colours, m.c[1], m.c[3], 2, 3, false, false, none, false},
        {"same size, a second line of kind 1", &m.colours, m.c[1], m.c[3], 2, 3, false, false,
         {{1, 0, 1, "a"}, {1, 1, 1, "b"}, {1, 2, 1, "c"}}, true},
        {"same size, a second line of kind 2", &m.colours, m.c[1], m.c[3], 2, 3, false, false,
         {{1, 0, 2, "a"}, {1, 1, 2, "b"}, {1, 2, 2, "c"}}, false},
        {"same size, a second line absent but for one cell of kind 1", &m.colours, m.c[1], m.c[3], 2, 3, false,
         false, {{1, 0, kAbsent, ""}, {1, 1, 1, ""}, {1, 2, kAbsent, ""}}, true},
        {"transposed: the list runs down the rows", &m.colours, m.c[1], m.c[3], 1, 3, true, false, none, true},
        {"a column pasted onto a row of elements", &m.colours, m.c[1], m.c[3], 3, 1, false, false, none, false},
        {"the list's named type as target", &m.colours, &m.colours, &m.colours, 1, 5, false, false, none, true},
        {"no targets", &m.colours, nullptr, nullptr, 1, 1, false, false, none, false},
        {"a type without a compiled type", &m.untyped, m.c[1], m.c[1], 1, 1, false, false, none, false},
        {"groups: a group line and an element line", &m.places, &m.groupA, &m.groupB, 2, 3, false, false, none,
         true},
        {"groups: a third line of text", &m.places, &m.groupA, &m.groupB, 3, 3, false, false, none, false},
        {"groups: a third line of kind 1", &m.places, &m.groupA, &m.groupB, 3, 3, false, false,
         {{2, 0, 1, ""}, {2, 1, 1, ""}, {2, 2, 1, ""}}, true},
        {"one group's elements", &m.places, &m.groupA, &m.groupA, 1, 2, false, false, none, true},
        {"elements of groups: one line only", &m.places, m.a0, m.a1, 2, 2, false, false, none, false},
        {"elements across groups", &m.places, m.a1, m.b0, 1, 2, false, false, none, true},
        {"object list members", &m.watched, &m.watched, &m.watched, 1, 2, false, false, none, true},
        {"an object list member is never extended", &m.solo, &m.solo, &m.solo, 1, 2, false, false, none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnCellStore block = PasteBlock(c.lines, c.length, c.transposed, c.changes);
        EXPECT_EQ(c.type->CanPasteCells(block, c.first, c.last, c.transposed, c.refuse), c.expected);
    }
}

TEST(VnNamedTypePaste, LeavesAndAncestors)
{
    PasteModel m;
    VnNamedType numbers(&m.root, 0);
    numbers.SetCompiledType(VnIntegerType::Create(1, 1, 3));
    VnNamedType empty(&m.root, 0);
    empty.SetCompiledType(VnPtr<VnType>(new VnElementListType(0, &empty)));

    const struct
    {
        const char* name;
        VnNamedObject* object;
        VnNamedObject* first;
        VnNamedObject* last;
    } cases[] = {
        {"an element is its own leaf", m.c[2], m.c[2], m.c[2]},
        {"a flat list's type", &m.colours, m.c[0], m.c[4]},
        {"a hierarchical list's type", &m.places, m.a0, m.b0},
        {"a group", &m.groupA, m.a0, m.a1},
        {"an object list's type", &m.watched, &m.members[0], &m.members[1]},
        {"a type without a compiled type", &m.untyped, nullptr, nullptr},
        {"a type that is no list", &numbers, nullptr, nullptr},
        {"an empty list", &empty, nullptr, nullptr},
        {"another kind of object", &m.root, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.object->FirstLeaf(), c.first);
        EXPECT_EQ(c.object->LastLeaf(), c.last);
    }

    EXPECT_EQ(m.a0->AncestorAt(0), m.a0);
    EXPECT_EQ(m.a0->AncestorAt(1), &m.groupA);
    EXPECT_EQ(m.a0->AncestorAt(3), &m.root);
    EXPECT_EQ(m.a0->AncestorAt(4), nullptr);
    EXPECT_EQ(m.a0->AncestorAt(9), nullptr);
}
