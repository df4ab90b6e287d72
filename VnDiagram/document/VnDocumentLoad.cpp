#include "document/VnDocument.h"

#include "VnGui.h"
#include "VnNamedObject.h"
#include "application/VnProgramVersion.h"
#include "books/VnBook.h"
#include "diagrams/VnDiagram.h"
#include "diagrams/VnUnitColorCollection.h"
#include "diagrams/VnUnitColorPalette.h"
#include "elements/VnRootGui.h"
#include "gallery/VnGallery.h"
#include "model/VnModel.h"
#include "undo/VnCreateCommand.h"
#include "undo/VnDeleteCommand.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnSetPropertyCommand.h"
#include "undo/VnTransaction.h"
#include "undo/VnUndoManager.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

// Finishes the undo manager's current transaction when the load completion leaves, also by an
// exception.
class CurrentTransactionFinisher
{
public:
    explicit CurrentTransactionFinisher(VnUndoManager& manager) : mManager(manager) {}
    CurrentTransactionFinisher(const CurrentTransactionFinisher&) = delete;
    CurrentTransactionFinisher& operator=(const CurrentTransactionFinisher&) = delete;
    ~CurrentTransactionFinisher() noexcept(false) { Finish(); }
    void Finish()
    {
        if (VnTransaction* transaction = mManager.CurrentTransaction())
            if (!transaction->IsFinished())
                transaction->Finish();
    }

private:
    VnUndoManager& mManager;
};

// The margin offset of the A4 and Letter mapping for a direction: the printer's unprintable
// border at resolution c, seen at the paint device's scale q.
double MappingOffset(double q, double c, double k)
{
    return q * (k * c / 2.54);
}

}  // namespace

void VnDocument::EndElement(VnDeserializeContext& context)
{
    // Stored defaults and pasted documents change only the page setup.
    if (VnSetPropertyCommand::PropertyDefaultsFlag() != 0 || VnTransaction::PasteFlag())
        return;
    mRead = true;
    SetProgressText(QCoreApplication::translate("VnDocument", "Loading"));
    // Documents written before books existed.
    if (VnDeserializeContext::CurrentReadVersion() < 14)
        MakeBooksOfNamedDiagrams();
    // A merge only shows the books again and closes the model change.
    if (MergeTarget()) {
        if (!mOpenDiagrams.isEmpty()) {
            ShowBook(nullptr);
        } else {
            emit BookClosed(nullptr);
        }
        if (mModel) {
            VnModel::EndChangeCommand end(mModel);
            VnDoTransaction::CurrentOrOwn transaction(mModel);
            transaction.DoOrThrow(end);
        }
        return;
    }
    // A document that cannot be edited shows no colouring of scheme 2.
    if (!CanEdit() && mUnitColorScheme == 2)
        mUnitColorScheme = 0;
    CurrentTransactionFinisher finisher(*mUndoManager);
    if (!mUnitColors)
        mUnitColors.reset(new VnUnitColorCollection(this, false));
    if (!mPalette)
        mPalette.reset(new VnUnitColorPalette(this));
    mPalette->SetCollection(mUnitColors.get());
    // The model change begun while the books were read ends.
    if (mModel)
        mModel->EndChange(true, false);
    VnBook* home = HomeBook();
    mViewMapFlag = false;
    // The diagram of view 0: the stored current book's, else the home book's.
    if (mOpenDiagrams.isEmpty()) {
        VnBook* current = nullptr;
        if (!mStoredCurrentBook.isEmpty())
            current = ResolveReferenceAs<VnBook>(mStoredCurrentBook, context);
        if (!current)
            current = home;
        if (current && current->CurrentDiagram())
            mOpenDiagrams.insert(0, current->CurrentDiagram());
        mStoredCurrentBook.clear();
    }
    if (mGallery->PendingChange()) {
        for (VnBook* book : mBooks)
            for (VnDiagram* diagram : book->Diagrams())
                diagram->RootElement()->RefreshAfterGalleryChange();
        mGallery->SetPendingChange(false);
    }
    FinishLoad(VnDeserializeContext::CurrentReadBuild());
    SetProgressText(QCoreApplication::translate("VnDocument", "Initializing user interface"));
    if (mGui)
        mGui->SetUpDocument(*this);
    // The home diagram: the stored one, else the home book's first.
    mHomeDiagram = mStoredHomeDiagram.isEmpty() ? nullptr : ResolveReferenceAs<VnDiagram>(mStoredHomeDiagram, context);
    mStoredHomeDiagram.clear();
    if (!mHomeDiagram && home && !home->Diagrams().isEmpty())
        mHomeDiagram = home->Diagrams().first();
    if (mHomeDiagram)
        emit HomeDiagramChanged(mHomeDiagram);
    if (mGui)
        mGui->RefreshDocumentState(*this);
    mSettingUp = false;
    AdaptPageLayout();
    finisher.Finish();
    // The history starts with the complete document.
    mLoading = false;
    mUndoManager->Enable(true);
    OpenFirstView();
    if (mGui)
        mGui->DocumentLoadEnded(*this);
}

