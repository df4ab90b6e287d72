#include "types/VnTypeDefinition.h"

#include "model/VnModel.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnTypeClient.h"
#include "undo/VnUndoManager.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// A list "List" of elements named a, b, c, ... directly under its named type.
struct RemovalListModel
{
    explicit RemovalListModel(int count)
    {
        list.SetCompiledType(VnPtr<VnType>(new VnElementListType(count, &list)));
        for (int i = 0; i < count; ++i) {
            elements.push_back(std::make_unique<VnNamedElement>(&list, VnNamedElement::NoOrdinal, 0, -1));
            elements.back()->SetName(QStringLiteral("en"), QString(QChar('a' + i)));
            elements.back()->AttachAt(i);
        }
    }

    const VnListType* List() const { return list.CompiledType()->CastToList(); }

    // The element names in list order; "-" for an empty slot.
    QString Names() const
    {
        QStringList names;
        for (VnNamedObject* element : List()->ElementObjects())
            names.append(element ? element->Name(QStringLiteral("en")) : QStringLiteral("-"));
        return names.join(QLatin1Char(' '));
    }

    // Every element in the list knows its place there.
    bool ElementsConsistent() const
    {
        for (int i = 0; i < List()->Cardinality(); ++i) {
            VnNamedElement* element = List()->ElementObjectAt(i)->CastToElement();
            if (element->Ordinal() != i || element->List() != List())
                return false;
        }
        return true;
    }

    // A named subrange below the list from first to last, defined by its tokens.
    VnNamedType* AddSubrange(int first, int last)
    {
        subranges.push_back(std::make_unique<VnNamedType>(&list, 0));
        VnNamedType* subrange = subranges.back().get();
        subrange->Definition()->ReplaceCompiledType(
            VnPtr<VnType>(new VnListSubrangeType(List(), first, last - first + 1, subrange)));
        auto tokens = std::make_unique<VnTokenlist>(subrange);
        tokens->Add(VnTokenRef::Null, elements[first].get());
        tokens->AppendKeywordTo(VnTokenRef::One);
        tokens->Add(VnTokenRef::One, elements[last].get());
        tokens->Finish();
        subrange->Definition()->SetTokens(std::move(tokens));
        return subrange;
    }

    VnModel model;
    VnUndoManager manager{&model};
    RootObject root{&model};
    VnNamedType list{&root, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
    std::vector<std::unique_ptr<VnNamedType>> subranges;
};

// A variable dimensioned by a type: keeps one row per element and records how it is told to
// follow a type map.
class RowRecordingClient : public VnTypeClient
{
public:
    explicit RowRecordingClient(const VnType* type, QStringList initialRows = {}) : rows(initialRows), mType(type) {}
    const VnType* Type(void*, const QVector<int>&, const QVector<int>&) override { return mType; }
    bool FollowsWholeLists() const override { return false; }
    void InsertElements(void*, int start, int count, bool, int, const QByteArray&) override
    {
        log.append(QStringLiteral("insert %1 %2").arg(start).arg(count));
        for (int i = 0; i < count; ++i)
            rows.insert(start, QStringLiteral("new"));
    }
    void MoveElements(void*, int start, int source, int count) override
    {
        log.append(QStringLiteral("move %1 %2 %3").arg(start).arg(source).arg(count));
        const QStringList moved = rows.mid(source, count);
        for (int i = 0; i < count; ++i)
            rows.removeAt(source);
        for (int i = 0; i < moved.size(); ++i)
            rows.insert(start + i, moved[i]);
    }
    void DeleteElements(void*, int start, int count) override
    {
        log.append(QStringLiteral("delete %1 %2").arg(start).arg(count));
        for (int i = 0; i < count; ++i)
            rows.removeAt(start);
    }
    void ResetElements(void*, int start, int count) override
    {
        log.append(QStringLiteral("reset %1 %2").arg(start).arg(count));
        for (int i = 0; i < count; ++i)
            rows[start + i] = QStringLiteral("new");
    }
    void TypeChanged(void*) override { log.append(QStringLiteral("changed")); }
    void BeginTypeReplacement(void*, const VnType*, const VnType*) override {}
    void TypeReplaced(void*, const VnType*, const VnType* newType, int offset, int count) override
    {
        mType = newType;
        log.append(QStringLiteral("replaced %1 %2").arg(offset).arg(count));
    }

    QStringList rows;
    QStringList log;

private:
    const VnType* mType;
};

}  // namespace

