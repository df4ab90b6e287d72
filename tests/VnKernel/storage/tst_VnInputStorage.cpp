#include "storage/VnInputStorage.h"

#include "base/VnException.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"

#include "VnStorageTestSupport.h"
#include "VnTestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A storage that opens one element with binary attribute records and takes inline values as a
// binary storage does: each inline read is remembered as a parsed attribute.
class BinaryLikeStorage : public VnInputStorage
{
public:
    BinaryLikeStorage(VnTagTable& tags, VnObjectIdTable& objects, QStringList& warnings)
        : VnInputStorage(tags, objects, nullptr, nullptr, warnings, 135)
    {
    }

    Token ReadToken() override
    {
        SetCurrentToken(EndDocument);
        return EndDocument;
    }

    void Open(uint16_t element, const QVector<QPair<uint16_t, QByteArray>>& records, const QByteArray& header = {})
    {
        PushElement(element, header, 0);
        for (const auto& record : records)
            AddAttribute(record.first, record.second, ValueNode::RawBinary);
    }
    void Close() { PopElement(); }
    ValueNode* Attach(uint16_t id) { return RememberAttribute(id); }

    // Inline values: one byte each.
    bool HasInlineValues() const override
    {
        return CurrentElement() && CurrentElement()->ReadPosition() < CurrentElement()->Bytes().size();
    }
    int32_t ReadInt32(uint16_t id) override
    {
        ElementNode* e = CurrentElement();
        const int32_t value = int8_t(e->Bytes().at(e->ReadPosition()));
        e->SetReadPosition(e->ReadPosition() + 1);
        RememberAttribute(id)->SetParsed<int32_t>(value);
        return value;
    }
    uint32_t ReadId(uint16_t id) override { return uint32_t(ReadInt32(id)); }
};

struct InputStorageFixture : ::testing::Test
{
    InputStorageFixture() : storage(tags, objects, warnings)
    {
        tags.Insert(6001, "v:Thing");
        tags.Insert(100, "A", 6001);
    }
    VnTagTable tags;
    VnObjectIdTable objects;
    QStringList warnings;
    BinaryLikeStorage storage;
};

TEST_F(InputStorageFixture, BinaryAttributesParseTheirWholeForms)
{
    storage.Open(6001, {{100, ByteString({0x01})},
                        {101, ByteString({0xBF})},
                        {102, ByteString({0xFF, 0x7F})},
                        {103, ByteString({0x80})},
                        {104, QByteArray()},
                        {105, ByteString({0x7F})},
                        {106, ByteString({0x05, 0x00, 0x00, 0x00, 0xE8, 0x03, 0x00, 0x00})},
                        {107, ByteString({0x80, 0xFF, 0x00, 0x00})},
                        {108, ByteString({0x01, 0x81, 0x00, 0x7F})},
                        {109, ByteString({0xC3, 0xA4})},
                        {110, ByteString({0x01, 0x02, 0x03, 0x04, 0x05})},
                        {111, ByteString({0x7F})}});
    EXPECT_TRUE(storage.ReadBoolRequired(100));
    EXPECT_EQ(storage.ReadLogicalRequired(101), VnCode32::Error);
    EXPECT_EQ(storage.ReadInt16Required(102), -129);
    EXPECT_EQ(VnReal::Bits(storage.ReadRealRequired(103)), VnReal::ErrorBits);
    EXPECT_EQ(VnReal::Bits(storage.ReadRealRequired(104)), VnReal::EmptyBits);
    EXPECT_EQ(storage.ReadIntegerRequired(105), VnCode32::Error);
    EXPECT_EQ(storage.ReadDateTimeRequired(106).toUTC(), QDateTime(QDate(2000, 1, 6), QTime(0, 0, 1), Qt::UTC));
    EXPECT_EQ(storage.ReadColourRequired(107), QColor::fromRgba(0x80FF0000u));
    // Inline uint32 ids, no count; a second read gives the same list.
    EXPECT_EQ(storage.ReadIdRefsAttribute(108), (QVector<uint32_t>{1, 128, 127}));
    EXPECT_EQ(storage.ReadIdRefsAttribute(108), (QVector<uint32_t>{1, 128, 127}));
    EXPECT_EQ(storage.ReadStringRequired(109), QStringLiteral("\u00e4"));
    EXPECT_EQ(UserError([&] { storage.ReadInt32Required(110); }), QStringLiteral("Invalid size 5 of packed int32"));
    EXPECT_EQ(UserError([&] { storage.ReadBoolRequired(111); }), QStringLiteral("Invalid value 127 of bool"));
}

TEST_F(InputStorageFixture, RequiredReadersTakeInlineValuesFirst)
{
    storage.Open(6001, {{100, ByteString({0x09})}}, ByteString({0x05, 0x07}));
    EXPECT_EQ(storage.ReadInt32Required(100), 5);
    // The inline value is remembered under its id and shadows the record.
    EXPECT_EQ(storage.ReadInt32Attribute(100, 0), 5);
    EXPECT_EQ(storage.ReadIdAttribute(101, 0), 7u);
    EXPECT_FALSE(storage.HasInlineValues());
    EXPECT_EQ(storage.ReadIdAttribute(101, 0), 7u);
    EXPECT_EQ(storage.ReadIdAttribute(102, 3), 3u);
    storage.Close();
    EXPECT_EQ(storage.FindAttribute(100), nullptr);
}

TEST_F(InputStorageFixture, AttributeIdsOutsideTheTableAreRefused)
{
    storage.Open(6001, {});
    for (uint16_t id : {uint16_t(0), uint16_t(3), uint16_t(69), uint16_t(998), uint16_t(0xFFFF)})
        EXPECT_EQ(UserError([&] { storage.Attach(id); }), QStringLiteral("Invalid attribute id %1").arg(id));
    storage.Attach(70);
    storage.Attach(997);
    EXPECT_NE(storage.FindAttribute(997), nullptr);
    EXPECT_EQ(storage.FindAttribute(998), nullptr);
}

TEST_F(InputStorageFixture, FramesAndNodesAreRecycled)
{
    storage.Open(6001, {{100, ByteString({1})}, {101, ByteString({2})}});
    const VnInputStorage::ElementNode* frame = storage.CurrentElement();
    const QSet<const void*> nodes{storage.FindAttribute(100), storage.FindAttribute(101)};
    storage.Close();
    storage.Open(6001, {{100, ByteString({1})}});
    EXPECT_EQ(storage.CurrentElement(), frame);
    EXPECT_TRUE(nodes.contains(storage.FindAttribute(100)));
    EXPECT_EQ(storage.FindAttribute(100)->NodeState(), VnInputStorage::ValueNode::RawBinary);
    EXPECT_EQ(storage.FindAttribute(101), nullptr);
}

}  // namespace