void VnDocument::MakeBooksOfNamedDiagrams()
{
    if (!mModel)
        return;
    VnDocument* target = MergeTarget();
    // The kind lists hold the newest first.
    QVector<VnNamedObject*> namedDiagrams = mModel->ObjectsOfKind(VnNamedObject::DiagramKind);
    std::reverse(namedDiagrams.begin(), namedDiagrams.end());
    for (VnNamedObject* namedDiagram : namedDiagrams) {
        VnNamedObject* owner = namedDiagram->Parent();
        if (!owner)
            continue;
        VnBook* book = FindBook(owner);
        const bool made = !book;
        if (made) {
            book = new VnBook(this);
            book->BindTo(owner, false);
            if (target)
                mUndoManager->Add(VnPtr<VnUndoUnit>(new VnDeleteCommand(book, true)));
            EnterBook(book);
        }
        if (book->DiagramOf(namedDiagram))
            continue;
        VnDiagram* diagram = nullptr;
        if (target) {
            VnSerializable* created = nullptr;
            VnCreateCommand create(&created, new VnDiagram::RDiagramCreator(book), QStringLiteral("VnDiagram"));
            VnDoTransaction::CurrentOrOwn transaction(mModel);
            transaction.DoOrThrow(create);
            diagram = dynamic_cast<VnDiagram*>(created);
            if (!diagram)
                continue;
            mUndoManager->Add(VnPtr<VnUndoUnit>(new VnBook::RemoveDiagramCommand(book, diagram)));
        } else {
            diagram = new VnDiagram(book, true);
        }
        diagram->SetNamedDiagram(namedDiagram);
        book->AppendDiagram(diagram);
        RegisterDiagram(diagram);
        if (made)
            book->SetCurrentDiagram(diagram);
    }
}

void VnDocument::FinishLoad(int readBuild)
{
    struct Restore {
        bool previous;
        ~Restore() { SetOlderBuild(previous); }
    } restore{SetOlderBuild(readBuild < GetProgramVersion().revision)};
    const bool layout = !AddressReferences() || OlderBuild();
    for (VnBook* book : mBooks)
        for (VnDiagram* diagram : book->Diagrams())
            diagram->FinishLoad(layout);
    emit LoadFinished();
}

double VnDocument::MappedMargin(Margin margin) const
{
    const double x = mPage.margins[margin];
    if (!mPage.a4LetterMapping)
        return x;
    const bool vertical = margin == TopMargin || margin == BottomMargin || margin == HeaderMargin || margin == FooterMargin;
    const double q = (mGui ? mGui->LogicalDpiY() : 96.0) / mPage.resolution;
    const double k = vertical ? (mPage.orientation != 0 ? -0.15 : 0.45) : (mPage.orientation != 0 ? -0.45 : 0.15);
    const double e = MappingOffset(q, mPage.resolution, k);
    // Vertically A4 adds and Letter subtracts; horizontally the other way round.
    const double sign = vertical ? 1.0 : -1.0;
    if (mPage.paperSize == 0)
        return x + sign * e;
    if (mPage.paperSize == 2)
        return x - sign * e;
    return x;
}

void VnDocument::AdaptPageLayout()
{
    const double c = mPage.resolution;
    const double q = (mGui ? mGui->LogicalDpiY() : 96.0) / c;
    if ((VnDeserializeContext::CurrentReadBuild() < 4775 || VnDeserializeContext::CurrentReadVersion() < 59)
        && mPage.a4LetterMapping) {
        const bool landscape = mPage.orientation == 1;
        const double k1 = landscape ? -0.45 : 0.15;
        const double k2 = landscape ? -0.15 : 0.45;
        double horizontal = 4.251968503937007 - MappingOffset(q, c, k1);
        double vertical = 12.755905511811022 - MappingOffset(q, c, k2);
        if (mPage.paperSize == 0)
            horizontal = -horizontal;
        else
            vertical = -vertical;
        for (Margin margin : {TopMargin, BottomMargin, HeaderMargin, FooterMargin})
            mPage.margins[margin] += vertical;
        for (Margin margin : {LeftMargin, RightMargin})
            mPage.margins[margin] += horizontal;
    }
    for (int margin = 0; margin < MarginCount; ++margin) {
        const double mapped = MappedMargin(Margin(margin));
        if (mapped < 0)
            mPage.margins[margin] -= mapped;
    }
}

void VnDocument::OpenFirstView()
{
    if (!CanEdit() && mHomeDiagram) {
        const int view = mGui ? mGui->CurrentViewIndex() : 0;
        mOpenDiagrams.insert(view, mHomeDiagram);
        if (VnBook* book = mHomeDiagram->Book())
            book->SetCurrentDiagram(mHomeDiagram);
        emit DiagramOpened(*mHomeDiagram);
        return;
    }
    if (!mOpenDiagrams.isEmpty())
        ShowBook(nullptr);
    else
        emit BookClosed(nullptr);
}
