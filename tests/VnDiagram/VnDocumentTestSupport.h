#pragma once

#include "VnFakeGui.h"
#include "VnNamedObject.h"
#include "VnTestSupport.h"
#include "books/VnBook.h"
#include "diagrams/VnDiagram.h"
#include "elements/VnRootGui.h"
#include "document/VnDocument.h"
#include "document/VnOldDocumentDeserializer.h"
#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"
#include "undo/VnXmlContentHandler.h"

#include <QObject>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

// A model object of any kind, owned by its model.
class DocumentTestObject : public VnNamedObject
{
public:
    DocumentTestObject(VnModel* model, int kind, VnNamedObject* parent, const QString& name, int32_t predefinedId = -1)
        : VnNamedObject(model, 0, predefinedId, model->RegisterObjectId()), mKind(kind)
    {
        WhenCreated();
        SetParent(parent);
        SetName(QStringLiteral("en"), name);
        model->AdoptObject(this);
    }
    ~DocumentTestObject() override { WhenDestroyed(); }

    int Kind() const override { return mKind; }

private:
    int mKind;
};

// The model objects of the test documents, made in this order (so their ids match in every
// model): the top submodel, a submodel below it, and named diagrams: "Main" and "Detail" of the
// top, "Inner" of the submodel, and the predefined "Builtin" of the top.
struct TestModelObjects {
    VnNamedObject* top = nullptr;
    VnNamedObject* sub = nullptr;
    VnNamedObject* main = nullptr;
    VnNamedObject* detail = nullptr;
    VnNamedObject* inner = nullptr;
    VnNamedObject* builtin = nullptr;

    void Make(VnModel* model)
    {
        top = new DocumentTestObject(model, VnNamedObject::SubmodelKind, nullptr, QStringLiteral("Top"));
        model->SymbolTable()->SetScopeRoot(VnSymbolTable::ModelRoot, top);
        sub = new DocumentTestObject(model, VnNamedObject::SubmodelKind, top, QStringLiteral("Sub"));
        main = new DocumentTestObject(model, VnNamedObject::DiagramKind, top, QStringLiteral("Main"));
        detail = new DocumentTestObject(model, VnNamedObject::DiagramKind, top, QStringLiteral("Detail"));
        inner = new DocumentTestObject(model, VnNamedObject::DiagramKind, sub, QStringLiteral("Inner"));
        builtin = new DocumentTestObject(model, VnNamedObject::DiagramKind, top, QStringLiteral("Builtin"), 0);
    }
    QVector<VnNamedObject*> All() const { return {top, sub, main, detail, inner, builtin}; }
};

// A front end that records what the document asks of it, with the state of the document then.
class DocumentTestGui : public VnFakeGui
{
public:
    QStringList* log = nullptr;
    int currentView = 0;
    const VnBook* shownBook = nullptr;
    double dpi = 96.0;

    void SetUpDocument(VnDocument& document) override
    {
        Log(QStringLiteral("setup depth=%1").arg(document.Model() ? document.Model()->ChangeDepth() : -1));
    }
    void RefreshDocumentState(VnDocument&) override { Log(QStringLiteral("refresh")); }
    void DocumentLoadEnded(VnDocument& document) override
    {
        Log(QStringLiteral("ended undo=%1").arg(document.UndoManager()->IsEnabled() ? 1 : 0));
    }
    int CurrentViewIndex() const override { return currentView; }
    bool ShowsBook(const VnBook* book) const override { return book && book == shownBook; }
    double LogicalDpiY() const override { return dpi; }

    void Log(const QString& text)
    {
        if (log)
            log->append(text);
    }
};

// Logs the document's signals as texts.
inline void LogDocumentSignals(VnDocument& document, QStringList& log)
{
    QObject::connect(&document, &VnDocument::LoadFinished, [&log] { log << QStringLiteral("loadFinished"); });
    QObject::connect(&document, &VnDocument::HomeDiagramChanged, [&log](VnDiagram* diagram) {
        log << QStringLiteral("home %1").arg(diagram && diagram->NamedDiagram() ? diagram->NamedDiagram()->DebugName()
                                                                                  : QStringLiteral("none"));
    });
    QObject::connect(&document, &VnDocument::BookClosed, [&log](VnBook* book) {
        log << QStringLiteral("bookClosed %1").arg(book && book->RootObject() ? book->RootObject()->DebugName()
                                                                                 : QStringLiteral("none"));
    });
    QObject::connect(&document, &VnDocument::DiagramOpened, [&log](VnDiagram& diagram) {
        log << QStringLiteral("opened %1").arg(diagram.NamedDiagram() ? diagram.NamedDiagram()->DebugName()
                                                                       : QStringLiteral("none"));
    });
    QObject::connect(&document, &VnDocument::DiagramCreated, [&log](VnDiagram& diagram) {
        log << QStringLiteral("created %1").arg(diagram.NamedDiagram()->DebugName());
    });
    QObject::connect(&document, &VnDocument::DiagramDestroyed, [&log](VnDiagram& diagram) {
        log << QStringLiteral("destroyed %1").arg(diagram.NamedDiagram() ? diagram.NamedDiagram()->DebugName()
                                                                          : QStringLiteral("none"));
    });
}

// A document with the test model objects and, when asked, books: the top's book with diagrams
// of "Main" and "Detail" (current "Main") and the submodel's book with "Inner".
struct TestDocument {
    explicit TestDocument(VnGui* gui = nullptr, bool withBooks = true) : document(new VnDocument(gui, QStringLiteral("Test")))
    {
        document->CreateModel();
        objects.Make(document->Model());
        if (!withBooks)
            return;
        topBook = new VnBook(document.get(), objects.top);
        main = AddDiagram(topBook, objects.main);
        detail = AddDiagram(topBook, objects.detail);
        topBook->SetCurrentDiagram(main);
        subBook = new VnBook(document.get(), objects.sub);
        inner = AddDiagram(subBook, objects.inner);
        subBook->SetCurrentDiagram(inner);
    }

