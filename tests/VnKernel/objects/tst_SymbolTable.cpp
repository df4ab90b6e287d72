#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnTokenlist.h"
#include "tokens/VnReservedWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class SymbolTableTest : public ::testing::Test
{
protected:
    // The tokens refer to the objects, so they go first.
    ~SymbolTableTest() override { Table().ReleaseKeywordTokens(); }

    // A predefined object of the kind, entered in the model at its PredefinedId.
    TestObject* Predefined(int kind, int32_t id)
    {
        mObjects.push_back(std::make_unique<TestObject>(&mModel, kind, 0u, id));
        mModel.RegisterPredefinedObject(mObjects.back().get());
        return mObjects.back().get();
    }

    TestObject* Named(int kind, const VnNameList& names)
    {
        mObjects.push_back(std::make_unique<TestObject>(&mModel, kind));
        TestObject* object = mObjects.back().get();
        for (const VnNameEntry& entry : names) {
            object->SetName(entry);
            Table().InsertEntry(object, entry);
        }
        return object;
    }

    VnSymbolTable& Table() { return *mModel.SymbolTable(); }

    // The objects of the entries equivalent to the text, in index order.
    std::vector<const VnNamedObject*> ObjectsNamed(const QString& text)
    {
        std::vector<const VnNamedObject*> objects;
        Table().VisitEntriesNamed(text, [&](const VnSymbolTable::IndexEntry& entry) {
            objects.push_back(entry.object);
        });
        return objects;
    }

    VnModel mModel;
    std::vector<std::unique_ptr<TestObject>> mObjects;
    const VnLocaleInfo* mEnglish = VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
    const VnLocaleInfo* mGerman = VnNamedObject::LocaleByName(QStringLiteral("de_DE"));
};

TEST_F(SymbolTableTest, EveryModelHasItsOwnTable)
{
    VnModel other;
    ASSERT_NE(mModel.SymbolTable(), nullptr);
    EXPECT_EQ(mModel.SymbolTable()->Model(), &mModel);
    EXPECT_EQ(other.SymbolTable()->Model(), &other);
    EXPECT_NE(other.SymbolTable(), mModel.SymbolTable());
}

TEST_F(SymbolTableTest, ScopeRoots)
{
    TestObject root(&mModel, VnNamedObject::SubmodelKind);
    TestObject builtIns(&mModel, VnNamedObject::SubmodelKind);
    for (int i = 0; i < VnSymbolTable::ScopeRootCount; ++i)
        EXPECT_EQ(Table().ScopeRootAt(i), nullptr) << i;
    Table().SetScopeRoot(VnSymbolTable::ModelRoot, &root);
    Table().SetScopeRoot(VnSymbolTable::BuiltInsRoot, &builtIns);
    Table().SetScopeRoot(VnSymbolTable::ScopeRootCount, &root);
    Table().SetScopeRoot(-1, &root);
    EXPECT_EQ(Table().ScopeRootAt(VnSymbolTable::ModelRoot), &root);
    EXPECT_EQ(Table().ScopeRootAt(VnSymbolTable::BuiltInsRoot), &builtIns);
    EXPECT_EQ(Table().ScopeRootAt(VnSymbolTable::CurrentScope), nullptr);
    EXPECT_EQ(Table().ScopeRootAt(VnSymbolTable::ScopeRootCount), nullptr);
    EXPECT_EQ(Table().ScopeRootAt(-1), nullptr);
}

