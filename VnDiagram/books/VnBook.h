#pragma once

#include "objects/VnNamedObjectSink.h"
#include "undo/VnCommand.h"
#include "vnserializable.h"

#include <QByteArray>
#include <QVector>

#include <memory>

class VnDiagram;
class VnDocument;
class VnNamedObject;

// The ordered diagrams shown for one model object (the root object), with the current one.
// Stored as "VnBook" below "VnDocument"; its diagrams are written inside it unless the
// live-document flag is set.
class VnBook : public VnSerializable
{
public:
    class RBookCreator;
    class InsertDiagramCommand;
    class RemoveDiagramCommand;
    class CurrentCheckCommand;

    // A book being read: its stored current diagram is resolved when its element closes.
    explicit VnBook(VnDocument* document);
    // A book bound to its root object at once.
    VnBook(VnDocument* document, VnNamedObject* root);
    ~VnBook() override;

    VnDocument* Document() const { return mDocument; }
    VnNamedObject* RootObject() const { return mRoot; }
    const QVector<VnDiagram*>& Diagrams() const { return mDiagrams; }
    VnDiagram* CurrentDiagram() const { return mCurrent; }
    void SetCurrentDiagram(VnDiagram* diagram) { mCurrent = diagram; }
    // The book's diagram of that named diagram; null when it has none.
    VnDiagram* DiagramOf(const VnNamedObject* namedDiagram) const;
    // Binds the book to its root object: the book watches the object and, with enter set, is
    // entered in the document's book table.
    void BindTo(VnNamedObject* root, bool enter = true);
    // List edits for the commands and the readers; Remove also drops the current diagram when it
    // is the one removed.
    void InsertDiagram(int index, VnDiagram* diagram);
    void AppendDiagram(VnDiagram* diagram);
    void RemoveDiagram(VnDiagram* diagram);

    int Id() const override { return mId; }
    void SetId(int id) override { mId = id; }
    QString Tag() const override;
    bool WritesAddress() const override;
    bool HasChildren() const override;
    bool HasContents() const override;
    bool HasProperty(const QString& name) const override;
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    void EndElement(VnDeserializeContext& context) override;
    void WriteAttributes(QTextStream& stream) override;
    void WriteChildren(QTextStream& stream) override;
    VnSerializable* Member(const QString& tag, const QString& id) override;
    VnRCreator* Creator() override;
    // The undoable removal of every diagram before the book ends.
    void OnDeleted(bool flag) override;
    bool CompletePaste(VnDeserializeContext& context) override;

private:
    class RootSink : public VnNamedObjectSink
    {
    public:
        RootSink(VnNamedObject* object, VnBook* book) : VnNamedObjectSink(object), mBook(book) {}
        void ObjectDestroyed() override;

    private:
        VnBook* mBook;
    };

    // Reads a diagram element during a merge: replaces the book's diagram of the same named
    // diagram; null when the element is to be skipped.
    VnDiagram* MergeDiagram(const QString& tag, VnDeserializeContext& context, const QXmlStreamAttributes& attributes);

    VnDocument* mDocument;
    VnNamedObject* mRoot = nullptr;
    std::unique_ptr<RootSink> mSink;
    QVector<VnDiagram*> mDiagrams;
    VnDiagram* mCurrent = nullptr;
    QByteArray mStoredCurrent;
    int mId = 0;
    bool mPending;
};

class VnBook::RBookCreator : public VnRCreator
{
public:
    explicit RBookCreator(VnDocument* document) : mDocument(document) {}
    VnSerializable* Create(const QString& tag, VnDeserializeContext& context, void* memory) override;

private:
    VnDocument* mDocument;
};

// Inserts the diagram into the book at the index and records its removal.
class VnBook::InsertDiagramCommand : public VnCommand
{
public:
    InsertDiagramCommand(VnBook* book, VnDiagram* diagram, int index) : mBook(book), mDiagram(diagram), mIndex(index) {}
    void Do(VnUndoManager& manager) override;

private:
    VnBook* mBook;
    VnDiagram* mDiagram;
    int mIndex;
};

// Takes the diagram out of the book and records its insertion at its old index.
class VnBook::RemoveDiagramCommand : public VnCommand
{
public:
    RemoveDiagramCommand(VnBook* book, VnDiagram* diagram) : mBook(book), mDiagram(diagram) {}
    void Do(VnUndoManager& manager) override;

private:
    VnBook* mBook;
    VnDiagram* mDiagram;
};

// Re-checks which book the user interface shows after the book's diagrams changed; the toggle
// only alternates between the recorded copies.
class VnBook::CurrentCheckCommand : public VnCommand
{
public:
    CurrentCheckCommand(VnBook* book, bool toggle) : mBook(book), mToggle(toggle) {}
    void Do(VnUndoManager& manager) override;
    bool Toggle() const { return mToggle; }

private:
    VnBook* mBook;
    bool mToggle;
};
