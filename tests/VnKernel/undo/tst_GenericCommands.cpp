#include "VnTestSerializable.h"
#include "VnTestSupport.h"
#include "VnUndoTestSupport.h"

#include "base/VnException.h"
#include "undo/VnCopyCommand.h"
#include "undo/VnCreateCommand.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDeleteCommand.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnParentCommand.h"
#include "undo/VnSetPropertyCommand.h"
#include "undo/VnTransaction.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

namespace {

class GenericCommandsTest : public ::testing::Test
{
protected:
    GenericCommandsTest() : manager(&owner) {}

    // Runs one command as a user action; false when it failed.
    bool Run(VnUndoUnit& command)
    {
        auto* transaction =
            new VnDoTransaction(manager, new VnParentCommand(QStringLiteral("Action"), &owner), false);
        bool done = false;
        try {
            done = transaction->Do(command);
        } catch (...) {
            transaction->Finish();
            throw;
        }
        transaction->Finish();
        return done;
    }

    TestNode* Create(TestNode* parent)
    {
        VnSerializable* object = nullptr;
        VnCreateCommand create(&object, new TestNode::NodeCreator(parent), QStringLiteral("Node"));
        EXPECT_TRUE(Run(create));
        return static_cast<TestNode*>(object);
    }

    LoggingOwner owner;
    VnUndoManager manager;
    WarningLog warnings;
    TestNode root{nullptr, 1};
};

TEST_F(GenericCommandsTest, DeletedObjectComesBackAtItsAddressWithItsContent)
{
    TestNode* node = Create(&root);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(VnCreateCommand::CreateFlag(), 0);
    node->size = 5;
    node->label = QStringLiteral("kept");
    node->id = 9;
    TestNode* child = new TestNode(node, 2);
    child->size = 3;
    child->ref = &root;  // outside the deleted content: resolves to the live object

    VnDeleteCommand remove(node, true);
    ASSERT_TRUE(Run(remove));
    EXPECT_TRUE(root.children.isEmpty());
    remove.Do(manager);  // a second run does nothing
    EXPECT_EQ(manager.UndoCount(), 2);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(manager.Undo());
        ASSERT_EQ(root.children.size(), 1);
        TestNode* back = root.children.first();
        EXPECT_EQ(back, node);  // the same block
        EXPECT_EQ(back->size, 5);
        EXPECT_EQ(back->label, QStringLiteral("kept"));
        EXPECT_EQ(back->id, 9);
        EXPECT_EQ(back->undeletions, 1);
        ASSERT_EQ(back->children.size(), 1);
        EXPECT_EQ(back->children.first()->size, 3);
        EXPECT_EQ(back->children.first()->id, 2);
        EXPECT_EQ(back->children.first()->ref, &root);
        ASSERT_TRUE(manager.Redo());
        EXPECT_TRUE(root.children.isEmpty());
    }
    // Undoing the creation ends the object for good.
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(root.children.isEmpty());
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(GenericCommandsTest, DeletingWithoutRecordingEndsTheObject)
{
    TestNode* node = new TestNode(&root);
    manager.Enable(false);
    VnDeleteCommand remove(node, false);
    remove.Do(manager);
    EXPECT_TRUE(root.children.isEmpty());
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(VnDeleteCommand::ObjectBeingDeleted(), nullptr);
}

TEST_F(GenericCommandsTest, UnknownTagFailsTheCreation)
{
    VnSerializable* object = nullptr;
    VnCreateCommand create(&object, new TestNode::NodeCreator(&root), QStringLiteral("Other"));
    EXPECT_THROW(Run(create), VnSystemException);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(VnCreateCommand::CreateFlag(), 0);
}

TEST(SetPropDocuments, PathsBuildMemberElements)
{
    QDomDocument document = NewSetPropDocument();
    SetDomPathAttribute(document, QStringLiteral("Visible"), QStringLiteral("01"));
    SetDomPathAttribute(document, QStringLiteral("A#3.B#1.C"), QStringLiteral("02"));
    SetDomPathAttribute(document, QStringLiteral("A#3.D"), QStringLiteral("03"));
    // Attribute order in a DOM is not kept; the structure is.
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.attribute(QStringLiteral("Visible")), QStringLiteral("01"));
    const QDomElement a = root.firstChildElement();
    EXPECT_EQ(a.tagName(), QStringLiteral("A"));
    EXPECT_EQ(a.attribute(QStringLiteral("_ID")), QStringLiteral("3"));
    EXPECT_EQ(a.attribute(QStringLiteral("D")), QStringLiteral("03"));
    EXPECT_TRUE(a.nextSiblingElement().isNull());
    const QDomElement b = a.firstChildElement();
    EXPECT_EQ(b.tagName(), QStringLiteral("B"));
    EXPECT_EQ(b.attribute(QStringLiteral("_ID")), QStringLiteral("1"));
    EXPECT_EQ(b.attribute(QStringLiteral("C")), QStringLiteral("02"));
    ResetSetPropDocument(document);
    EXPECT_EQ(document.toString(-1), QStringLiteral("<_SetProp/>"));
}