TEST_F(SymbolTableTest, PredefinedObjectsByKindWithinTheirTables)
{
    const struct {
        int kind;
        int32_t size;  // -1: no fixed size
    } tables[] = {
        {VnNamedObject::KeywordKind, 86}, {VnNamedObject::TypeKind, 13},     {VnNamedObject::ElementKind, 28},
        {VnNamedObject::UnitKind, 157},   {VnNamedObject::VariableKind, 42}, {VnNamedObject::DiagramKind, 2},
        {VnNamedObject::FunctionKind, -1},
    };
    for (const auto& t : tables) {
        const TestObject* first = Predefined(t.kind, 0);
        EXPECT_EQ(Table().PredefinedObject(t.kind, 0), first) << t.kind;
        EXPECT_EQ(Table().PredefinedObject(t.kind, -1), nullptr) << t.kind;
        if (t.size > 0) {
            const TestObject* last = Predefined(t.kind, t.size - 1);
            Predefined(t.kind, t.size);
            EXPECT_EQ(Table().PredefinedObject(t.kind, t.size - 1), last) << t.kind;
            EXPECT_EQ(Table().PredefinedObject(t.kind, t.size), nullptr) << t.kind;
        } else {
            const TestObject* far = Predefined(t.kind, 397);
            EXPECT_EQ(Table().PredefinedObject(t.kind, 397), far);
        }
    }
    // Kinds without predefined objects have no table.
    Predefined(VnNamedObject::LabelKind, 0);
    EXPECT_EQ(Table().PredefinedObject(VnNamedObject::LabelKind, 0), nullptr);
    EXPECT_EQ(Table().PredefinedObject(VnNamedObject::KeywordKind, 1), nullptr);
}

TEST_F(SymbolTableTest, NameIndexWalksEquivalentNamesOnly)
{
    const VnNamedObject* a = Named(VnNamedObject::VariableKind, {VnNameEntry(mEnglish, QStringLiteral("Sales tax"))});
    const VnNamedObject* b = Named(VnNamedObject::VariableKind, {VnNameEntry(mGerman, QStringLiteral("sales_TAX"))});
    const VnNamedObject* c =
        Named(VnNamedObject::VariableKind, {VnNameEntry(nullptr, QStringLiteral("Sales\u00ADtax"), 1)});
    Named(VnNamedObject::VariableKind, {VnNameEntry(mEnglish, QStringLiteral("Sales taxes")),
                                        VnNameEntry(mEnglish, QStringLiteral("Sale stax x"))});
    Named(VnNamedObject::VariableKind, {VnNameEntry(mEnglish, QStringLiteral("Sales ta"))});

    const auto found = ObjectsNamed(QStringLiteral("SALESTAX"));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(std::count(found.begin(), found.end(), a) == 1);
    EXPECT_TRUE(std::count(found.begin(), found.end(), b) == 1);
    EXPECT_TRUE(std::count(found.begin(), found.end(), c) == 1);
    EXPECT_TRUE(ObjectsNamed(QStringLiteral("nothing")).empty());
    EXPECT_EQ(ObjectsNamed(QStringLiteral("salestaxes")).size(), 1u);
    EXPECT_EQ(Table().EntryCount(), 6);
}

TEST_F(SymbolTableTest, RemovingEntriesAndUnregistering)
{
    const VnNameEntry english(mEnglish, QStringLiteral("Cost"));
    const VnNameEntry german(mGerman, QStringLiteral("Cost"));
    const VnNameEntry plural(mEnglish, QStringLiteral("Costs"), 2);
    TestObject* a = Named(VnNamedObject::VariableKind, {english, german, plural});
    TestObject* b = Named(VnNamedObject::VariableKind, {english});

    // Only the entry of that object, locale, form and text goes.
    Table().RemoveEntry(a, VnNameEntry(mEnglish, QStringLiteral("COST")));
    Table().RemoveEntry(a, VnNameEntry(mEnglish, QStringLiteral("Cost"), 1));
    EXPECT_EQ(ObjectsNamed(QStringLiteral("cost")).size(), 3u);
    Table().RemoveEntry(a, english);
    auto remaining = ObjectsNamed(QStringLiteral("cost"));
    ASSERT_EQ(remaining.size(), 2u);
    EXPECT_TRUE((remaining[0] == a && remaining[1] == b) || (remaining[0] == b && remaining[1] == a));

    Table().Unregister(a);
    EXPECT_EQ(ObjectsNamed(QStringLiteral("cost")), std::vector<const VnNamedObject*>{b});
    EXPECT_TRUE(ObjectsNamed(QStringLiteral("costs")).empty());

    // An index keeps no entries in the index, so unregistering it leaves them alone.
    TestObject* index = Named(VnNamedObject::IndexKind, {VnNameEntry(mEnglish, QStringLiteral("i"))});
    Table().Unregister(index);
    EXPECT_EQ(ObjectsNamed(QStringLiteral("i")).size(), 1u);
}

