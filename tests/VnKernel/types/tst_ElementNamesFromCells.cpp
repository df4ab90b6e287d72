#include "types/VnNamedType.h"

#include "VnCellStore.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "types/VnElementListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnObjectListType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// A member of an object list.
class CellMember : public VnNamedObject
{
public:
    explicit CellMember(VnModel* model) : VnNamedObject(model, 0, -1, 0) {}
    int Kind() const override { return VariableKind; }
};

class SkipAll : public VnCellStore::Validator
{
public:
    bool Accepts(const VnCellStore::Cell&) const override { return true; }
};

// One cell of a test block; kind kAbsent leaves the position without a cell.
struct CellSpec
{
    int kind;
    const char* text;
    bool skipped = false;
};

CellSpec T(const char* text)
{
    return {3, text};
}

// Lines of cells, each line one element (with its groups first); the first cell lies at
// (2, 5) and the lines run down the rows when transposed, else along the columns.
VnCellStore NameBlock(const std::vector<std::vector<CellSpec>>& lines, bool transposed)
{
    const VnCellStore::Position first(2, 5);
    const auto at = [&](int along, int across) {
        return transposed ? VnCellStore::Position(first.first + along, first.second + across)
                          : VnCellStore::Position(first.first + across, first.second + along);
    };
    size_t width = 0;
    for (const auto& line : lines)
        width = std::max(width, line.size());
    VnCellStore block(first, at(int(lines.size()) - 1, int(width) - 1));
    for (size_t along = 0; along < lines.size(); ++along) {
        for (size_t across = 0; across < lines[along].size(); ++across) {
            const CellSpec& entry = lines[along][across];
            if (entry.kind == kAbsent)
                continue;
            VnCellStore::Cell cell{entry.kind, nullptr, QString::fromUtf8(entry.text)};
            if (entry.skipped)
                cell.validator = std::make_shared<SkipAll>();
            block.SetCell(at(int(along), int(across)), cell);
        }
    }
    return block;
}

// Named types of one model with undo and locales, every object named in the current locale:
// Colours: the flat list c0 .. c4 (c1 also has a short name and a German name).
// Places: a0 a1 under the group A, b0 under the group B.
// Watched: an object list of the members m0 m1 m2, the group W spanning m0 and m1.
// Untyped: no compiled type.
class ElementNamesFromCellsTest : public ::testing::Test
{
protected:
    ElementNamesFromCellsTest()
    {
        const auto list = [](int count, VnNamedType& owner) {
            VnPtr<VnListType> type(new VnElementListType(count, &owner));
            owner.SetCompiledType(VnPtr<VnType>(type.get()));
            return type;
        };
        list(5, colours);
        for (int i = 0; i < 5; ++i)
            c.push_back(NewElement(&colours, i, QStringLiteral("c%1").arg(i)));
        c[1]->SetName(VnNameEntry(Current(), QStringLiteral("short"), 1));
        c[1]->SetName(VnNameEntry(German(), QStringLiteral("Farbe"), 0));

        const VnPtr<VnListType> placesList = list(3, places);
        a0 = NewElement(&groupA, 0, QStringLiteral("a0"));
        a1 = NewElement(&groupA, 1, QStringLiteral("a1"));
        b0 = NewElement(&groupB, 2, QStringLiteral("b0"));
        groupA.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(placesList.get(), 0, 2, &groupA)));
        groupB.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(placesList.get(), 2, 1, &groupB)));
        Name(&groupA, QStringLiteral("A"));
        Name(&groupB, QStringLiteral("B"));

        const VnPtr<VnListType> watchedList(new VnObjectListType(3, &watched));
        for (int i = 0; i < 3; ++i) {
            watchedList->SetElementAt(i, &members[i]);
            Name(&members[i], QStringLiteral("m%1").arg(i));
        }
        watched.SetCompiledType(VnPtr<VnType>(watchedList.get()));
        groupW.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(watchedList.get(), 0, 2, &groupW)));
    }

    const VnLocaleInfo* Current() const { return locales.CurrentLocale(); }
    static const VnLocaleInfo* German() { return VnNamedObject::LocaleByName(QStringLiteral("de")); }

    void Name(VnNamedObject* object, const QString& text) { object->SetName(VnNameEntry(Current(), text, 0)); }

    VnNamedElement* NewElement(VnNamedObject* owner, int ordinal, const QString& name)
    {
        elements.push_back(std::make_unique<VnNamedElement>(owner, VnNamedElement::NoOrdinal, 8, -1));
        elements.back()->AttachAt(ordinal);
        elements.back()->SetName(VnNameEntry(Current(), name, 0));
        return elements.back().get();
    }

    // The long singular names in the current locale, "-" for none.
    QString Names(std::initializer_list<const VnNamedObject*> objects) const
    {
        QStringList names;
        for (const VnNamedObject* object : objects) {
            const QString text = object->Text(Current(), 0);
            names.append(text.isEmpty() ? QStringLiteral("-") : text);
        }
        return names.join(QLatin1Char(' '));
    }
    QString ColourNames() const { return Names({c[0], c[1], c[2], c[3], c[4]}); }
    QString PlaceNames() const { return Names({&groupA, a0, a1, &groupB, b0}); }
    QString MemberNames() const { return Names({&members[0], &members[1], &members[2]}); }
    QString AllNames() const { return ColourNames() + QStringLiteral(" | ") + PlaceNames() + QStringLiteral(" | ") + MemberNames(); }

    VnModel model;
    VnUndoManager manager{&model};
    VnLocaleCollection& locales{*model.SymbolTable()->Locales()};
    RootObject root{&model};
    VnNamedType colours{&root, 0};
    VnNamedType places{&root, 0};
    VnNamedType groupA{&places, 0};
    VnNamedType groupB{&places, 0};
    CellMember members[3]{CellMember(&model), CellMember(&model), CellMember(&model)};
    VnNamedType watched{&root, 0};
    VnNamedType groupW{&watched, 0};
    VnNamedType untyped{&root, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
    std::vector<VnNamedElement*> c;
    VnNamedElement* a0 = nullptr;
    VnNamedElement* a1 = nullptr;
    VnNamedElement* b0 = nullptr;
};

