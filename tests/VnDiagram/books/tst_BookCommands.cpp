#include "../VnDocumentTestSupport.h"

#include "undo/VnDeleteCommand.h"
#include "undo/VnDoTransaction.h"

#include <gtest/gtest.h>

namespace {

// Runs the command as one user action of the document.
void RunAction(VnDocument& document, VnUndoUnit& command)
{
    VnDoTransaction::CurrentOrOwn transaction(document.Model(), QStringLiteral("Action"));
    transaction.DoOrThrow(command);
}

// The top book with diagrams Main, Detail and Builtin.
struct ThreeDiagrams : TestDocument {
    explicit ThreeDiagrams(VnGui* gui = nullptr) : TestDocument(gui) { builtin = AddDiagram(topBook, objects.builtin); }
    VnDiagram* builtin;
};

TEST(BookCommands, RemovingTheCurrentDiagramChoosesAnother)
{
    struct Case {
        const char* current;
        const char* removed;
        const char* expected;
    };
    const Case cases[] = {
        {"Main", "Main", "Detail"}, {"Builtin", "Builtin", "Main"}, {"Detail", "Main", "Detail"}, {"Main", "Detail", "Main"}};
    for (const Case& c : cases) {
        ThreeDiagrams fixture;
        VnBook* book = fixture.topBook;
        const auto find = [&](const char* name) {
            for (VnDiagram* diagram : book->Diagrams())
                if (NameOf(diagram) == QLatin1String(name))
                    return diagram;
            return static_cast<VnDiagram*>(nullptr);
        };
        book->SetCurrentDiagram(find(c.current));
        VnBook::RemoveDiagramCommand remove(book, find(c.removed));
        RunAction(*fixture.document, remove);
        EXPECT_EQ(NameOf(book->CurrentDiagram()), QLatin1String(c.expected)) << c.removed;
        EXPECT_FALSE(DiagramNames(book).contains(QLatin1String(c.removed)));
    }
    // The only diagram leaves no current one.
    TestDocument single;
    VnBook::RemoveDiagramCommand remove(single.subBook, single.inner);
    RunAction(*single.document, remove);
    EXPECT_EQ(single.subBook->CurrentDiagram(), nullptr);
    EXPECT_TRUE(single.subBook->Diagrams().isEmpty());
}

TEST(BookCommands, RemovalIsUndoneAtItsIndexAndRedone)
{
    ThreeDiagrams fixture;
    VnUndoManager* manager = fixture.document->UndoManager();
    VnBook::RemoveDiagramCommand remove(fixture.topBook, fixture.detail);
    RunAction(*fixture.document, remove);
    EXPECT_EQ(DiagramNames(fixture.topBook), (QStringList{"Main", "Builtin"}));
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(DiagramNames(fixture.topBook), (QStringList{"Main", "Detail", "Builtin"}));
    EXPECT_EQ(fixture.topBook->Diagrams().at(1), fixture.detail);
    EXPECT_EQ(fixture.detail->Book(), fixture.topBook);
    ASSERT_TRUE(manager->Redo());
    EXPECT_EQ(DiagramNames(fixture.topBook), (QStringList{"Main", "Builtin"}));
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(DiagramNames(fixture.topBook), (QStringList{"Main", "Detail", "Builtin"}));
}

TEST(BookCommands, InsertionIsShownOrAnnounced)
{
    QStringList log;
    DocumentTestGui gui;
    TestDocument fixture(&gui);
    LogDocumentSignals(*fixture.document, log);
    fixture.document->SetOpenDiagram(0, fixture.main);
    VnBook::RemoveDiagramCommand remove(fixture.topBook, fixture.detail);
    RunAction(*fixture.document, remove);
    EXPECT_EQ(log, QStringList{"destroyed Detail"});
    log.clear();
    // Undo inserts it again: the document shows the book, no view of the front end does.
    ASSERT_TRUE(fixture.document->UndoManager()->Undo());
    EXPECT_EQ(log, QStringList{"created Detail"});
    log.clear();
    gui.shownBook = fixture.topBook;
    ASSERT_TRUE(fixture.document->UndoManager()->Redo());
    ASSERT_TRUE(fixture.document->UndoManager()->Undo());
    EXPECT_EQ(log, (QStringList{"destroyed Detail", "opened Main"}));
    // A book the document does not show: nothing to tell.
    log.clear();
    VnBook::RemoveDiagramCommand removeInner(fixture.subBook, fixture.inner);
    RunAction(*fixture.document, removeInner);
    ASSERT_TRUE(fixture.document->UndoManager()->Undo());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(fixture.subBook->CurrentDiagram(), fixture.inner);
}

TEST(BookCommands, CurrentCheckClosesTheBookOfTheCurrentDiagram)
{
    QStringList log;
    DocumentTestGui gui;
    TestDocument fixture(&gui);
    LogDocumentSignals(*fixture.document, log);
    fixture.document->SetOpenDiagram(0, fixture.main);
    fixture.document->SetOpenDiagram(1, fixture.inner);

    VnBook::CurrentCheckCommand other(fixture.subBook, false);
    RunAction(*fixture.document, other);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(fixture.document->OpenDiagrams().size(), 2);
    EXPECT_EQ(fixture.document->UndoManager()->UndoCount(), 1);

    VnBook::CurrentCheckCommand current(fixture.topBook, false);
    RunAction(*fixture.document, current);
    EXPECT_EQ(log, QStringList{"bookClosed Top"});
    EXPECT_EQ(fixture.document->OpenDiagrams().keys(), QList<int>{1});
}

TEST(BookCommands, CurrentCheckInTheTouchInterfaceShowsTheNearestBook)
{
    QStringList log;
    DocumentTestGui gui;
    gui.style = VnGui::Touch;
    TestDocument fixture(&gui);
    LogDocumentSignals(*fixture.document, log);
    fixture.document->SetOpenDiagram(0, fixture.inner);
    VnBook::CurrentCheckCommand check(fixture.subBook, true);
    RunAction(*fixture.document, check);
    // The submodel's book gives way to the book of its parent, shown in the current view.
    EXPECT_EQ(log, QStringList{"opened Main"});
    EXPECT_EQ(fixture.document->CurrentDiagram(), fixture.main);
}

TEST(BookCommands, DeletedBookTakesItsDiagramsAndUndoBringsThemBack)
{
    TestDocument fixture;
    VnDocument& document = *fixture.document;
    VnBook* book = fixture.topBook;
    VnDiagram* main = fixture.main;
    VnDiagram* detail = fixture.detail;
    fixture.detail->SetZoom(2.5);
    VnDeleteCommand remove(book, true);
    RunAction(document, remove);
    EXPECT_EQ(document.FindBook(fixture.objects.top), nullptr);
    EXPECT_FALSE(document.IsRegistered(main));

    ASSERT_TRUE(document.UndoManager()->Undo());
    // Rebuilt where they were, with their settings.
    ASSERT_EQ(document.FindBook(fixture.objects.top), book);
    EXPECT_EQ(book->Diagrams(), (QVector<VnDiagram*>{main, detail}));
    EXPECT_EQ(detail->Zoom(), 2.5);
    EXPECT_EQ(detail->NamedDiagram(), fixture.objects.detail);
    EXPECT_EQ(book->CurrentDiagram(), main);

    ASSERT_TRUE(document.UndoManager()->Redo());
    EXPECT_EQ(document.FindBook(fixture.objects.top), nullptr);
    ASSERT_TRUE(document.UndoManager()->Undo());
    EXPECT_EQ(DiagramNames(document.FindBook(fixture.objects.top)), (QStringList{"Main", "Detail"}));
}

TEST(BookCommands, CreatorsMakeTheTaggedDiagram)
{
    TestDocument fixture;
    VnDiagram::RDiagramCreator creator(fixture.subBook);
    VnDeserializeContext context(*fixture.document->UndoManager(), VnDeserializeContext::NewestVersion);
    std::unique_ptr<VnSerializable> sheet(creator.Create(QStringLiteral("VnSpreadsheetDiagram"), context, nullptr));
    auto* diagram = dynamic_cast<VnDiagram*>(sheet.get());
    ASSERT_TRUE(diagram);
    EXPECT_TRUE(diagram->IsSpreadsheet());
    EXPECT_TRUE(diagram->IsBeingRead());
    try {
        creator.Create(QStringLiteral("VnChart"), context, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const VnSystemException& e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("VnDiagram::RDiagramCreator::Create: Invalid tag: VnChart")))
            << e.Message().toStdString();
    }
}