TEST_F(GenericCommandsTest, SetPropertyUndoesAndRedoesExactlyItsProperties)
{
    root.size = 1;
    root.label = QStringLiteral("old");
    TestNode first(&root, 1);
    TestNode second(&root, 2);
    first.size = 10;
    second.size = 20;

    // As a DOM document writes it, indented.
    const QString xml = QStringLiteral("<_SetProp Size=\"00000002\">\n <Node _ID=\"1\" Size=\"0000000b\"/>\n"
                                       " <Node _ID=\"2\" Label=\"%1\"/>\n</_SetProp>\n")
                            .arg(VnDataStreamHex::ToHex(QStringLiteral("b")));

    // Sibling members close before the next opens, with no text between them; an empty
    // (null) label is written as such.
    EXPECT_EQ(VnSetPropertyCommand::InverseXml(&root, xml),
              QStringLiteral("<_SetProp Size=\"00000001\"><Node _ID=\"1\" Size=\"0000000a\"/>"
                             "<Node _ID=\"2\" Label=\"ffffffff\"/></_SetProp>"));

    VnSetPropertyCommand command(false, &root, xml);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(root.size, 2);
    EXPECT_EQ(first.size, 11);
    EXPECT_EQ(second.label, QStringLiteral("b"));
    EXPECT_EQ(root.label, QStringLiteral("old"));  // not named: untouched
    EXPECT_EQ(VnSetPropertyCommand::PropertyDefaultsFlag(), 0);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(root.size, 1);
        EXPECT_EQ(first.size, 10);
        EXPECT_TRUE(second.label.isEmpty());
        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(root.size, 2);
        EXPECT_EQ(first.size, 11);
        EXPECT_EQ(second.label, QStringLiteral("b"));
    }
    EXPECT_THROW(command.CreateOpposite(), VnSystemException);
}

TEST_F(GenericCommandsTest, SetPropertyOfAnUnknownMemberFailsWithoutChange)
{
    root.size = 1;
    QDomDocument document = NewSetPropDocument();
    SetDomPathAttribute(document, QStringLiteral("Size"), VnDataStreamHex::ToHex(qint32(2)));
    SetDomPathAttribute(document, QStringLiteral("Node#7.Size"), VnDataStreamHex::ToHex(qint32(3)));
    VnSetPropertyCommand command(false, &root, document.toString(1));
    EXPECT_THROW(Run(command), VnSystemException);
    EXPECT_EQ(root.size, 1);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_FALSE(manager.HasOpenParent());
}

class PasteTest : public GenericCommandsTest
{
protected:
    // A clipboard piece written by our writer in the id form: two nodes, the second with a
    // grandchild that refers to the first copy and a node outside the copy.
    QString Piece(TestNode* outside)
    {
        TestNode source(nullptr, 0);
        TestNode a(&source, 11);
        a.size = 1;
        TestNode b(&source, 12);
        b.size = 2;
        TestNode grandchild(&b, 13);
        grandchild.ref = &a;
        TestNode pointing(&b, 14);
        pointing.ref = outside;
        const VnSerializable::AddressForm previous = VnSerializable::SetAddressForm(VnSerializable::IdKeys);
        const QString xml = XmlOf(source);
        VnSerializable::SetAddressForm(previous);
        return xml;
    }

    // Pastes in the id form; false when the action failed.
    bool Paste(const VnCopyCommand::Pieces& pieces, VnCopyCommand::Results& results,
               const VnCopyCommand::KnownAddresses& known)
    {
        const VnSerializable::AddressForm previous = VnSerializable::SetAddressForm(VnSerializable::IdKeys);
        VnCopyCommand paste(&pieces, &results, &known, nullptr);
        bool done = false;
        try {
            done = Run(paste);
        } catch (...) {
            VnSerializable::SetAddressForm(previous);
            throw;
        }
        VnSerializable::SetAddressForm(previous);
        return done;
    }
};

TEST_F(PasteTest, PiecesBecomeObjectsWithMappedReferencesAndOneUndo)
{
    TestNode outside(nullptr, 50);
    const QString piece = Piece(&outside);
    const VnCopyCommand::Pieces pieces = {{&root, piece}, {&root, piece}};
    VnCopyCommand::Results results;
    const VnCopyCommand::KnownAddresses known = {{quint64(50 | 0x40000000), &outside}};
    ASSERT_TRUE(Paste(pieces, results, known));
    EXPECT_FALSE(VnTransaction::PasteFlag());
    EXPECT_TRUE(VnSerializable::LiveDocument());

    ASSERT_EQ(results.size(), 2);
    ASSERT_EQ(root.children.size(), 4);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(results.at(i).first, &root);
        // Only direct children of the target are results.
        ASSERT_EQ(results.at(i).second.size(), 2);
        auto* a = static_cast<TestNode*>(results.at(i).second.at(0));
        auto* b = static_cast<TestNode*>(results.at(i).second.at(1));
        EXPECT_EQ(a->size, 1);
        EXPECT_EQ(a->undeletions, 1);  // completed like an undeleted object
        EXPECT_FALSE(a->liveDocumentWhenUndeleted);  // read as content streamed in
        ASSERT_EQ(b->children.size(), 2);
        // Inside the copy: the new copy of the same piece; outside: the known object.
        EXPECT_EQ(b->children.at(0)->ref, i == 0 ? a : static_cast<TestNode*>(results.at(1).second.at(0)));
        EXPECT_EQ(b->children.at(1)->ref, &outside);
    }
    ASSERT_EQ(manager.UndoCount(), 1);
    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(root.children.isEmpty());
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(root.children.size(), 4);
}