    VnDiagram* AddDiagram(VnBook* book, VnNamedObject* named)
    {
        auto* diagram = new VnDiagram(book, false);
        diagram->SetNamedDiagram(named);
        book->AppendDiagram(diagram);
        document->RegisterDiagram(diagram);
        return diagram;
    }

    // The single-file XML text of the document.
    QString Write(int version = VnDeserializeContext::NewestVersion)
    {
        QString text;
        QTextStream stream(&text);
        document->WriteSingleFile(stream, version);
        return text;
    }

    std::unique_ptr<VnDocument> document;
    TestModelObjects objects;
    VnBook* topBook = nullptr;
    VnBook* subBook = nullptr;
    VnDiagram* main = nullptr;
    VnDiagram* detail = nullptr;
    VnDiagram* inner = nullptr;
};

// A single-file read in which the model's objects are read with the model element: when it
// closes, the test objects are made in the new model and registered under their stored keys,
// as the model's own objects would be.
class ModelReadingDeserializer : public VnOldDocumentDeserializer
{
public:
    explicit ModelReadingDeserializer(VnGui* gui) : VnOldDocumentDeserializer(gui) {}

    void ObjectFinished(VnSerializable* object) override
    {
        if (finished && object && Document())
            finished(*object, *Document());
        auto* model = dynamic_cast<VnModel*>(object);
        if (!model)
            return;
        objects.Make(model);
        for (VnNamedObject* made : objects.All())
            RegisterAddress(VnDataStreamHex::ToBytes(quint32(VnSerializable::AddressKey(*made))), made);
    }

    TestModelObjects objects;
    // Told of every object whose element closed, with the document being read.
    std::function<void(VnSerializable&, VnDocument&)> finished;
};

// Reads a single-file text as VnDocument::ReadSingleFile does, with the model's objects.
inline std::unique_ptr<VnDocument> ReadWithModel(const QString& text, VnGui* gui, TestModelObjects* objects = nullptr,
                                                 std::function<void(VnSerializable&, VnDocument&)> finished = {})
{
    const bool live = VnDocument::SetLiveDocument(false);
    const VnSerializable::AddressForm form = VnSerializable::SetAddressForm(VnSerializable::IdKeys);
    std::unique_ptr<VnDocument> document;
    try {
        ModelReadingDeserializer root(gui);
        root.finished = std::move(finished);
        ParseXmlText(&root, text);
        document = root.TakeDocument();
        if (objects)
            *objects = root.objects;
    } catch (...) {
        VnDocument::SetLiveDocument(live);
        VnSerializable::SetAddressForm(form);
        throw;
    }
    VnDocument::SetLiveDocument(live);
    VnSerializable::SetAddressForm(form);
    return document;
}

// A merge pass as a library reload runs it: the open document is the one read into, and the
// library's model objects map to the open document's objects.
class MergeDeserializer : public VnOldDocumentDeserializer
{
public:
    MergeDeserializer(VnDocument* target, const TestModelObjects& stored, const TestModelObjects& objects)
        : VnOldDocumentDeserializer(nullptr), mTarget(target)
    {
        const QVector<VnNamedObject*> from = stored.All();
        const QVector<VnNamedObject*> to = objects.All();
        for (int i = 0; i < from.size(); ++i)
            RegisterAddress(VnDataStreamHex::ToBytes(VnSerializable::AddressKey(*from.at(i))), to.at(i));
    }
    VnDeserializer* CreateElement(const QString&, VnDeserializeContext&, const QXmlStreamAttributes&) override
    {
        SetDocument(mTarget, false);
        return mTarget;
    }

private:
    VnDocument* mTarget;
};

// The library's document element as a reload reads it: streamed, with object keys.
inline QString LibraryText(TestDocument& library)
{
    const bool live = VnDocument::SetLiveDocument(false);
    QString text;
    library.document->ToXml(text);
    VnDocument::SetLiveDocument(live);
    return text;
}

inline void Merge(TestDocument& target, TestDocument& library, bool modelOnly)
{
    const QString text = LibraryText(library);
    VnDocument* previousTarget = VnDocument::SetMergeTarget(target.document.get());
    const bool previousModelOnly = VnDocument::SetModelOnly(modelOnly);
    {
        VnDoTransaction::CurrentOrOwn transaction(target.document->Model(), QStringLiteral("Merge"));
        MergeDeserializer root(target.document.get(), library.objects, target.objects);
        ParseXmlText(&root, text);
    }
    VnDocument::SetModelOnly(previousModelOnly);
    VnDocument::SetMergeTarget(previousTarget);
}

// The names of the book's diagrams' named diagrams, in order.
inline QStringList DiagramNames(const VnBook* book)
{
    QStringList names;
    for (const VnDiagram* diagram : book->Diagrams())
        names << (diagram->NamedDiagram() ? diagram->NamedDiagram()->DebugName() : QStringLiteral("?"));
    return names;
}

// The hex text of a stored 32-bit integer.
inline QString Hex(qint32 value)
{
    return VnDataStreamHex::ToHex(value);
}

inline QString NameOf(const VnDiagram* diagram)
{
    return diagram && diagram->NamedDiagram() ? diagram->NamedDiagram()->DebugName() : QStringLiteral("none");
}