TEST(BookCommands, ElementsRefuseWhatTheyDoNotHold)
{
    TestDocument fixture;
    VnDeserializeContext context(*fixture.document->UndoManager(), VnDeserializeContext::NewestVersion);
    const QXmlStreamAttributes none;
    const auto refusal = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const VnSystemException& e) {
            return e.Message();
        }
        return QStringLiteral("<no exception>");
    };
    EXPECT_EQ(refusal([&] { fixture.topBook->CreateElement(QStringLiteral("VnRootGui"), context, none); }),
              QStringLiteral("VnBook::CreateElement:Unknown Tag: VnRootGui"));
    EXPECT_EQ(refusal([&] { fixture.main->CreateElement(QStringLiteral("VnDiagram"), context, none); }),
              QStringLiteral("VnDiagram::CreateElement:Unknown Tag: VnDiagram"));
    EXPECT_EQ(refusal([&] { fixture.topBook->Member(QStringLiteral("VnDiagram"), QString()); }),
              QStringLiteral("VnBook::Member: Should never be called"));
    EXPECT_EQ(refusal([&] { fixture.main->Member(QStringLiteral("VnRootGui"), QString()); }),
              QStringLiteral("VnDiagram::Member: Should never be called"));
    EXPECT_NE(refusal([&] { fixture.main->SetProperty(QStringLiteral("Colour"), QByteArray(4, 0), context); }),
              QStringLiteral("<no exception>"));
    EXPECT_EQ(fixture.main->CreateElement(QStringLiteral("VnRootGui"), context, none),
              static_cast<VnDeserializer*>(fixture.main->RootElement()));
}

