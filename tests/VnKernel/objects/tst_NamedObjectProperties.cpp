#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedVariable.h"
#include "objects/VnSymbolTable.h"
#include "objects/VnUnknownObject.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnKeyword.h"
#include "types/VnElementListType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "undo/VnUndoManager.h"
#include "vnserializable.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamAttributes>

#include <functional>
#include <memory>

namespace {

QByteArray Bytes(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Runs the call and answers the message of the exception of type E it raises ("no exception"
// when it raises none).
template <class E>
QString MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("no exception");
}

::testing::AssertionResult Mentions(const QString& message, const char* text)
{
    if (message.contains(QLatin1String(text)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << message.toStdString();
}

struct PropertyFixture : ::testing::Test
{
    VnModel model;
    VnUndoManager manager{&model};
    VnDeserializeContext context{manager, VnDeserializeContext::NewestVersion};
    TestObject object{&model, VnNamedObject::VariableKind};
};

// A reader that knows one property and may not set it.
class ReadOnlyReader : public VnDeserializer
{
public:
    bool HasProperty(const QString& name) const override { return name == QLatin1String("Size"); }
};

class PlainDefinition : public VnDefinition
{
public:
    using VnDefinition::VnDefinition;
    void WriteTokens(VnTokenlist&) const override {}
    bool HasTokens() const override { return false; }
    bool HasUnparsedText() const override { return false; }
};

}  // namespace

TEST(SerializationProtocol, BaseAnswersAndRefusals)
{
    ReadOnlyReader reader;
    for (const char* key : {"LSing", "SSing", "LPlu", "SPlu"})
        EXPECT_FALSE(reader.IsStoredProperty(QLatin1String(key))) << key;
    EXPECT_TRUE(reader.IsStoredProperty(QStringLiteral("Visible")));

    VnModel model;
    VnUndoManager manager(&model);
    VnDeserializeContext context(manager, VnDeserializeContext::NewestVersion);
    EXPECT_EQ(context.Model(), &model);
    const QString readOnly = MessageOf<VnSystemException>(
        [&] { reader.SetProperty(QStringLiteral("Size"), QByteArray(), context); });
    EXPECT_TRUE(Mentions(readOnly, "ReadOnlyReader::SetProperty(Size) - Attempt to set read-only property"));
    const QString unknown = MessageOf<VnSystemException>(
        [&] { reader.SetProperty(QStringLiteral("Colour"), QByteArray(), context); });
    EXPECT_TRUE(Mentions(unknown, "ReadOnlyReader::SetProperty(Colour) - Unknown property"));
    const QString element = MessageOf<VnSystemException>(
        [&] { reader.CreateElement(QStringLiteral("Row"), context, QXmlStreamAttributes()); });
    EXPECT_TRUE(Mentions(element, "ReadOnlyReader::CreateElement(Row) - No element with that name"));
}

TEST(SerializationProtocol, ContextsGiveBackTheReadVersionTheyFound)
{
    VnModel model;
    VnUndoManager manager(&model);
    EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), VnDeserializeContext::NewestVersion);
    {
        VnDeserializeContext outer(manager, 120);
        EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 120);
        try {
            VnDeserializeContext inner(manager, 60);
            EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 60);
            throw VnUserException(QStringLiteral("stop"));
        } catch (const VnUserException&) {
        }
        EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), 120);
    }
    EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), VnDeserializeContext::NewestVersion);
}