const char* const kColoursBefore = "c0 c1 c2 c3 c4";
const char* const kPlacesBefore = "A a0 a1 B b0";
const char* const kMembersBefore = "m0 m1 m2";

}  // namespace

TEST_F(ElementNamesFromCellsTest, NamesFromBlocks)
{
    const CellSpec absent{kAbsent, ""};
    const CellSpec empty{1, ""};
    const struct
    {
        const char* name;
        VnNamedType* type;
        VnNamedObject* start;
        VnNamedObject* end;
        std::vector<std::vector<CellSpec>> lines;
        bool transposed;
        bool suppress;
        const char* colours;
        const char* places;
        const char* members;
    } cases[] = {
        {"a row of texts over three elements", &colours, c[1], c[3], {{T("x")}, {T("y")}, {T("z")}}, false, false,
         "c0 x y z c4", kPlacesBefore, kMembersBefore},
        {"a column of texts, transposed", &colours, c[1], c[3], {{T("x")}, {T("y")}, {T("z")}}, true, false,
         "c0 x y z c4", kPlacesBefore, kMembersBefore},
        {"two names swapped", &colours, c[1], c[2], {{T("c2")}, {T("c1")}}, false, false, "c0 c2 c1 c3 c4",
         kPlacesBefore, kMembersBefore},
        {"kinds 1, 2 and 8 and 4 with a text", &colours, c[0], c[3], {{empty}, {{2, ""}}, {{8, "p"}}, {{4, "q"}}},
         false, false, "- - p q c4", kPlacesBefore, kMembersBefore},
        {"skipped and absent cells keep their names", &colours, c[1], c[3],
         {{{3, "x", true}}, {absent}, {{5, "", true}}}, false, false, kColoursBefore, kPlacesBefore, kMembersBefore},
        {"a rejected cell after accepted ones changes nothing", &colours, c[0], c[3],
         {{T("w")}, {T("x")}, {T("y")}, {{3, ""}}}, false, false, kColoursBefore, kPlacesBefore, kMembersBefore},
        {"content of another kind changes nothing", &colours, c[1], c[3], {{T("x")}, {{5, "y"}}, {T("z")}}, false,
         false, kColoursBefore, kPlacesBefore, kMembersBefore},
        {"kind 4 without a text changes nothing", &colours, c[1], c[2], {{T("x")}, {{4, ""}}}, true, false,
         kColoursBefore, kPlacesBefore, kMembersBefore},
        {"a first cell of kind 3 without a text changes nothing", &colours, c[1], c[3],
         {{{3, ""}}, {T("y")}, {T("z")}}, false, false, kColoursBefore, kPlacesBefore, kMembersBefore},
        {"the suppress flag", &colours, c[1], c[3], {{T("x")}, {T("y")}, {T("z")}}, false, true, kColoursBefore,
         kPlacesBefore, kMembersBefore},
        {"no start object", &colours, nullptr, c[3], {{T("x")}}, false, false, kColoursBefore, kPlacesBefore,
         kMembersBefore},
        {"a type without a compiled type", &untyped, c[1], c[1], {{T("x")}}, false, false, kColoursBefore,
         kPlacesBefore, kMembersBefore},
        {"block: kind 1 beyond an element's level", &colours, c[1], c[2], {{T("x"), empty}, {T("y"), empty}}, false,
         false, "c0 x y c3 c4", kPlacesBefore, kMembersBefore},
        {"block: other content beyond an element's level changes nothing", &colours, c[1], c[2],
         {{T("x"), absent}, {T("y"), {2, ""}}}, false, false, kColoursBefore, kPlacesBefore, kMembersBefore},
        {"block: groups in the cells before their elements", &places, &groupA, &groupB,
         {{T("G"), T("g0")}, {T("ignored"), T("g1")}, {T("H"), T("h0")}}, false, false, kColoursBefore,
         "G g0 g1 H h0", kMembersBefore},
        {"block: a group's cell on a later line is not read", &places, &groupA, &groupA,
         {{absent, T("g0")}, {{5, "bad"}, T("g1")}}, true, false, kColoursBefore, "A g0 g1 B b0", kMembersBefore},
        {"block: elements of two groups", &places, a1, b0, {{T("g1")}, {T("h0")}}, false, false, kColoursBefore,
         "A a0 g1 B h0", kMembersBefore},
        {"block: a group's elements without group cells", &places, &groupA, &groupA, {{empty, T("g0")}, {absent, T("g1")}},
         false, false, kColoursBefore, "- g0 g1 B b0", kMembersBefore},
        {"block: an element's cell beyond its level", &places, a0, a1, {{T("g0"), T("x")}, {T("g1")}}, false,
         false, kColoursBefore, kPlacesBefore, kMembersBefore},
        {"run: one element selected, the texts run on", &colours, c[1], c[1], {{T("x")}, {T("y")}, {T("z")}}, false,
         false, "c0 x y z c4", kPlacesBefore, kMembersBefore},
        {"run: positions beyond the list are passed over", &colours, c[3], c[3], {{T("x")}, {T("y")}, {T("z")}},
         false, false, "c0 c1 c2 x y", kPlacesBefore, kMembersBefore},
        {"run: only the first cell of a line is read", &colours, c[1], c[2],
         {{T("x"), {5, ""}}, {T("y"), T("no")}, {T("z")}}, true, false, "c0 x y z c4", kPlacesBefore,
         kMembersBefore},
        {"run: a rejected first cell changes nothing", &colours, c[1], c[2], {{T("x")}, {T("y")}, {{3, ""}}}, false,
         false, kColoursBefore, kPlacesBefore, kMembersBefore},
        {"run: object-list members within the list", &watched, &groupW, &groupW,
         {{T("n0"), T("no")}, {T("n1")}, {T("n2")}}, false, false, kColoursBefore, kPlacesBefore, "n0 n1 n2"},
        {"run: object-list members beyond the list", &watched, &groupW, &groupW,
         {{T("n0"), T("no")}, {T("n1")}, {T("n2")}, {T("n3")}}, false, false, kColoursBefore, kPlacesBefore,
         kMembersBefore},
        {"run: one line across over object-list members", &watched, &groupW, &groupW, {{T("n0")}, {T("n1")}, {T("n2")}, {T("n3")}},
         false, false, kColoursBefore, kPlacesBefore, "n0 n1 n2"},
    };
    const QString before = AllNames();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        item.type->NameElementsFromCells(NameBlock(item.lines, item.transposed), item.start, item.end,
                                         item.transposed, item.suppress);
        EXPECT_EQ(ColourNames(), QString::fromUtf8(item.colours));
        EXPECT_EQ(PlaceNames(), QString::fromUtf8(item.places));
        EXPECT_EQ(MemberNames(), QString::fromUtf8(item.members));
        // A refused block records no command either.
        if (AllNames() == before) {
            EXPECT_EQ(manager.UndoCount(), 0);
        }
        while (manager.Undo()) {
        }
        ASSERT_EQ(AllNames(), before);
    }
}

// Every name of the current locale goes, names of other locales stay; undo brings back each
// old name, redo the new ones.
TEST_F(ElementNamesFromCellsTest, ClearsTheLocaleAndUndoes)
{
    colours.NameElementsFromCells(NameBlock({{T("c2")}, {T("c1")}}, false), c[1], c[2], false, false);
    EXPECT_EQ(ColourNames(), QStringLiteral("c0 c2 c1 c3 c4"));
    EXPECT_EQ(c[1]->Text(Current(), 1), QString());
    EXPECT_EQ(c[1]->Text(German(), 0), QStringLiteral("Farbe"));
    EXPECT_GT(manager.UndoCount(), 0);

    while (manager.Undo()) {
    }
    EXPECT_EQ(ColourNames(), QString::fromUtf8(kColoursBefore));
    EXPECT_EQ(c[1]->Text(Current(), 1), QStringLiteral("short"));
    EXPECT_EQ(c[1]->Text(German(), 0), QStringLiteral("Farbe"));

    while (manager.Redo()) {
    }
    EXPECT_EQ(ColourNames(), QStringLiteral("c0 c2 c1 c3 c4"));
    EXPECT_EQ(c[1]->Text(Current(), 1), QString());
}
