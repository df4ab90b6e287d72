#include "storage/VnXmlInputStorage.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"
#include "undo/VnUndoManager.h"
#include "vnserializable.h"

#include "VnStorageTestSupport.h"
#include "VnTestSupport.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Token = VnInputStorage::Token;

constexpr uint16_t kShared = 6000;
constexpr uint16_t kChart = 6001;
constexpr uint16_t kAxis = 6002;
constexpr uint16_t kValue = 6003;
constexpr uint16_t kSide = 6500;
constexpr uint16_t kWidth = 100;
constexpr uint16_t kFlag = 101;
constexpr uint16_t kCount = 102;
constexpr uint16_t kSideAttr = 103;
constexpr uint16_t kRef = 104;
constexpr uint16_t kScale = 105;

class NamedThing : public VnNamedObject
{
public:
    int Kind() const override { return TypeKind; }
};

class PlainThing : public VnSerializable
{
};

// An object that keeps the element id it is given.
class IdThing : public VnSerializable
{
public:
    int Id() const override { return mId; }
    void SetId(int id) override { mId = id; }

private:
    int mId = -1;
};

// A reading context that shifts stored indices and records registered names.
class ShiftingContext : public VnDeserializeContext
{
public:
    explicit ShiftingContext(VnUndoManager& manager) : VnDeserializeContext(manager, 135) {}
    void MapIndex(int& index) override { index += shift; }
    void RegisterIdName(int id, const QString& name) override { names << QStringLiteral("%1=%2").arg(id).arg(name); }
    int shift = 0;
    QStringList names;
};

// A small vocabulary: chart and axis share a base context, value has its own attributes.
struct XmlStorageFixture : ::testing::Test
{
    XmlStorageFixture()
    {
        tags.Insert(kShared, "/Shared/");
        tags.Insert(kChart, "v:Chart", VnTagTable::GlobalContext, kShared);
        tags.Insert(kAxis, "v:Axis", VnTagTable::GlobalContext, kShared);
        tags.Insert(kValue, "v:Value");
        tags.Insert(kSide, "/Side/");
        tags.Insert(1, "Left", kSide);
        tags.Insert(2, "Right", kSide);
        tags.Insert(kWidth, "Width", kShared);
        tags.Insert(kRef, "Ref", kShared);
        tags.Insert(kFlag, "Flag", kChart);
        tags.Insert(kCount, "Count", kAxis);
        tags.Insert(kSideAttr, "Side", kAxis);
        tags.Insert(kScale, "Scale", kAxis);
    }

    // Opens the part (the root element gets the namespace declaration) and reads to the root.
    VnXmlInputStorage& Open(const QByteArray& body, int readVersion = 135)
    {
        QByteArray xml = body;
        const int end = xml.indexOf('>');
        const int close = end > 0 && xml.at(end - 1) == '/' ? end - 1 : end;
        if (xml.startsWith("<v:") && close > 0)
            xml.insert(close, " xmlns:v=\"urn:v\"");
        reader = std::make_unique<QXmlStreamReader>(xml);
        storage = std::make_unique<VnXmlInputStorage>(tags, *reader, objects, nullptr, nullptr, warnings, readVersion);
        EXPECT_EQ(storage->CurrentToken(), VnInputStorage::BeginDocument);
        return *storage;
    }

    // The tokens up to the end of the document, with element ids for begin tokens.
    QString Walk()
    {
        QStringList tokens;
        for (;;) {
            const Token token = storage->ReadToken();
            switch (token) {
            case VnInputStorage::BeginElement:
                tokens << QStringLiteral("<%1").arg(storage->CurrentElementId());
                break;
            case VnInputStorage::Data:
                tokens << QStringLiteral("'%1'").arg(storage->ElementText());
                break;
            case VnInputStorage::EndElement:
                tokens << QStringLiteral(">");
                break;
            case VnInputStorage::EndDocument:
                return tokens.join(QLatin1Char(' '));
            default:
                tokens << QStringLiteral("?");
            }
        }
    }

    VnTagTable tags;
    VnObjectIdTable objects;
    QStringList warnings;
    std::unique_ptr<QXmlStreamReader> reader;
    std::unique_ptr<VnXmlInputStorage> storage;
};