TEST(BookCommands, MergeReplacesDiagramsOfUserNamedDiagrams)
{
    ThreeDiagrams library;
    library.main->SetZoom(2.0);
    library.document->SetUnitColorScheme(2);

    TestDocument target;
    VnBook* book = target.topBook;
    VnDiagram* oldMain = target.main;
    VnDiagram* oldDetail = target.detail;
    Merge(target, library, false);

    // The predefined named diagram's diagram is skipped; the others replace the old ones.
    EXPECT_EQ(DiagramNames(book), (QStringList{"Main", "Detail"}));
    EXPECT_FALSE(book->Diagrams().contains(oldMain));
    EXPECT_EQ(book->Diagrams().at(0)->Zoom(), 2.0);
    EXPECT_EQ(book->CurrentDiagram(), book->Diagrams().at(0));
    EXPECT_EQ(DiagramNames(target.subBook), QStringList{"Inner"});
    EXPECT_EQ(target.document->Books().size(), 2);
    EXPECT_EQ(target.document->UnitColorScheme(), 0);
    EXPECT_EQ(target.document->Model()->ChangeDepth(), 0);

    // Undoing the merge puts the old diagrams back.
    ASSERT_TRUE(target.document->UndoManager()->Undo());
    EXPECT_EQ(book->Diagrams(), (QVector<VnDiagram*>{oldMain, oldDetail}));
    EXPECT_EQ(oldMain->Zoom(), 1.0);
    EXPECT_EQ(DiagramNames(target.subBook), QStringList{"Inner"});
}

TEST(BookCommands, ModelOnlyMergeReadsNeitherBooksNorGallery)
{
    ThreeDiagrams library;
    library.main->SetZoom(2.0);
    TestDocument target;
    Merge(target, library, true);
    EXPECT_EQ(target.topBook->Diagrams(), (QVector<VnDiagram*>{target.main, target.detail}));
    EXPECT_EQ(target.main->Zoom(), 1.0);
}

TEST(BookCommands, MergeMakesMissingBooks)
{
    ThreeDiagrams library;
    TestDocument target(nullptr, false);
    Merge(target, library, false);
    VnBook* top = target.document->FindBook(target.objects.top);
    ASSERT_TRUE(top);
    EXPECT_EQ(DiagramNames(top), (QStringList{"Main", "Detail"}));
    EXPECT_EQ(NameOf(top->CurrentDiagram()), QStringLiteral("Main"));
    ASSERT_TRUE(target.document->UndoManager()->Undo());
    EXPECT_EQ(target.document->FindBook(target.objects.top), nullptr);
}

}  // namespace
