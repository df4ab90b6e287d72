#include "../VnDocumentTestSupport.h"

#include "undo/VnDoTransaction.h"
#include "undo/VnSetPropertyCommand.h"

#include <gtest/gtest.h>

namespace {

// A read with the model's objects that logs the document's signals from its creation on.
class LoggingReader : public ModelReadingDeserializer
{
public:
    LoggingReader(VnGui* gui, QStringList& log) : ModelReadingDeserializer(gui), mLog(log) {}
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override
    {
        VnDeserializer* document = ModelReadingDeserializer::CreateElement(tag, context, attributes);
        LogDocumentSignals(*Document(), mLog);
        return document;
    }

private:
    QStringList& mLog;
};

std::unique_ptr<VnDocument> ReadLogged(const QString& text, VnGui* gui, QStringList& log)
{
    const bool live = VnDocument::SetLiveDocument(false);
    const VnSerializable::AddressForm form = VnSerializable::SetAddressForm(VnSerializable::IdKeys);
    LoggingReader root(gui, log);
    ParseXmlText(&root, text);
    VnDocument::SetLiveDocument(live);
    VnSerializable::SetAddressForm(form);
    return root.TakeDocument();
}

TEST(LoadCompletion, StepsRunInTheirOrder)
{
    QStringList log;
    DocumentTestGui gui;
    gui.log = &log;
    TestDocument stored(&gui);
    const QString text = stored.Write();
    std::unique_ptr<VnDocument> read = ReadLogged(text, &gui, log);
    // Items complete and LoadFinished before the front end is set up (with the model change
    // closed), then the home diagram, the state refresh, the first view and the end notice with
    // undo recording on.
    EXPECT_EQ(log, (QStringList{"loadFinished", "setup depth=0", "home Main", "refresh", "opened Main", "ended undo=1"}));
    // Without stored views or current book, view 0 shows the home book's current diagram.
    EXPECT_EQ(NameOf(read->OpenDiagrams().value(0)), QStringLiteral("Main"));
    EXPECT_EQ(read->ProgressText(), QStringLiteral("Initializing user interface"));
    EXPECT_TRUE(read->IsRead());
    EXPECT_FALSE(read->IsSettingUp());
}

TEST(LoadCompletion, OutsideDesignModeTheHomeDiagramOpensInTheCurrentView)
{
    QStringList log;
    DocumentTestGui gui;
    gui.currentView = 2;
    TestDocument stored(&gui);
    stored.document->SetUnitColorScheme(2);
    QString text = stored.Write();
    // Design mode off.
    text.replace(QStringLiteral("<VnDocument "), QStringLiteral("<VnDocument DesignM=\"00\" "));
    std::unique_ptr<VnDocument> read = ReadLogged(text, &gui, log);
    EXPECT_EQ(log.last(), QStringLiteral("opened Main"));
    EXPECT_EQ(NameOf(read->OpenDiagrams().value(2)), QStringLiteral("Main"));
    // A document that cannot be edited shows no unit colouring of scheme 2.
    EXPECT_EQ(read->UnitColorScheme(), 0);
}

TEST(LoadCompletion, DocumentWithoutBooksReportsNoBook)
{
    QStringList log;
    const QString text = QStringLiteral("<VnDocument Version=\"%1\"><VnModel/></VnDocument>").arg(Hex(135));
    // The model's top object gets its home book, which has no diagram to show.
    std::unique_ptr<VnDocument> read = ReadLogged(text, nullptr, log);
    EXPECT_EQ(log, (QStringList{"loadFinished", "bookClosed none"}));
    EXPECT_EQ(read->HomeDiagram(), nullptr);
    ASSERT_EQ(read->Books().size(), 1);
    EXPECT_EQ(read->Books().at(0)->RootObject()->DebugName(), QStringLiteral("Top"));
}

TEST(LoadCompletion, StoredHomeDiagramIsResolved)
{
    QStringList log;
    DocumentTestGui gui;
    TestDocument stored(&gui);
    // A home diagram of another book, stored by its key.
    const VnSerializable::AddressForm form = VnSerializable::SetAddressForm(VnSerializable::IdKeys);
    const QString key = VnSerializable::AddressText(*stored.inner);
    VnSerializable::SetAddressForm(form);
    QString text = stored.Write();
    text.replace(QStringLiteral("HomeDia=\"00000000\""), QStringLiteral("HomeDia=\"%1\"").arg(key));
    std::unique_ptr<VnDocument> read = ReadLogged(text, &gui, log);
    EXPECT_EQ(NameOf(read->HomeDiagram()), QStringLiteral("Inner"));
    EXPECT_TRUE(log.contains(QStringLiteral("home Inner")));
}

TEST(LoadCompletion, SetPropertyChangesPageSettingsWithoutCompletingALoad)
{
    QStringList log;
    DocumentTestGui gui;
    gui.log = &log;
    TestDocument fixture(&gui);
    LogDocumentSignals(*fixture.document, log);
    VnDocument& document = *fixture.document;
    const QString xml = QStringLiteral("<_SetProp PrLM=\"%1\" PrPgOr=\"%2\"/>")
                            .arg(VnDataStreamHex::ToHex(12.5), Hex(1));
    {
        VnSetPropertyCommand set(false, &document, xml);
        VnDoTransaction::CurrentOrOwn transaction(document.Model(), QStringLiteral("Page setup"));
        transaction.DoOrThrow(set);
    }
    EXPECT_EQ(document.Page().margins[VnDocument::LeftMargin], 12.5);
    EXPECT_EQ(document.Page().orientation, 1);
    // Only the page setup changed: nothing of a load ran.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(document.IsRead());
    ASSERT_TRUE(document.UndoManager()->Undo());
    EXPECT_EQ(document.Page().margins[VnDocument::LeftMargin], 0.0);
    EXPECT_EQ(document.Page().orientation, 0);
}

TEST(LoadCompletion, MarginsOfOlderBuildsAreShiftedAndMappedMarginsKeptPrintable)
{
    // At 96 dpi on a 600 dpi printer, A4 portrait: the horizontal A4 offset is
    // 4.2520 - 0.16 * 35.4331 = -1.4173, sign changed for A4; the vertical one
    // 12.7559 - 0.16 * 106.2992 = -4.2520. Horizontal mapping subtracts 5.6693 (A4),
    // vertical mapping adds 17.0079.
    struct Case {
        int build;
        int version;
        double left;
        double top;
        double expectedLeft;
        double expectedTop;
    };
    const Case cases[] = {
        {4774, 135, 10.0, 20.0, 11.417322834645669, 15.748031496062993},
        {4775, 59, 10.0, 20.0, 10.0, 20.0},
        {4775, 58, 10.0, 20.0, 11.417322834645669, 15.748031496062993},
        // Too small for the printer: raised until the mapped margin is 0.
        {4775, 135, 2.0, -30.0, 5.669291338582677, -17.007874015748033},
        {4775, 135, 6.0, 0.0, 6.0, 0.0},
    };
    for (const Case& c : cases) {
        DocumentTestGui gui;
        TestDocument stored(&gui, false);
        VnDocument::PageSetup& page = stored.document->Page();
        page.a4LetterMapping = true;
        page.margins[VnDocument::LeftMargin] = c.left;
        page.margins[VnDocument::TopMargin] = c.top;
        QString text = stored.Write(c.version);
        text.replace(QStringLiteral("Build=\"%1\"").arg(Hex(5000)), QStringLiteral("Build=\"%1\"").arg(Hex(c.build)));
        QStringList log;
        std::unique_ptr<VnDocument> read = ReadLogged(text, &gui, log);
        EXPECT_NEAR(read->Page().margins[VnDocument::LeftMargin], c.expectedLeft, 1e-9) << c.build << ' ' << c.version;
        EXPECT_NEAR(read->Page().margins[VnDocument::TopMargin], c.expectedTop, 1e-9) << c.build << ' ' << c.version;
        EXPECT_GE(read->MappedMargin(VnDocument::LeftMargin), -1e-9);
    }
}

}  // namespace