TEST_F(XmlStorageFixture, ChildAttributesShadowAndParentsReturn)
{
    VnInputStorage& s = Open(R"(<v:Chart Width="5" Flag="true"><v:Axis Width="7"/><v:Axis/></v:Chart>)");
    ASSERT_EQ(s.ReadToken(), VnInputStorage::BeginElement);
    EXPECT_EQ(s.CurrentElementId(), kChart);
    EXPECT_EQ(s.ReadInt32Required(kWidth), 5);
    EXPECT_TRUE(s.ReadBoolRequired(kFlag));

    ASSERT_EQ(s.ReadToken(), VnInputStorage::BeginElement);
    EXPECT_EQ(s.ReadInt32Required(kWidth), 7);
    // The parent's attribute is hidden while the child is open.
    EXPECT_FALSE(s.ReadBoolAttribute(kFlag, false));
    ASSERT_EQ(s.ReadToken(), VnInputStorage::EndElement);
    EXPECT_EQ(s.ReadInt32Required(kWidth), 5);
    EXPECT_TRUE(s.ReadBoolAttribute(kFlag, false));

    ASSERT_EQ(s.ReadToken(), VnInputStorage::BeginElement);
    EXPECT_EQ(s.ReadInt32Attribute(kWidth, -1), -1);
    EXPECT_EQ(UserError([&] { s.ReadInt32Required(kWidth); }), QStringLiteral("Missing attribute Width for element v:Axis"));
    EXPECT_EQ(Walk(), QStringLiteral("> >"));
    EXPECT_EQ(s.Depth(), 0);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(XmlStorageFixture, ValuesAreParsedOnceAndFailuresRepeat)
{
    VnInputStorage& s = Open(R"(<v:Axis Width="12" Count="x1" Scale="?"/>)");
    s.ReadToken();
    EXPECT_EQ(s.FindAttribute(kWidth)->NodeState(), VnInputStorage::ValueNode::RawText);
    EXPECT_EQ(s.ReadInt16Required(kWidth), 12);
    EXPECT_EQ(s.FindAttribute(kWidth)->NodeState(), VnInputStorage::ValueNode::Parsed);
    EXPECT_EQ(s.ReadInt16Attribute(kWidth, 0), 12);

    const QString error = QStringLiteral("Invalid value x1 of int32");
    EXPECT_EQ(UserError([&] { s.ReadInt32Required(kCount); }), error);
    EXPECT_EQ(s.FindAttribute(kCount)->NodeState(), VnInputStorage::ValueNode::RawText);
    EXPECT_EQ(UserError([&] { s.ReadInt32Attribute(kCount, 0); }), error);

    EXPECT_EQ(VnReal::Bits(s.ReadRealRequired(kScale)), VnReal::ErrorBits);
    EXPECT_EQ(s.ReadStringRequired(kCount), QStringLiteral("x1"));
}

TEST_F(XmlStorageFixture, BoundedReaders)
{
    VnInputStorage& s = Open(R"(<v:Axis Count="11" Width="2.5" Scale="?" Side="Right"/>)");
    s.ReadToken();
    // Absent: the default, unchecked.
    EXPECT_EQ(s.ReadInt32Attribute(kFlag, 0, 10, 99), 99);
    EXPECT_EQ(s.ReadInt32Attribute(kCount, 0, 11, 0), 11);
    EXPECT_EQ(UserError([&] { s.ReadInt32Attribute(kCount, 0, 10, 0); }),
              QStringLiteral("Value 11 of attribute Count of element v:Axis is not between 0 and 10, inclusive."));
    EXPECT_EQ(UserError([&] { s.ReadUInt32Required(kCount, 12, 20); }),
              QStringLiteral("Value 11 of attribute Count of element v:Axis is not between 12 and 20, inclusive."));
    EXPECT_EQ(UserError([&] { s.ReadInt8Attribute(kCount, -5, 5, 0); }),
              QStringLiteral("Value 11 of attribute Count of element v:Axis is not between -5 and 5, inclusive."));
    // The double variant shows integer parts; the error real lies outside every range.
    EXPECT_EQ(UserError([&] { s.ReadDoubleAttribute(kWidth, 0.0, 1.9, 0.0); }),
              QStringLiteral("Value 2 of attribute Width of element v:Axis is not between 0 and 1, inclusive."));
    EXPECT_NE(UserError([&] { s.ReadDoubleAttribute(kScale, -1e300, 1e300, 0.0); }),
              QStringLiteral("<no exception>"));
    EXPECT_EQ(s.ReadEnumAttribute(kSideAttr, kSide, 0), 2);
    EXPECT_EQ(s.ReadEnumRequired(kSideAttr, kSide, 1, 2), 2);
    EXPECT_EQ(UserError([&] { s.ReadEnumRequired(kSideAttr, kSide, 1, 1); }),
              QStringLiteral("Value 2 of attribute Side of element v:Axis is not between 1 and 1, inclusive."));
}

TEST_F(XmlStorageFixture, TypedAttributesOfEveryKind)
{
    VnInputStorage& s = Open(R"(<v:Axis Width="ff0000" Count="2021-03-04T05:06:07.250Z" Scale="AAEC" Ref="n-1 n-2"/>)");
    s.ReadToken();
    EXPECT_EQ(s.ReadColourRequired(kWidth), QColor(255, 0, 0));
    EXPECT_EQ(s.ReadDateTimeRequired(kCount).toUTC(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::UTC));
    EXPECT_EQ(s.ReadBytesRequired(kScale), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(s.ReadBytesRequired(kScale), QByteArray("\x00\x01\x02", 3));  // decoded once
    EXPECT_EQ(s.ReadIdRefsAttribute(kRef), (QVector<uint32_t>{1, 2}));
    EXPECT_EQ(s.ReadIdRefsAttribute(kRef), (QVector<uint32_t>{1, 2}));
    EXPECT_TRUE(s.ReadIdRefsAttribute(kFlag).isEmpty());
    EXPECT_EQ(s.ReadDateTimeAttribute(kFlag, QDateTime()), QDateTime());
}

TEST_F(XmlStorageFixture, UnknownNamesWarnAndAreSkipped)
{
    Open(R"(<v:Chart Foo="1" Id="n-3"><x:U xmlns:x="urn:x"><v:Axis Width="1"/><x:Deeper/></x:U><v:Axis Bar="2"/></v:Chart>)");
    ASSERT_EQ(storage->ReadToken(), VnInputStorage::BeginElement);
    // "Id" comes from the global context.
    EXPECT_EQ(storage->ReadIdRequired(VnInputStorage::IdAttribute), 3u);
    EXPECT_EQ(Walk(), QStringLiteral("<6002 > >"));
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("Unexpected attribute Foo for element v:Chart"),
                                     QStringLiteral("Unexpected element x:U"),
                                     QStringLiteral("Unexpected element x:Deeper"),
                                     QStringLiteral("Unexpected attribute Bar for element v:Axis")}));
}

