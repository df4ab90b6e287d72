#include "VnTestSerializable.h"
#include "VnUndoTestSupport.h"

#include "base/VnException.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnReleaseVersion.h"
#include "undo/VnUndoManager.h"
#include "undo/VnXmlContentHandler.h"
#include "vnserializable.h"

#include <QLocale>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// A root that reads one element into a given node and logs what the context hears.
class NodeRoot : public VnRootDeserializer
{
public:
    NodeRoot(VnUndoManager& manager, TestNode* node) : VnRootDeserializer(manager, 120), mNode(node) {}
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override
    {
        if (tag == QLatin1String("Node"))
            return mNode;
        return VnRootDeserializer::CreateElement(tag, context, attributes);
    }
    void RegisterAddress(const QByteArray& stored, VnSerializable*) override { addresses.append(stored); }
    void ObjectCreated(VnSerializable*) override { log.append(QStringLiteral("created")); }
    void ObjectFinished(VnSerializable*) override { log.append(QStringLiteral("finished")); }

    QList<QByteArray> addresses;
    QStringList log;

private:
    TestNode* mNode;
};

class SerializationTest : public ::testing::Test
{
protected:
    SerializationTest() : manager(&owner) {}
    LoggingOwner owner;
    VnUndoManager manager;
};

TEST_F(SerializationTest, ContextsGiveBackReadVersionAndBuildOnEveryWayOut)
{
    VnDeserializeContext::SetCurrentReadVersion(120);
    VnDeserializeContext::SetCurrentReadBuild(3006);
    try {
        VnDeserializeContext context(manager, VnDeserializeContext::NewestVersion);
        EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 135);
        VnDeserializeContext::SetCurrentReadBuild(4000);
        throw VnUserException(QStringLiteral("stop"));
    } catch (const VnUserException&) {
    }
    EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 120);
    EXPECT_EQ(VnDeserializeContext::CurrentReadBuild(), 3006);
    VnDeserializeContext::SetCurrentReadVersion(VnDeserializeContext::NewestVersion);
    VnDeserializeContext::SetCurrentReadBuild(0);

    VnDeserializeContext context(manager, 135);
    quint32 colour = 0x01FF0000u;
    context.MapGalleryRef(colour);
    EXPECT_EQ(colour, 0x01FF0000u);
    quint32 reference = 0x00030005u;
    context.MapGalleryRef(reference);
    EXPECT_EQ(reference, 0x00030005u);  // the base maps indices to themselves
    TestNode node;
    EXPECT_FALSE(node.IsStoredProperty(QStringLiteral("SPlu")));
    EXPECT_TRUE(node.IsStoredProperty(QStringLiteral("Visible")));
}

TEST_F(SerializationTest, WriteXmlFormsAndAddressForms)
{
    TestNode root(nullptr, 0);
    root.size = 1;
    // No children, no contents: one empty-element tag with the address first.
    const QString address = VnDataStreamHex::ToHex(quint64(reinterpret_cast<quintptr>(&root)));
    EXPECT_EQ(XmlOf(root), QStringLiteral("<Node _Addr=\"%1\" Size=\"00000001\"/>").arg(address));
    EXPECT_EQ(VnSerializable::LiveObject(VnSerializable::AddressKey(root)), &root);

    TestNode child(&root, 7);
    const VnSerializable::AddressForm previous = VnSerializable::SetAddressForm(VnSerializable::IdKeys);
    VnSerializable::SetCurrentWriteVersion(44);
    // Id 0 is skipped in the id form from version 44; id 7 becomes 40000007.
    EXPECT_EQ(XmlOf(root), QStringLiteral("<Node Size=\"00000001\"><Node _Addr=\"40000007\" Size=\"00000000\" "
                                        "Num=\"00000007\"/></Node>"));
    EXPECT_EQ(ObjectKeyText(&child), QStringLiteral("40000007"));
    VnSerializable::SetCurrentWriteVersion(43);
    EXPECT_TRUE(XmlOf(root).startsWith(QStringLiteral("<Node _Addr=\"40000000\"")));
    VnSerializable::SetCurrentWriteVersion(VnDeserializeContext::NewestVersion);
    VnSerializable::SetAddressForm(previous);
    EXPECT_EQ(ObjectKeyText(&child), QString::number(quint64(reinterpret_cast<quintptr>(&child)), 16));
}

