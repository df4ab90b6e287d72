#pragma once

#include "grids/VnImportedGridCollection.h"
#include "selection/VnSelectableSet.h"
#include "undo/VnUndoManagerOwner.h"
#include "units/VnExchangeRateData.h"
#include "vnserializable.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class QTextStream;
class VnBook;
class VnDiagram;
class VnExternalDocuments;
class VnGallery;
class VnGui;
class VnModel;
class VnNamedObject;
class VnUndoManager;
class VnUnitColorCollection;
class VnUnitColorPalette;

// A document: its model, the books of diagrams shown for model objects, the style gallery,
// the libraries, the unit colours, the exchange-rate settings, the imported grids, the page setup
// and the view settings. It is the owner of its model's undo manager, owns its books, diagrams
// and imported grids, and is stored as the element "VnDocument".
//
// Process-wide reading and writing state (GUI thread only; each setter returns the previous
// value for the caller to restore): the merge target (the open document a stored one is read
// into), the model-only flag (a merge skips gallery and books), the address-reference flag
// (references are object keys; cleared while package parts use object indices), the path of the
// document being read and the older-build flag of the load completion. The live-document flag is
// VnSerializable's, the property-defaults flag the set-property command's and the paste flag the
// transactions'.
class VnDocument : public QObject,
                   public VnSerializable,
                   public VnUndoManagerOwner,
                   public VnImportedGridCollection::Owner
{
    Q_OBJECT

public:
    static constexpr int DockEntries = 7;
    // Margins in the order of their attributes.
    enum Margin : int { LeftMargin, RightMargin, HeaderMargin, FooterMargin, TopMargin, BottomMargin, MarginCount };
    enum HeaderText : int { LeftHeader, CenterHeader, RightHeader, LeftFooter, CenterFooter, RightFooter, HeaderCount };

    struct PageSetup {
        int paperSize = 0;  // 0 A4, 2 Letter
        int orientation = 0;  // 1 landscape
        int order = 0;
        bool a4LetterMapping = false;
        bool cropMarks = false;
        bool tileNumbers = false;
        bool horizontalCenter = false;
        bool verticalCenter = false;
        bool restartNumbering = false;
        bool storePaperSize = false;
        int numberPagesForm = 0;
        double margins[MarginCount] = {};
        QString texts[HeaderCount];
        // The print resolution value (dots per inch) that margins are mapped with.
        double resolution = 600.0;
    };

    VnDocument(VnGui* gui, const QString& title);
    ~VnDocument() override;

    VnGui* Gui() const { return mGui; }
    const QString& Title() const { return mTitle; }
    VnUndoManager* UndoManager() const { return mUndoManager.get(); }
    VnGallery* Gallery() const { return mGallery.get(); }
    VnExternalDocuments* ExternalDocuments() const { return mExternalDocuments.get(); }
    VnUnitColorCollection* UnitColorCollection() const { return mUnitColors.get(); }
    VnUnitColorPalette* UnitColorPalette() const { return mPalette.get(); }
    VnExchangeRateData& ExchangeRates() { return mExchangeRates; }
    const VnExchangeRateData& ExchangeRates() const { return mExchangeRates; }
    VnImportedGridCollection* ImportedGrids() const { return mImportedGrids.get(); }

    // The model; CreateModel replaces it by a new empty one (object ids start again at 1) and
    // drops the imported grids, which belong to the model they were made for.
    VnModel* Model() const override;
    VnModel* CreateModel();

    // Imported-grid owner. The document keeps no file of its own: FilePath is empty.
    QString FilePath() const override;
    // The process-wide path of the document being read.
    QString ReadingFilePath() const override;
    // Emits ProgressStepped.
    void ProgressStep() override;

    // The book table: one book per root object, in the order books were entered.
    const QVector<VnBook*>& Books() const { return mBooks; }
    VnBook* FindBook(const VnNamedObject* root) const;
    // Enters the book for its root object, replacing an earlier entry for the same object.
    void EnterBook(VnBook* book);
    // The book of the model's top object, made and entered when missing; null without one.
    VnBook* HomeBook();
    // A book that ends leaves the table; a diagram that ends leaves the registered set.
    void ForgetBook(VnBook* book);
    void RegisterDiagram(VnDiagram* diagram);
    void ForgetDiagram(VnDiagram* diagram);
    bool IsRegistered(const VnDiagram* diagram) const { return mDiagrams.contains(const_cast<VnDiagram*>(diagram)); }
    // Every book and diagram the document made; they end with it.
    void Adopt(VnBook* book);
    void Adopt(VnDiagram* diagram);
    // The reader that drops the elements the document skips, with everything inside them.
    VnDeserializer* Discarder() { return &mDiscard; }
    // A new object id for a book or a diagram.
    int NewObjectId();

    // The open-diagram map: the diagram of each view, in view order. While the view-map flag
    // is set the document answers that no diagram is open.
    const QMap<int, VnDiagram*>& OpenDiagrams() const { return mOpenDiagrams; }
    void SetOpenDiagram(int view, VnDiagram* diagram);
    // Removes the entries of the book's diagrams (of every diagram without a book).
    void ClearOpenDiagrams(const VnBook* book);
    bool IsOpen(const VnDiagram* diagram) const;
    bool ShowsBook(const VnBook* book) const;
    // The book of the diagram in the current view; null when none is open.
    VnDiagram* CurrentDiagram() const;
    VnBook* CurrentBook() const;
    // Shows the book (none: the book of the diagram in view 0) in the view that shows one of
    // its diagrams, else in the current view.
    void ShowBook(VnBook* book);

    // The drop set: the objects a drag-and-drop operation acts on. SetDropSet copies the set
    // (members, order, current member).
    const VnSelectableSet& DropSet() const { return mDropSet; }
    void SetDropSet(const VnSelectableSet& set) { mDropSet = set; }
    void ClearDropSet() { mDropSet.Clear(); }

    // Design mode and editing.
    bool DesignMode() const { return mDesignMode; }
    bool InitialDesignMode() const { return mInitialDesignMode; }
    bool CanEdit() const;
    int UnitColorScheme() const { return mUnitColorScheme; }
    void SetUnitColorScheme(int scheme) { mUnitColorScheme = scheme; }
    PageSetup& Page() { return mPage; }
    const PageSetup& Page() const { return mPage; }
    const QVector<int>& GameDock() const { return mGameDock; }
    const QVector<int>& AnalysisDock() const { return mAnalysisDock; }
    int StoredFormatVersion() const { return mStoredFormatVersion; }
    VnDiagram* HomeDiagram() const { return mHomeDiagram; }
    // A stored reference to the current book, resolved when the document element closes.
    void SetStoredCurrentBook(const QByteArray& reference) { mStoredCurrentBook = reference; }
    bool IsRead() const { return mRead; }
    bool IsSettingUp() const { return mSettingUp; }
    bool IsLoading() const { return mLoading; }

    // The progress display: the current translated progress text.
    const QString& ProgressText() const { return mProgressText; }
    void SetProgressText(const QString& text);

    // References to books, diagrams and model objects in stored attributes: in the address
    // form the object's key (null: key 0), read with the address reader and translated with the
    // context's MapAddress; in the index form a 32-bit index, translated with MapIndex and looked
    // up in the current storage's object table. Keys and indices never become pointers: unknown
    // ones give null.
    static QString ReferenceText(const VnSerializable* object);
    static VnSerializable* ResolveReference(const QByteArray& stored, VnDeserializeContext& context);
    template <class T>
    static T* ResolveReferenceAs(const QByteArray& stored, VnDeserializeContext& context)
    {
        return dynamic_cast<T*>(ResolveReference(stored, context));
    }
    // The reference attribute of an element being started; null when absent.
    static VnSerializable* ResolveReferenceAttribute(const QXmlStreamAttributes& attributes, const QString& name,
                                                     VnDeserializeContext& context);

    // Stored truth values: one byte, nonzero is true.
    static QString FlagText(bool value);
    static bool ReadFlag(const QByteArray& value);

    // The single-file XML form: the declaration and the document element, written with the
    // live-document flag clear, references in the id form and the given write version.
    static const QString& XmlDeclaration();
    void WriteSingleFile(QTextStream& stream, int writeVersion);
    // Reads a document in the single-file XML form; raises VnUserException "File %1 is not a
    // valid document." when the text is no document, and passes on what the reading raises.
    static std::unique_ptr<VnDocument> ReadSingleFile(const QString& text, const QString& fileName, VnGui* gui);

    // Serialisation protocol.
    QString Tag() const override;
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    bool HasProperty(const QString& name) const override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    void EndElement(VnDeserializeContext& context) override;
    void WriteAttributes(QTextStream& stream) override;
    void WriteChildren(QTextStream& stream) override;
    bool HasContents() const override;
    VnSerializable* Member(const QString& tag, const QString& id) override;
    QString PropertyToString(const QString& name) const override;

    // Completes the load: every diagram finishes loading, then LoadFinished.
    void FinishLoad(int readBuild);

    // The margin's value as the page mapping sees it (vertical: top, bottom, header, footer).
    double MappedMargin(Margin margin) const;

    // Undo manager owner.
    void WhenTransactionClosed(bool tookEffect) override;
    void WhenTransactionOpening() override;
    void WhenTransactionOpened() override;
    void WhenRevertStarting() override;
    void WhenRevertFinished() override;
    VnPtr<VnUndoUnit> DropSetCommand(bool flag) override;

    static VnDocument* MergeTarget();
    static VnDocument* SetMergeTarget(VnDocument* target);
    static bool ModelOnly();
    static bool SetModelOnly(bool on);
    static bool AddressReferences();
    static bool SetAddressReferences(bool on);
    static QString ReadingPath();
    static QString SetReadingPath(const QString& path);
    static bool OlderBuild();
    static bool SetOlderBuild(bool on);

signals:
    void BookClosed(VnBook* book);
    void DiagramCreated(VnDiagram& diagram);
    void DiagramDestroyed(VnDiagram& diagram);
    void DiagramOpened(VnDiagram& diagram);
    void HomeDiagramChanged(VnDiagram* diagram);
    void LoadFinished();
    void ProgressTextChanged(const QString& text);
    // One step of the work the progress text names (a grid read or written).
    void ProgressStepped();
    void TransactionClosed(bool tookEffect);
    void TransactionOpening();
    void TransactionOpened();

private:
    // The attribute's hex text; null for a name the document does not store.
    QString AttributeText(const QString& name) const;
    VnDeserializer* CreateBookElement(VnDeserializeContext& context, const QXmlStreamAttributes& attributes);
    void MakeBooksOfNamedDiagrams();
    void AdaptPageLayout();
    void OpenFirstView();

    VnGui* mGui;
    QString mTitle;
    VnDiscardingDeserializer mDiscard;
    std::unique_ptr<VnUndoManager> mUndoManager;
    VnModel* mModel = nullptr;
    std::unique_ptr<VnModel> mOwnModel;
    std::unique_ptr<VnGallery> mGallery;
    std::unique_ptr<VnExternalDocuments> mExternalDocuments;
    std::unique_ptr<VnUnitColorCollection> mUnitColors;
    std::unique_ptr<VnUnitColorPalette> mPalette;
    VnExchangeRateData mExchangeRates;
    // Refers to the model's objects: goes before the model.
    std::unique_ptr<VnImportedGridCollection> mImportedGrids;
    QVector<VnBook*> mBooks;
    QVector<VnBook*> mOwnedBooks;
    QVector<VnDiagram*> mOwnedDiagrams;
    QVector<VnDiagram*> mDiagrams;
    QMap<int, VnDiagram*> mOpenDiagrams;
    VnSelectableSet mDropSet;
    QString mProgressText;
    int mNextObjectId = 1;

    int mStoredFormatVersion = VnDeserializeContext::NewestVersion;
    qint64 mPathSetting = 0;
    int mUnitColorScheme = 0;
    QString mLanguageSetting;
    bool mDisplayFlag = false;
    bool mLVaryW = true;
    bool mPrevSO = true;
    bool mKeepWP = true;
    bool mAvoPE = true;
    double mDesEL = 0.0;
    double mAutoAspect = 0.0;
    bool mAutoLOn = true;
    PageSetup mPage;
    bool mDesignMode = true;
    bool mInitialDesignMode = true;
    QByteArray mDesignPasswordDigest;
    quint32 mGameView = 0;
    QVector<int> mGameDock = QVector<int>(DockEntries, 0);
    quint32 mAnalysisView = 0;
    QVector<int> mAnalysisDock = QVector<int>(DockEntries, 0);
    QString mTemplateFile;

    QByteArray mStoredHomeDiagram;
    QByteArray mStoredCurrentBook;
    VnDiagram* mHomeDiagram = nullptr;
    bool mViewMapFlag = false;
    bool mRead = false;
    bool mSettingUp = true;
    bool mLoading = true;
    bool mReverting = false;
};