TEST_F(XmlStorageFixture, DataTokens)
{
    // Text interrupted by a comment arrives in two pieces; trailing comments end normally.
    Open("<v:Value>ab<!--c-->cd<?pi x?>\n</v:Value><!-- end -->\n ");
    EXPECT_EQ(Walk(), QStringLiteral("<6003 'ab' 'cd' '\n' >"));
}

TEST_F(XmlStorageFixture, ElementDataAsBytesAndText)
{
    VnInputStorage& s = Open("<v:Chart><v:Value>AAEC</v:Value><v:Value> n-42 </v:Value></v:Chart>");
    s.ReadToken();
    s.ReadToken();
    ASSERT_EQ(s.ReadToken(), VnInputStorage::Data);
    EXPECT_EQ(s.ElementBytes(), QByteArray("\x00\x01\x02", 3));
    s.ReadToken();
    s.ReadToken();
    ASSERT_EQ(s.ReadToken(), VnInputStorage::Data);
    EXPECT_EQ(s.ElementTrimmedText(), QStringLiteral("n-42"));
    EXPECT_EQ(s.ElementDataId(), 42u);
}

TEST_F(XmlStorageFixture, DiscardElementStopsAtItsOwnEnd)
{
    VnInputStorage& s = Open("<v:Chart><v:Axis><v:Axis>1<v:Value>2</v:Value></v:Axis></v:Axis><v:Value/></v:Chart>");
    s.ReadToken();
    ASSERT_EQ(s.ReadToken(), VnInputStorage::BeginElement);
    s.DiscardElement();
    EXPECT_EQ(s.CurrentToken(), VnInputStorage::EndElement);
    EXPECT_EQ(s.CurrentElementId(), kChart);
    EXPECT_EQ(s.Depth(), 1);
    EXPECT_EQ(Walk(), QStringLiteral("<6003 > >"));
}