TEST(HexTexts, ValuesRoundTripThroughTheirHexText)
{
    EXPECT_EQ(VnDataStreamHex::ToHex(qint32(1)), QStringLiteral("00000001"));
    EXPECT_EQ(VnDataStreamHex::ToHex(1.0), QStringLiteral("3ff0000000000000"));
    EXPECT_EQ(VnDataStreamHex::ToHex(true), QStringLiteral("01"));
    EXPECT_EQ(VnDataStreamHex::ToHex(qint32(-2)), QStringLiteral("fffffffe"));
    EXPECT_EQ(VnDataStreamHex::ToHex(QStringLiteral("A")), QStringLiteral("000000020041"));

    auto back = [](const QString& hex) {
        QByteArray bytes;
        HexTextToBytes(hex, bytes);
        return bytes;
    };
    const QDateTime time(QDate(2024, 2, 29), QTime(13, 45, 7), Qt::UTC);
    EXPECT_EQ(VnDataStreamHex::ReadInt(back(VnDataStreamHex::ToHex(qint32(-123456)))), -123456);
    EXPECT_EQ(VnDataStreamHex::ReadDouble(back(VnDataStreamHex::ToHex(-0.1))), -0.1);
    EXPECT_TRUE(VnDataStreamHex::ReadBool(back(VnDataStreamHex::ToHex(true))));
    EXPECT_EQ(VnDataStreamHex::ReadInt8(back(VnDataStreamHex::ToHex(qint8(-5)))), -5);
    EXPECT_EQ(VnDataStreamHex::ReadDateTime(back(VnDataStreamHex::ToHex(time))), time);
    EXPECT_EQ(VnDataStreamHex::ReadString(back(VnDataStreamHex::ToHex(QStringLiteral("Ünïcode")))),
              QStringLiteral("Ünïcode"));
    EXPECT_EQ(VnDataStreamHex::ToBytesThroughHex(qint32(7)), VnDataStreamHex::ToBytes(qint32(7)));
    // Every byte value survives.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(back(VnDataStreamHex::BytesToHex(all)), all);

    EXPECT_EQ(back(QStringLiteral("0a1")), QByteArray(1, '\x0a'));
    // Too short for the value: an error, not a made-up 0.
    EXPECT_THROW(VnDataStreamHex::ReadInt(back(QStringLiteral("0001"))), VnUserException);

    bool ok = true;
    EXPECT_EQ(HexTextToInteger(u"1aF", &ok), 0x1AF);
    EXPECT_TRUE(ok);
    EXPECT_EQ(HexTextToInteger(u"12g4", &ok), 0x12);
    EXPECT_FALSE(ok);
}

TEST_F(SerializationTest, HandlerFeedsPropertiesAndReportsAddressesAndObjects)
{
    TestNode node;
    NodeRoot root(manager, &node);
    // Indented: white space between elements reaches nobody.
    ParseXmlText(&root, QStringLiteral("<Node _Addr=\"00000000000000ff\" _ID=\"00000003\" Size=\"0000002a\">\n"
                                       "  <Node Label=\"000000020041\"/>\n</Node>"));
    EXPECT_EQ(node.size, 42);
    EXPECT_EQ(node.id, 0);  // "_ID" selects members only
    ASSERT_EQ(root.addresses.size(), 1);
    EXPECT_EQ(root.addresses.first(), QByteArray::fromHex("00000000000000ff"));
    ASSERT_EQ(node.children.size(), 1);
    EXPECT_EQ(node.children.first()->label, QStringLiteral("A"));
    EXPECT_EQ(root.log, QStringList({"created", "created", "finished", "finished"}));
    EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 120);
}

TEST_F(SerializationTest, ReadingFailuresRaise)
{
    struct Case {
        const char* xml;
        const char* text;
        bool user;
    };
    const Case cases[] = {
        {"<Node><Other/></Node>", "TestNode::CreateElement(Other) - No element with that name", false},
        {"<Node Colour=\"01\"/>", "TestNode::SetProperty(Colour) - Unknown property", false},
        {"<Node>text</Node>", "TestNode::Contents() - no contents", false},
        {"<Node Size=\"01\"/>", "The stored value is incomplete.", true},
        {"<Node><Node></Node>", "The XML data is damaged", true},
        {"<Node/><Node/>", "The XML data is damaged", true},
        {"<Node Size=\"00000001\" Size=\"00000002\"/>", "The XML data is damaged", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TestNode node;
        NodeRoot root(manager, &node);
        QString message;
        bool user = false;
        try {
            ParseXmlText(&root, QString::fromLatin1(c.xml));
        } catch (const VnUserException& exception) {
            message = exception.Message();
            user = true;
        } catch (const VnSystemException& exception) {
            message = exception.Message();
        }
        EXPECT_TRUE(message.contains(QLatin1String(c.text))) << message.toStdString();
        EXPECT_EQ(user, c.user);
    }
}

TEST(ReleaseVersions, TextsAndEquivalentFormats)
{
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    const QVector<VnReleaseVersion>& releases = VnReleaseVersion::KnownReleases();
    ASSERT_EQ(releases.size(), 9);
    EXPECT_EQ(releases.last().VersionText(), QStringLiteral("2.2.0"));
    EXPECT_EQ(releases.last().LocalVersionText(), QStringLiteral("2.2"));
    EXPECT_EQ(releases.at(2).LocalVersionText(), QStringLiteral("1.4.1"));
    const std::pair<int, int> equivalents[] = {{134, 105}, {95, 94}, {75, 75}, {44, 43}, {45, 45}, {47, 45},
                                               {93, 87},   {88, 88}, {102, 99}, {105, 105}, {135, 105}, {0, 0}};
    for (const auto& [version, equivalent] : equivalents)
        EXPECT_EQ(VnReleaseVersion::EquivalentFormatVersion(version), equivalent) << version;
    EXPECT_EQ(releases.at(7).EquivalentFormatVersion(), 105);
    QLocale::setDefault(previous);
}

}  // namespace
