#include "books/VnBook.h"

#include "VnGui.h"
#include "VnNamedObject.h"
#include "diagrams/VnDiagram.h"
#include "document/VnDocument.h"
#include "undo/VnDeleteCommand.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

void VnBook::InsertDiagramCommand::Do(VnUndoManager& manager)
{
    manager.Add(VnPtr<VnUndoUnit>(new RemoveDiagramCommand(mBook, mDiagram)));
    mBook->InsertDiagram(mIndex, mDiagram);
    mBook->Document()->RegisterDiagram(mDiagram);
    if (!mBook->CurrentDiagram())
        mBook->SetCurrentDiagram(mDiagram);
    VnDocument* document = mBook->Document();
    if (!document->ShowsBook(mBook))
        return;
    VnGui* gui = document->Gui();
    if (gui && gui->ShowsBook(mBook)) {
        document->ShowBook(mBook);
        return;
    }
    emit document->DiagramCreated(*mDiagram);
}

void VnBook::RemoveDiagramCommand::Do(VnUndoManager& manager)
{
    const QVector<VnDiagram*>& diagrams = mBook->Diagrams();
    manager.Add(VnPtr<VnUndoUnit>(new InsertDiagramCommand(mBook, mDiagram, diagrams.indexOf(mDiagram))));
    VnDocument* document = mBook->Document();
    if (document->ShowsBook(mBook))
        emit document->DiagramDestroyed(*mDiagram);
    if (mBook->CurrentDiagram() == mDiagram) {
        if (diagrams.size() < 2)
            mBook->SetCurrentDiagram(nullptr);
        else
            mBook->SetCurrentDiagram(diagrams.first() != mDiagram ? diagrams.first() : diagrams.at(1));
    }
    mBook->RemoveDiagram(mDiagram);
    if (document->IsOpen(mDiagram))
        emit document->DiagramDestroyed(*mDiagram);
}

void VnBook::CurrentCheckCommand::Do(VnUndoManager& manager)
{
    manager.Add(VnPtr<VnUndoUnit>(new CurrentCheckCommand(mBook, !mToggle)));
    VnDocument* document = mBook->Document();
    if (document->CurrentBook() != mBook)
        return;
    VnGui* gui = document->Gui();
    if (gui && gui->Style() == VnGui::Touch) {
        // The nearest object, from the book's root upward, whose book (another one) has a diagram.
        for (VnNamedObject* object = mBook->RootObject(); object; object = object->Parent()) {
            VnBook* book = document->FindBook(object);
            if (book && book != mBook && !book->Diagrams().isEmpty()) {
                if (!book->CurrentDiagram())
                    book->SetCurrentDiagram(book->Diagrams().first());
                document->ShowBook(book);
                return;
            }
        }
        return;
    }
    document->ClearOpenDiagrams(mBook);
    emit document->BookClosed(mBook);
}

void VnBook::OnDeleted(bool)
{
    VnUndoManager* manager = mDocument->UndoManager();
    if (manager && !manager->IsReplaying()) {
        VnDoTransaction::CurrentOrOwn transaction(mDocument->Model());
        CurrentCheckCommand check(this, true);
        transaction.DoOrThrow(check);
        for (int i = mDiagrams.size() - 1; i >= 0; --i) {
            VnDiagram* diagram = mDiagrams.at(i);
            if (!VnDocument::MergeTarget())
                if (VnNamedObject* named = diagram->NamedDiagram())
                    named->DeleteIfUnused();
            manager->Add(VnPtr<VnUndoUnit>(new InsertDiagramCommand(this, diagram, i)));
            VnDeleteCommand remove(diagram, true);
            transaction.DoOrThrow(remove);
        }
    }
    mDiagrams.clear();
    mCurrent = nullptr;
}

bool VnBook::CompletePaste(VnDeserializeContext& context)
{
    for (int i = mDiagrams.size() - 1; i >= 0; --i)
        mDiagrams.at(i)->CompletePaste(context);
    OnUndeleted(true);
    return true;
}