TEST_F(PropertyFixture, StoredKeysRoundTripThroughTheirTexts)
{
    using Check = std::function<bool(const VnNamedObject&)>;
    const struct {
        const char* key;
        const char* text;
        Check check;
    } cases[] = {
        {"PredefinedId", "0000002a", [](const VnNamedObject& o) { return o.PredefinedId() == 42; }},
        {"RoleInScenario", "00000002", [](const VnNamedObject& o) { return o.RoleInScenario() == 2; }},
        {"ExportAsReadOnly", "00", [](const VnNamedObject& o) { return !o.ExportAsReadOnly(); }},
        {"Mutated", "01", [](const VnNamedObject& o) { return o.Mutated(); }},
        {"Extra", "01", [](const VnNamedObject& o) { return o.Extra(); }},
        {"Locked", "00000003",
         [](const VnNamedObject& o) {
             return o.Flags() == uint32_t(VnNamedObject::LockStructure | VnNamedObject::LockOn)
                 && o.DefinitionLockOverride() == VnNamedObject::LockSettingFromFlags;
         }},
        {"LockedChildren", "01", [](const VnNamedObject& o) { return o.HasFlag(VnNamedObject::ChildrenLocked); }},
        {"Imported", "01", [](const VnNamedObject& o) { return o.HasFlag(VnNamedObject::Imported); }},
        {"ImportedAsReadOnly", "01", [](const VnNamedObject& o) { return o.ImportedAsReadOnly(); }},
        {"ImportAsReadOnly", "01", [](const VnNamedObject& o) { return o.ImportAsReadOnly(); }},
        {"Created", "5f5e1000", [](const VnNamedObject& o) { return o.Created() == 0x5f5e1000u; }},
        {"Modified", "fffffffe", [](const VnNamedObject& o) { return o.Modified() == 0xfffffffeu; }},
        {"Reviewed", "00000007", [](const VnNamedObject& o) { return o.Reviewed() == 7u; }},
        {"Creator", "0003", [](const VnNamedObject& o) { return o.Creator() == 3; }},
        {"Modificator", "fffe", [](const VnNamedObject& o) { return o.Modificator() == 0xfffe; }},
        {"Reviewer", "0001", [](const VnNamedObject& o) { return o.Reviewer() == 1; }},
        {"ReviewStatus", "00000002", [](const VnNamedObject& o) { return o.ReviewStatus() == 2; }},
    };
    for (const auto& c : cases) {
        TestObject target(&model, VnNamedObject::VariableKind);
        const QString key = QLatin1String(c.key);
        EXPECT_TRUE(target.HasProperty(key)) << c.key;
        EXPECT_TRUE(target.IsStoredProperty(key)) << c.key;
        target.SetProperty(key, Bytes(c.text), context);
        EXPECT_TRUE(c.check(target)) << c.key;
        EXPECT_EQ(target.PropertyToString(key), QLatin1String(c.text)) << c.key;
    }
}

TEST_F(PropertyFixture, ShortValuesReadAsTheStoredDefault)
{
    const struct {
        const char* key;
        const char* other;
        const char* defaultText;
    } cases[] = {
        {"PredefinedId", "00000001", "ffffffff"},   {"RoleInScenario", "00000003", "00000000"},
        {"ExportAsReadOnly", "00", "01"},           {"Mutated", "01", "00"},
        {"Locked", "00000001", "00000004"},         {"LockedChildren", "00", "01"},
        {"ImportedAsReadOnly", "00", "01"},         {"ImportAsReadOnly", "01", "00"},
        {"Created", "00000009", "00000000"},        {"Creator", "0002", "0000"},
        {"ReviewStatus", "00000003", "00000000"},
    };
    for (const auto& c : cases) {
        const QString key = QLatin1String(c.key);
        EXPECT_EQ(object.PropertyValueText(key), QLatin1String(c.defaultText)) << c.key;
        object.SetProperty(key, Bytes(c.other), context);
        ASSERT_EQ(object.PropertyToString(key), QLatin1String(c.other)) << c.key;
        // One byte is too short for every value wider than a switch; nothing at all for a switch.
        object.SetProperty(key, Bytes(c.other).size() == 1 ? QByteArray() : Bytes("ab"), context);
        EXPECT_EQ(object.PropertyToString(key), QLatin1String(c.defaultText)) << c.key;
    }
    EXPECT_EQ(object.PropertyValueText(QStringLiteral("Colour")), QString());
}

TEST_F(PropertyFixture, ValuesOutsideTheStoredListsAreRefused)
{
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Locked", "00000002"},         // 2 is no stored lock setting
        {"Locked", "ffffffff"},         {"RoleInScenario", "00000004"},
        {"ReviewStatus", "00000009"},
    };
    for (const auto& c : cases) {
        const QString before = object.PropertyToString(QLatin1String(c.key));
        const uint32_t flags = object.Flags();
        const QString message = MessageOf<VnUserException>(
            [&] { object.SetProperty(QLatin1String(c.key), Bytes(c.text), context); });
        EXPECT_TRUE(Mentions(message, c.key));
        EXPECT_EQ(object.PropertyToString(QLatin1String(c.key)), before) << c.key;
        EXPECT_EQ(object.Flags(), flags) << c.key;
    }
}