TEST(RemoveElements, RunsAtStartMiddleEndAndOutOfRange)
{
    struct Case {
        const char* name;
        int position;
        int count;
        const char* names;
    } const cases[] = {
        {"start", 0, 1, "b c d e"},
        {"middle", 1, 1, "a c d e"},
        {"middle run", 1, 3, "a e"},
        {"end", 4, 1, "a b c d"},
        {"all elements", 0, 5, ""},
        {"run past the end stops there", 3, 9, "a b c"},
        {"negative position", -1, 2, "a b c d e"},
        {"position past the end", 5, 1, "a b c d e"},
        {"empty run", 2, 0, "a b c d e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemovalListModel m(5);
        const VnPtr<VnType> old(const_cast<VnListType*>(m.List()));

        m.list.Definition()->RemoveElements(c.position, c.count);

        EXPECT_EQ(m.Names(), QString::fromUtf8(c.names));
        EXPECT_TRUE(m.ElementsConsistent());
        const bool removed = QString::fromUtf8(c.names) != QStringLiteral("a b c d e");
        EXPECT_EQ(m.List() != old.get(), removed);
        EXPECT_EQ(m.manager.UndoCount(), removed ? 1 : 0);
        if (removed) {
            EXPECT_TRUE(m.list.Definition()->State() & VnTypeDefinition::TypeChangedBit);
            // The removed elements left the old list too.
            for (VnNamedObject* slot : old->CastToList()->ElementObjects())
                EXPECT_EQ(slot, nullptr);
        }
    }
}

TEST(RemoveElements, UsersOfTheListFollowWithTheirRows)
{
    RemovalListModel m(3);
    const VnPtr<VnType> old(const_cast<VnListType*>(m.List()));
    RowRecordingClient variable(old.get(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    m.model.RegisterTypeClient(&variable, nullptr);

    m.list.Definition()->RemoveElements(1, 1);
    m.model.UnregisterTypeClient(&variable, nullptr);

    EXPECT_EQ(m.Names(), QStringLiteral("a c"));
    EXPECT_EQ(m.elements[2]->Ordinal(), 1);
    // The variable loses the row of b and keeps those of a and c, and then uses the new list.
    EXPECT_EQ(variable.rows, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    ASSERT_FALSE(variable.log.isEmpty());
    EXPECT_EQ(variable.log.constLast(), QStringLiteral("replaced 0 2"));
    EXPECT_EQ(variable.Type(nullptr, {}, {}), m.List());
}

TEST(RemoveElements, ASubrangeAfterTheRunIsToldItsShift)
{
    RemovalListModel m(6);
    const VnPtr<VnType> after(new VnListSubrangeType(m.List(), 3, 2, &m.list));
    RowRecordingClient variable(after.get());
    m.model.RegisterTypeClient(&variable, nullptr);

    m.list.Definition()->RemoveElements(0, 2);
    m.model.UnregisterTypeClient(&variable, nullptr);

    ASSERT_FALSE(variable.log.isEmpty());
    EXPECT_EQ(variable.log.constLast(), QStringLiteral("replaced -2 -1"));
}

TEST(RemoveElements, RemovingFromAGroupCountsFromItsFirstElement)
{
    RemovalListModel m(6);
    VnNamedType* group = m.AddSubrange(3, 5);

    group->Definition()->RemoveElements(1, 1);

    EXPECT_EQ(m.Names(), QStringLiteral("a b c d f"));
    EXPECT_TRUE(m.ElementsConsistent());
}

TEST(RemoveElements, NamedSubrangesAreAdjustedFirst)
{
    struct Case {
        const char* name;
        int position;
        int count;
        const char* text;
    } const cases[] = {
        {"inside the subrange", 2, 1, "b to d"},
        {"its start", 1, 2, "d to d"},
        {"its end", 2, 3, "b to b"},
        {"after it", 4, 1, "b to d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemovalListModel m(5);
        VnNamedType* subrange = m.AddSubrange(1, 3);
        m.list.Definition()->RemoveElements(c.position, c.count);
        EXPECT_EQ(subrange->Definition()->Text(), QString::fromUtf8(c.text));
    }
}

TEST(RemoveElements, UndoPutsTheElementsBackAndRedoRemovesThemAgain)
{
    struct Case {
        const char* name;
        int position;
        int count;
    } const cases[] = {
        {"start", 0, 2},
        {"middle", 2, 1},
        {"end", 3, 2},
        {"all", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemovalListModel m(5);
        m.list.Definition()->RemoveElements(c.position, c.count);
        const QString removed = m.Names();

        ASSERT_TRUE(m.manager.Undo());
        EXPECT_EQ(m.Names(), QStringLiteral("a b c d e"));
        EXPECT_TRUE(m.ElementsConsistent());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m.List()->ElementObjectAt(i), m.elements[i].get());

        ASSERT_TRUE(m.manager.Redo());
        EXPECT_EQ(m.Names(), removed);
        EXPECT_TRUE(m.ElementsConsistent());
        EXPECT_EQ(m.manager.UndoCount(), 1);
        EXPECT_EQ(m.manager.RedoCount(), 0);
    }
}

TEST(RemoveElements, UndoRestoresTheSubranges)
{
    // The subrange b to c loses c, and takes it in again when it comes back after b.
    RemovalListModel m(4);
    VnNamedType* subrange = m.AddSubrange(1, 2);
    m.list.Definition()->RemoveElements(2, 1);
    EXPECT_EQ(subrange->Definition()->Text(), QStringLiteral("b to b"));

    ASSERT_TRUE(m.manager.Undo());
    EXPECT_EQ(subrange->Definition()->Text(), QStringLiteral("b to c"));
}