TEST_F(XmlStorageFixture, ReadEmptyElementWarnsAboutContent)
{
    VnInputStorage& s = Open("<v:Chart><v:Value> \t\r\n</v:Value><v:Value>x</v:Value><v:Value><v:Axis><v:Axis/></v:Axis></v:Value></v:Chart>");
    s.ReadToken();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(s.ReadToken(), VnInputStorage::BeginElement);
        s.ReadEmptyElement();
        EXPECT_EQ(s.CurrentElementId(), kChart);
    }
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("Unexpected data for element v:Value"),
                                     QStringLiteral("Unexpected element v:Axis")}));
}

TEST_F(XmlStorageFixture, TypedElementReaders)
{
    VnInputStorage& s = Open("<v:Chart><v:Value/><v:Value> 2.5 </v:Value><v:Value>1<v:Axis>7</v:Axis>\n</v:Value>"
                             "<v:Value>300</v:Value><v:Value>-?</v:Value><v:Value>-40000</v:Value><v:Value>x</v:Value></v:Chart>");
    s.ReadToken();
    s.ReadToken();
    EXPECT_EQ(s.ReadInt32Element(), 0);
    s.ReadToken();
    EXPECT_EQ(s.ReadDoubleElement(), 2.5);
    s.ReadToken();
    EXPECT_EQ(s.ReadInt32Element(), 7);  // the last non-blank data, at any depth
    EXPECT_EQ(s.CurrentElementId(), kChart);
    s.ReadToken();
    EXPECT_EQ(s.ReadInt8Element(), 44);
    s.ReadToken();
    EXPECT_EQ(VnReal::Bits(s.ReadDoubleElement()), VnReal::MinusInfinityBits);
    s.ReadToken();
    EXPECT_EQ(UserError([&] { s.ReadInt16Element(); }), QStringLiteral("Invalid value -40000 of int16"));
}

TEST_F(XmlStorageFixture, ReadVersionIsRestoredInStackOrder)
{
    VnDeserializeContext::SetCurrentReadVersion(120);
    {
        Open("<v:Chart/>", 100);
        EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 100);
        storage->SetFlag(7);
        storage->SetLanguage(QStringLiteral("de-DE"));
        QXmlStreamReader inner(QByteArray("<v:Value xmlns:v=\"urn:v\">1</v:Value>"));
        {
            VnXmlInputStorage nested(*storage, inner);
            EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 100);
            EXPECT_EQ(nested.Flag(), 7);
            EXPECT_EQ(nested.Language(), QStringLiteral("de-DE"));
            EXPECT_EQ(nested.Parent(), storage.get());
            EXPECT_EQ(nested.ReadToken(), VnInputStorage::BeginElement);
            EXPECT_EQ(nested.ReadInt32Element(), 1);
            VnDeserializeContext::SetCurrentReadVersion(90);
        }
        EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 100);
        storage.reset();
        EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 120);
    }
    // Also when construction fails.
    QXmlStreamReader empty(QByteArray(""));
    EXPECT_NE(UserError([&] { VnXmlInputStorage failing(tags, empty, objects, nullptr, nullptr, warnings, 100); }),
              QStringLiteral("<no exception>"));
    EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 120);
    VnDeserializeContext::SetCurrentReadVersion(VnDeserializeContext::NewestVersion);
}