// Keys from the clipboard reach only the copies and the known objects: an unknown key, or the
// key of a live object nobody listed, reads as no object.
TEST_F(PasteTest, UnknownAddressKeysResolveToNothing)
{
    TestNode live(nullptr, 60);
    const quint64 liveAddress = quint64(reinterpret_cast<quintptr>(&live));
    struct Case {
        const char* name;
        VnSerializable::AddressForm form;
        QString ref;
    };
    const Case cases[] = {
        {"unknown id", VnSerializable::IdKeys, VnDataStreamHex::ToHex(quint32(0x40000063))},
        {"live object's id, not listed", VnSerializable::IdKeys, VnDataStreamHex::ToHex(quint32(0x4000003c))},
        {"live object's address", VnSerializable::AddressKeys, VnDataStreamHex::ToHex(liveAddress)},
        {"arbitrary address", VnSerializable::AddressKeys, VnDataStreamHex::ToHex(quint64(0x1000))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString xml = QStringLiteral("<Node><Node Ref=\"%1\"/></Node>").arg(c.ref);
        const VnSerializable::AddressForm previous = VnSerializable::SetAddressForm(c.form);
        const VnCopyCommand::Pieces pieces = {{&root, xml}};
        VnCopyCommand::Results results;
        VnCopyCommand paste(&pieces, &results, nullptr, nullptr);
        ASSERT_TRUE(Run(paste));
        VnSerializable::SetAddressForm(previous);
        ASSERT_EQ(root.children.size(), 1);
        EXPECT_EQ(root.children.first()->ref, nullptr);
        ASSERT_TRUE(manager.Undo());
        EXPECT_TRUE(root.children.isEmpty());
    }
}

// A reader that hands out an existing member for an element (as set-property paths do) does
// not make that member part of the paste: undo leaves it alone.
TEST_F(PasteTest, ExistingMembersAreNeverRecordedForDeletion)
{
    TestNode* existing = new TestNode(&root, 4);
    const VnCopyCommand::Pieces pieces = {
        {&root, QStringLiteral("<Node><Node _ID=\"4\"/><Node Size=\"00000001\"/><Node _ID=\"4\"/></Node>")}};
    VnCopyCommand::Results results;
    VnCopyCommand paste(&pieces, &results, nullptr, nullptr);
    ASSERT_TRUE(Run(paste));
    ASSERT_EQ(results.size(), 1);
    ASSERT_EQ(results.first().second.size(), 1);
    EXPECT_EQ(static_cast<TestNode*>(results.first().second.first())->size, 1);
    ASSERT_EQ(root.children.size(), 2);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(root.children, QVector<TestNode*>({existing}));
}

TEST_F(PasteTest, FailedPasteIsRemovedAndRestoresTheFlags)
{
    TestNode outside(nullptr, 50);
    const VnCopyCommand::Pieces pieces = {{&root, Piece(&outside)}, {&root, QStringLiteral("<Node><Node>")}};
    VnCopyCommand::Results results;
    EXPECT_FALSE(Paste(pieces, results, {}));  // the damaged piece is shown and fails the action
    EXPECT_EQ(warnings.messages.size(), 1);
    EXPECT_TRUE(root.children.isEmpty());
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_FALSE(VnTransaction::PasteFlag());
    EXPECT_TRUE(VnSerializable::LiveDocument());
    EXPECT_EQ(VnCopyCommand::CurrentNamedObject(), nullptr);

    // More pieces in the text than targets, and stored indices out of range.
    const QVector<VnSerializable*> noTargets;
    VnCopyCommand::Results none;
    VnCopyRootDeserializer copyRoot(&noTargets, &none, manager, nullptr);
    EXPECT_THROW(copyRoot.CreateElement(QStringLiteral("Node"), copyRoot, {}), VnUserException);
    TestNode indexed(nullptr, 5);
    EXPECT_THROW(copyRoot.RegisterIndex(VnDeserializeContext::MaxStoredIndex + 1, &indexed), VnUserException);
    EXPECT_THROW(copyRoot.RegisterIndex(-1, &indexed), VnUserException);
    copyRoot.RegisterIndex(VnDeserializeContext::MaxStoredIndex, &indexed);  // the worst case still fits
    int index = VnDeserializeContext::MaxStoredIndex;
    copyRoot.MapIndex(index);
    EXPECT_EQ(index, 5);
}

}  // namespace