TEST_F(PropertyFixture, LockSettingsSetTheFlagsOrTheOverrideWhileLoading)
{
    const struct {
        const char* text;
        uint32_t flags;
    } settings[] = {
        {"00000001", VnNamedObject::LockStructure},
        {"00000003", VnNamedObject::LockStructure | VnNamedObject::LockOn},
        {"00000004", VnNamedObject::LockAuto},
        {"00000000", 0},
    };
    for (const auto& s : settings) {
        object.SetProperty(QStringLiteral("Locked"), Bytes(s.text), context);
        EXPECT_EQ(object.Flags(), s.flags) << s.text;
        EXPECT_EQ(object.PropertyToString(QStringLiteral("Locked")), QLatin1String(s.text));
    }

    object.SetProperty(QStringLiteral("Locked"), Bytes("00000003"), context);
    model.SetLoading(true);
    object.SetProperty(QStringLiteral("Locked"), Bytes("00000004"), context);
    model.SetLoading(false);
    // The override wins over the flags, which stay as they were.
    EXPECT_EQ(object.DefinitionLockOverride(), VnNamedObject::LockSettingAuto);
    EXPECT_EQ(object.Flags(), uint32_t(VnNamedObject::LockStructure | VnNamedObject::LockOn));
    EXPECT_EQ(object.PropertyToString(QStringLiteral("Locked")), QLatin1String("00000004"));
    EXPECT_FALSE(object.CanLockDefinition());
}

TEST_F(PropertyFixture, UnknownPropertiesRaiseTheProtocolErrors)
{
    EXPECT_FALSE(object.HasProperty(QStringLiteral("Colour")));
    const QString set = MessageOf<VnSystemException>(
        [&] { object.SetProperty(QStringLiteral("Colour"), Bytes("01"), context); });
    EXPECT_TRUE(Mentions(set, "TestObject::SetProperty(Colour) - Unknown property"));
    const QString text = MessageOf<VnSystemException>([&] { object.PropertyToString(QStringLiteral("Colour")); });
    EXPECT_TRUE(Mentions(text, "TestObject::PropertyToString(Colour) - No property with that name"));
}

TEST_F(PropertyFixture, PredefinedIdMovesTheEntryOfTheModelTable)
{
    VnNamedType type(&object, 0, 3);
    ASSERT_EQ(model.PredefinedObject(VnNamedObject::TypeKind, 3), &type);
    type.SetProperty(QStringLiteral("PredefinedId"), Bytes("00000005"), context);
    EXPECT_EQ(model.PredefinedObject(VnNamedObject::TypeKind, 3), nullptr);
    EXPECT_EQ(model.PredefinedObject(VnNamedObject::TypeKind, 5), &type);
    type.SetProperty(QStringLiteral("PredefinedId"), Bytes("ffffffff"), context);
    EXPECT_EQ(model.PredefinedObject(VnNamedObject::TypeKind, 5), nullptr);

    // An object that never entered the table is not entered by a stored id.
    object.SetProperty(QStringLiteral("PredefinedId"), Bytes("00000007"), context);
    EXPECT_EQ(model.PredefinedObject(VnNamedObject::VariableKind, 7), nullptr);
}

TEST_F(PropertyFixture, ElementTagsOfTheClasses)
{
    VnNamedType type(&object, 0);
    VnNamedElement element(&type, VnNamedElement::NoOrdinal, 0, -1);
    VnNamedVariable variable(&model, &object, 0);
    VnNamedComponent component(&model, &object, 0);
    VnUnknownObject unknown(&model);
    const std::pair<const VnSerializable*, const char*> tags[] = {
        {&type, "VnNamedType"},           {&element, "VnNamedElement"},    {&variable, "VnNamedVariable"},
        {&component, "VnNamedComponent"}, {&unknown, "VnNamedUnknown"},
    };
    for (const auto& [stored, tag] : tags)
        EXPECT_EQ(stored->Tag(), QLatin1String(tag));

    VnKeyword keyword(3);
    const QString keywordTag = MessageOf<VnSystemException>([&] { keyword.Tag(); });
    EXPECT_TRUE(Mentions(keywordTag, "VnKeyword::Tag not supposed to be called"));
    const QString plainTag = MessageOf<VnSystemException>([&] { object.Tag(); });
    EXPECT_TRUE(Mentions(plainTag, "Function TestObject::Tag should never be called"));
}