TEST_F(XmlStorageFixture, MalformedXmlNamesLineAndColumn)
{
    const struct
    {
        const char* xml;
        const char* prefix;
        const char* position;
    } kCases[] = {
        {"<v:Chart xmlns:v=\"urn:v\">\n<v:Axis>", "Premature end of XML: ", "\nLine: 2. Column: 8"},
        {"<v:Chart xmlns:v=\"urn:v\"></v:Axis>", "Not wellformed XML: ", "\nLine: 1. Column: "},
        {"<v:Chart>", "Not wellformed XML: ", "\nLine: 1. Column: "},  // undeclared prefix
        // With an external subset an undeclared entity is left unresolved.
        {"<!DOCTYPE v:Chart SYSTEM \"x.dtd\">\n<v:Chart xmlns:v=\"urn:v\">&e;</v:Chart>", "Invalid XML entity name: e",
         "\nLine: 2. Column: "},
        {"<v:Chart xmlns:v=\"urn:v\">&e;</v:Chart>", "Not wellformed XML: ", "\nLine: 1. Column: "},
    };
    for (const auto& c : kCases) {
        QXmlStreamReader xml{QByteArray(c.xml)};
        const QString message = UserError([&] {
            VnXmlInputStorage s(tags, xml, objects, nullptr, nullptr, warnings, 135);
            while (s.ReadToken() != VnInputStorage::EndDocument) {
            }
        });
        EXPECT_TRUE(message.startsWith(QLatin1String(c.prefix))) << c.xml << " -> " << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.position))) << message.toStdString();
    }
}

TEST_F(XmlStorageFixture, DeepNestingNeedsNoStack)
{
    constexpr int kDepth = 200000;
    QByteArray unknown = "<v:Chart>";
    for (int i = 0; i < kDepth; ++i)
        unknown += "<v:U>";
    for (int i = 0; i < kDepth; ++i)
        unknown += "</v:U>";
    unknown += "</v:Chart>";
    Open(unknown);
    EXPECT_EQ(Walk(), QStringLiteral("<6001 >"));
    EXPECT_EQ(warnings.size(), kDepth);

    QByteArray known = "<v:Chart>";
    for (int i = 0; i < kDepth; ++i)
        known += "<v:Axis>";
    for (int i = 0; i < kDepth; ++i)
        known += "</v:Axis>";
    known += "</v:Chart>";
    VnInputStorage& s = Open(known);
    s.ReadToken();
    s.ReadToken();
    s.DiscardElement();
    EXPECT_EQ(Walk(), QStringLiteral(">"));
}

TEST_F(XmlStorageFixture, ObjectReferencesResolveThroughOpenElements)
{
    NamedThing named;
    PlainThing plain;
    objects.Register(&named, 4);
    objects.Register(&plain, 6);
    VnInputStorage& s = Open(R"(<v:Chart Ref="n-4"><v:Axis Ref="n-6"><v:Axis Ref="n-99"><v:Value/></v:Axis></v:Axis></v:Chart>)");
    for (int i = 0; i < 4; ++i)
        s.ReadToken();
    EXPECT_EQ(s.ReadReferencedObject(kChart, kRef), &named);
    // The nearest axis refers beyond the table; the farther one is not a named object.
    EXPECT_EQ(s.ReadReferencedObject(kAxis, kRef), nullptr);
    EXPECT_EQ(s.ReadReferencedObject(kChart, kWidth), nullptr);
    EXPECT_EQ(s.ReadReferencedObject(kValue, kRef), nullptr);
    EXPECT_EQ(s.FindElement(kAxis)->ElementId(), kAxis);
    EXPECT_EQ(s.FindElement(kValue), s.CurrentElement());
    EXPECT_EQ(s.FindElement(kShared), nullptr);
    s.RegisterIdAttribute(QStringLiteral("v"));
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Missing attribute Id for element v:Value")});
}

TEST(VnObjectIdTable, RegisterKeepsOneObjectPerId)
{
    VnObjectIdTable table;
    IdThing a, b, c;
    table.Register(&a, 5);
    EXPECT_EQ(table.At(5), &a);
    EXPECT_EQ(a.Id(), 5);
    // The holder reports the same id: replaced without an error.
    table.Register(&b, 5);
    EXPECT_EQ(table.At(5), &b);
    // The holder now reports another id.
    table.Register(&b, 7);
    EXPECT_EQ(UserError([&] { table.Register(&c, 5); }), QStringLiteral("Element id 5 already in use by another object"));
    // Id 0 is never entered, but the object is told.
    table.Register(&c, 0);
    EXPECT_EQ(table.At(0), nullptr);
    EXPECT_EQ(c.Id(), 0);
    EXPECT_EQ(table.At(1000), nullptr);
}

