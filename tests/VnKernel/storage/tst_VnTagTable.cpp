#include "storage/VnTagTable.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kNone = VnTagTable::NoId;
constexpr uint16_t kGlobal = VnTagTable::GlobalContext;

// Two elements share a list-like base context; a third has no global entry of its own.
struct TagTableFixture : ::testing::Test
{
    TagTableFixture()
    {
        table.Insert(6000, "/Shared/");
        table.Insert(6001, "v:Chart", kGlobal, 6000);
        table.Insert(6002, "v:Table", kGlobal, 6000);
        table.Insert(6003, "v:Nested", kGlobal, 6001);
        table.Insert(100, "Width", 6000);
        table.Insert(101, "Height", 6000);
        table.Insert(120, "Width", 6002);  // the table's own Width
        table.Insert(102, "Title", 6001);
        table.Insert(200, "Fixed", 6010);  // context 6010 has no element entry
    }
    VnTagTable table;
};

TEST(VnTagTable, BaseTableIsGlobal)
{
    VnTagTable table;
    const struct
    {
        uint16_t id;
        const char* name;
    } kBase[] = {{70, "Id"},           {805, "Version"},     {806, "ReadVersion"},
                 {807, "AppBuildNumber"}, {800, "xlink:href"}, {801, "xlink:type"},
                 {802, "xlink:show"},  {803, "xlink:actuate"}, {804, "xmlns:xlink"}};
    for (const auto& entry : kBase) {
        EXPECT_EQ(table.ElementId(QLatin1String(entry.name)), entry.id) << entry.name;
        EXPECT_EQ(table.NameId(QLatin1String(entry.name), kGlobal), entry.id) << entry.name;
        EXPECT_EQ(table.NameText(entry.id, kGlobal), QLatin1String(entry.name));
    }
    EXPECT_EQ(table.ElementId(QLatin1String("id")), kNone);  // case matters
}

TEST_F(TagTableFixture, NamesResolveAlongTheBaseChain)
{
    // Own context, base, base of base, and the global context at the end of the chain.
    EXPECT_EQ(table.NameId(QLatin1String("Title"), 6001), 102);
    EXPECT_EQ(table.NameId(QLatin1String("Width"), 6001), 100);
    EXPECT_EQ(table.NameId(QLatin1String("Width"), 6003), 100);
    EXPECT_EQ(table.NameId(QLatin1String("Title"), 6003), 102);
    EXPECT_EQ(table.NameId(QLatin1String("Id"), 6003), 70);
    EXPECT_EQ(table.NameId(QLatin1String("Title"), 6002), kNone);
    // The element's own definition wins over its base's.
    EXPECT_EQ(table.NameId(QLatin1String("Width"), 6002), 120);
    EXPECT_EQ(table.NameText(120, 6002), QLatin1String("Width"));
    EXPECT_EQ(table.NameText(100, 6003), QLatin1String("Width"));
    EXPECT_EQ(table.NameText(70, 6003), QLatin1String("Id"));
    EXPECT_TRUE(table.NameText(102, 6002).isEmpty());
}

TEST_F(TagTableFixture, ContextWithoutElementEntryFindsOnlyItsOwnNames)
{
    EXPECT_EQ(table.NameId(QLatin1String("Fixed"), 6010), 200);
    EXPECT_EQ(table.NameId(QLatin1String("Id"), 6010), kNone);
    EXPECT_TRUE(table.NameText(70, 6010).isEmpty());
    EXPECT_EQ(table.AttributeName(6010, 70), QStringLiteral("70"));
}

TEST_F(TagTableFixture, MessagesFallBackToDecimal)
{
    EXPECT_EQ(table.ElementId(QLatin1String("v:Unknown")), kNone);
    EXPECT_EQ(table.ElementName(6001), QStringLiteral("v:Chart"));
    EXPECT_EQ(table.ElementName(4321), QStringLiteral("4321"));
    EXPECT_EQ(table.AttributeName(6002, 120), QStringLiteral("Width"));
    EXPECT_EQ(table.AttributeName(6002, 70), QStringLiteral("Id"));
    EXPECT_EQ(table.AttributeName(6002, 999), QStringLiteral("999"));
}

TEST(VnTagTable, LaterInsertReplaces)
{
    VnTagTable table;
    table.Insert(6001, "v:Chart");
    table.Insert(100, "Width", 6001);
    table.Insert(101, "Width", 6001);
    EXPECT_EQ(table.NameId(QLatin1String("Width"), 6001), 101);
    // The id index keeps both ids: each still names the attribute for writers.
    EXPECT_EQ(table.NameText(100, 6001), QLatin1String("Width"));
    EXPECT_EQ(table.NameText(101, 6001), QLatin1String("Width"));
}

TEST(VnTagTable, CyclicOrSelfBasesEndTheLookup)
{
    VnTagTable table;
    table.Insert(6001, "a", kGlobal, 6002);
    table.Insert(6002, "b", kGlobal, 6001);
    table.Insert(kGlobal, "self");  // an element entry for the global id, based on itself
    EXPECT_EQ(table.NameId(QLatin1String("Missing"), 6001), kNone);
    EXPECT_TRUE(table.NameText(999, 6002).isEmpty());
    EXPECT_EQ(table.NameId(QLatin1String("Id"), 6001), kNone);
}

}  // namespace