TEST_F(PropertyFixture, ChildElementsReachPredefinedObjects)
{
    VnNamedType type(&object, 0, 4);
    QXmlStreamAttributes predefined;
    predefined.append(QStringLiteral("_ID"), QStringLiteral("4"));
    EXPECT_EQ(object.CreateElement(QStringLiteral("VnNamedType"), context, predefined), &type);

    const QString label = MessageOf<VnSystemException>(
        [&] { object.CreateElement(QStringLiteral("VnNamedLabel"), context, predefined); });
    EXPECT_TRUE(Mentions(label, "VnNamedObject::CreateElement: No element with name VnNamedLabel"));

    QXmlStreamAttributes missing;
    missing.append(QStringLiteral("_ID"), QStringLiteral("9"));
    for (const QXmlStreamAttributes& attributes : {missing, QXmlStreamAttributes()}) {
        const QString message = MessageOf<VnSystemException>(
            [&] { object.CreateElement(QStringLiteral("VnNamedType"), context, attributes); });
        EXPECT_TRUE(Mentions(message, "CreateElement(VnNamedType) - No element with that name"));
    }
}

TEST(NamedObjectOutline, BaseOutlineRaises)
{
    TestObject object(nullptr, VnNamedObject::VariableKind);
    const QString message = MessageOf<VnSystemException>([&] { object.GenerateOutline(); });
    EXPECT_TRUE(Mentions(message, "Function VnNamedObject::GenerateOutline should never be called"));
}

TEST(NamedObjectOutline, DisplayTextIsTheWrittenName)
{
    VnModel model;
    TestObject object(&model, VnNamedObject::VariableKind, nullptr, QStringLiteral("Sales"));
    const VnLocaleInfo* english = VnNamedObject::LocaleByName(QStringLiteral("en"));
    EXPECT_EQ(object.ObjectDisplayText(english, 0), QStringLiteral("Sales"));
}

TEST(NamedObjectOutline, ElementAtOwnOrdinal)
{
    VnModel model;
    TestObject root(&model, VnNamedObject::SubmodelKind);
    VnNamedType places(&root, 0);
    places.SetCompiledType(VnPtr<VnType>(new VnElementListType(3, &places)));
    VnNamedElement first(&places, VnNamedElement::NoOrdinal, 0, -1);
    VnNamedElement second(&places, VnNamedElement::NoOrdinal, 0, -1);
    VnNamedElement outside(&places, VnNamedElement::NoOrdinal, 0, -1);
    VnNamedElement special(&places, VnNamedElement::NoOrdinal, 0, -1);
    VnNamedElement unattached(&places, VnNamedElement::NoOrdinal, 0, -1);
    first.AttachAt(0);
    second.AttachAt(1);
    outside.AttachAt(3);
    special.AttachAt(2);
    special.SetOrdinal(0x7FFFFFFE);

    EXPECT_EQ(first.ElementAtOwnOrdinal(), &first);
    EXPECT_EQ(second.ElementAtOwnOrdinal(), &second);
    ASSERT_TRUE(outside.HasList());
    EXPECT_EQ(outside.ElementAtOwnOrdinal(), nullptr);
    EXPECT_EQ(special.ElementAtOwnOrdinal(), nullptr);
    EXPECT_EQ(unattached.ElementAtOwnOrdinal(), nullptr);
    EXPECT_EQ(places.ElementAtOwnOrdinal(), nullptr);
}

TEST(SymbolTableQueries, FirstVariableWithDefinition)
{
    VnModel model;
    VnSymbolTable& table = *model.SymbolTable();
    EXPECT_EQ(table.FirstVariableWithDefinition(), nullptr);

    VnNamedVariable older(&model, nullptr, 0);
    TestObject stand(&model, VnNamedObject::VariableKind);
    VnNamedVariable newer(&model, nullptr, 0);
    EXPECT_EQ(table.FirstVariableWithDefinition(), nullptr);

    older.SetVariableDefinition(std::make_unique<PlainDefinition>(&older));
    EXPECT_EQ(table.FirstVariableWithDefinition(), &older);
    // The kind list holds the newest first.
    newer.SetVariableDefinition(std::make_unique<PlainDefinition>(&newer));
    EXPECT_EQ(table.FirstVariableWithDefinition(), &newer);
}