TEST_F(SymbolTableTest, KeywordTokensPointAtTheirPredefinedObjects)
{
    EXPECT_FALSE(Table().HasKeywordTokens());
    EXPECT_EQ(Table().KeywordToken(0).Kind(), 0);
    EXPECT_EQ(Table().OpenParenItem(1).Kind(), 0);

    std::vector<TestObject*> keywords;
    for (int id = 0; id < VnSymbolTable::KeywordCount; ++id)
        keywords.push_back(Predefined(VnNamedObject::KeywordKind, id));
    const struct {
        int entry;
        int kind;
        int32_t id;
    } others[] = {
        {25, VnNamedObject::FunctionKind, 2},   {38, VnNamedObject::FunctionKind, 282},
        {39, VnNamedObject::TypeKind, 0},       {44, VnNamedObject::TypeKind, 11},
        {45, VnNamedObject::FunctionKind, 28},  {53, VnNamedObject::FunctionKind, 156},
        {54, VnNamedObject::VariableKind, 9},   {55, VnNamedObject::VariableKind, 10},
        {56, VnNamedObject::VariableKind, 0},   {64, VnNamedObject::VariableKind, 8},
        {69, VnNamedObject::FunctionKind, 123}, {85, VnNamedObject::FunctionKind, 397},
    };
    std::vector<TestObject*> expected(VnSymbolTable::KeywordTokenCount, nullptr);
    for (const auto& o : others)
        expected[static_cast<size_t>(o.entry)] = Predefined(o.kind, o.id);

    Table().BuildKeywordTokens();
    ASSERT_TRUE(Table().HasKeywordTokens());
    for (int entry = 0; entry < VnSymbolTable::KeywordTokenCount; ++entry) {
        const VnToken token = Table().KeywordToken(entry);
        ASSERT_EQ(token.Kind(), VnToken::RToken::NameKind) << entry;
        VnNamedObject* object = token->Object();
        // The keyword entries agree with the process-wide built-in tokens of the token lists.
        const int keywordId = VnReservedWords::IdOf(VnTokenlist::BuiltInObject(VnTokenlist::BuiltIn(entry)));
        if (keywordId >= 0)
            EXPECT_EQ(object, keywords[static_cast<size_t>(keywordId)]) << entry;
        else if (expected[static_cast<size_t>(entry)])
            EXPECT_EQ(object, expected[static_cast<size_t>(entry)]) << entry;
        else
            EXPECT_EQ(object, nullptr) << entry;  // not made in this model
    }
    EXPECT_EQ(Table().KeywordToken(VnSymbolTable::KeywordTokenCount).Kind(), 0);
    EXPECT_EQ(Table().KeywordToken(-1).Kind(), 0);

    const struct {
        VnTokenRef item;
        int keyword;
    } items[] = {
        {Table().OpenParenItem(3), VnReservedWords::OpenParen},
        {Table().SeparatorItem(3), VnReservedWords::Comma},
        {Table().CloseParenItem(3), VnReservedWords::CloseParen},
    };
    for (const auto& i : items) {
        EXPECT_EQ(i.item.Layout(), 3u);
        EXPECT_EQ(i.item.Record().Object(), keywords[static_cast<size_t>(i.keyword)]) << i.keyword;
    }
    EXPECT_EQ(Table().OpenParenItem(0).Token().get(), Table().KeywordToken(4).get());
}

TEST_F(SymbolTableTest, BuildingKeywordTokensTwiceKeepsTheFirstTable)
{
    TestObject* first = Predefined(VnNamedObject::KeywordKind, VnReservedWords::Bar);
    Table().BuildKeywordTokens();
    const VnToken::RToken* record = Table().KeywordToken(0).get();
    ASSERT_NE(record, nullptr);

    mModel.UnregisterPredefinedObject(first);
    const TestObject* second = Predefined(VnNamedObject::KeywordKind, VnReservedWords::Bar);
    Table().BuildKeywordTokens();
    EXPECT_EQ(Table().KeywordToken(0).get(), record);
    EXPECT_EQ(Table().KeywordToken(0)->Object(), first);

    // Released by the model's teardown; a new table takes the objects as they are then.
    Table().ReleaseKeywordTokens();
    EXPECT_FALSE(Table().HasKeywordTokens());
    Table().BuildKeywordTokens();
    EXPECT_EQ(Table().KeywordToken(0)->Object(), second);
}

}  // namespace