TEST_F(XmlStorageFixture, StoragesWorkThroughTheReadingContext)
{
    VnUndoManager manager(static_cast<VnModel*>(nullptr));
    ShiftingContext context(manager);
    NamedThing named;
    objects.Register(&named, 9);
    QXmlStreamReader outer(QByteArray(R"(<v:Chart xmlns:v="urn:v" Ref="n-4" Id="n-12"/>)"));
    VnXmlInputStorage storage(tags, outer, objects, &context, nullptr, warnings, 135);
    EXPECT_EQ(context.CurrentStorage(), &storage);
    storage.ReadToken();
    context.shift = 5;
    EXPECT_EQ(storage.ReadReferencedObject(kChart, kRef), &named);
    storage.RegisterIdAttribute(QStringLiteral("chart"));
    EXPECT_EQ(context.names, QStringList{QStringLiteral("12=chart")});
    {
        QXmlStreamReader inner(QByteArray("<v:Value xmlns:v=\"urn:v\"/>"));
        VnXmlInputStorage nested(storage, inner);
        EXPECT_EQ(context.CurrentStorage(), &nested);
    }
    EXPECT_EQ(context.CurrentStorage(), &storage);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST(VnObjectIdTable, IdsFromFilesAreBounded)
{
    VnObjectIdTable table;
    IdThing a;
    EXPECT_EQ(UserError([&] { table.Register(&a, 0xFFFFFFFFu); }), QStringLiteral("Element id 4294967295 is too large"));
    EXPECT_EQ(UserError([&] { table.Register(&a, VnObjectIdTable::MaxElementId + 1); }),
              QStringLiteral("Element id %1 is too large").arg(VnObjectIdTable::MaxElementId + 1));
    EXPECT_EQ(table.Size(), 0);
    table.Register(&a, VnObjectIdTable::MaxElementId);
    EXPECT_EQ(table.At(VnObjectIdTable::MaxElementId), &a);
}

TEST_F(XmlStorageFixture, MessagesNameElementsAndAttributes)
{
    VnInputStorage& s = Open("<v:Axis/>");
    const struct
    {
        std::function<void()> raise;
        const char* text;
    } kCases[] = {
        {[&] { s.MissingElement(kValue); }, "Missing required element v:Value"},
        {[&] { s.UnexpectedElementError(4242); }, "Unexpected element 4242"},
        {[&] { s.UnexpectedEndElement(kAxis); }, "Unexpected end element inside v:Axis"},
        {[&] { s.WrongAttribute(QStringLiteral("too big"), kAxis, kCount); }, "Wrong attribute Count for element v:Axis: too big"},
        {[&] { s.CannotMapToModelObject(kAxis, kRef); }, "Cannot map attribute Ref for element v:Axis to a model object"},
        {[&] { s.CannotMapToModelObject(kAxis, VnInputStorage::DataId); }, "Cannot map data for element v:Axis to a model object"},
        {[&] { s.CannotMapToSubmodel(kAxis, kRef); }, "Cannot map attribute Ref for element v:Axis to a submodel object"},
        {[&] { s.CannotMapToSubmodel(kAxis, VnInputStorage::DataId); }, "Cannot map data for element v:Axis to a submodel object"},
        {[&] { s.CannotMapToUnit(kAxis, 900); }, "Cannot map attribute 900 for element v:Axis to a unit object"},
        {[&] { s.CannotMapToUnit(kAxis, VnInputStorage::DataId); }, "Cannot map data for element v:Axis to a unit object"},
        {[&] { s.CannotMapToVariable(kAxis, kRef); }, "Cannot map attribute Ref for element v:Axis to a variable object"},
        {[&] { s.CannotMapToVariable(kAxis, VnInputStorage::DataId); }, "Cannot map data for element v:Axis to a variable object"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(UserError(c.raise), QString::fromUtf8(c.text));
    s.UnexpectedAttribute(kAxis, kCount);
    s.UnexpectedData(kValue);
    s.UnexpectedElement(kChart);
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("Unexpected attribute Count for element v:Axis"),
                                     QStringLiteral("Unexpected data for element v:Value"),
                                     QStringLiteral("Unexpected element v:Chart")}));
}

}  // namespace
