#include "../VnDocumentTestSupport.h"

#include "diagrams/VnSpreadsheetDiagram.h"
#include "diagrams/VnUnitColorPalette.h"
#include "document/VnNewDocumentDeserializer.h"
#include "grids/VnGridModelBiff.h"
#include "grids/VnGridModelCsv.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"
#include "storage/VnXmlInputStorage.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The value of an attribute in the first element with that tag; null when absent.
QString AttributeOf(const QString& xml, const QString& tag, const QString& name)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == tag) {
            const QXmlStreamAttributes attributes = reader.attributes();
            return attributes.hasAttribute(name) ? attributes.value(name).toString() : QString();
        }
    }
    return QString();
}

QString SystemError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VnSystemException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

TEST(DocumentStorage, DocumentWithModelBooksAndDiagramsReadsBack)
{
    DocumentTestGui gui;
    TestDocument stored(&gui);
    VnDocument& source = *stored.document;
    source.SetUnitColorScheme(2);
    source.Page().margins[VnDocument::LeftMargin] = 20.0;
    source.Page().texts[VnDocument::CenterFooter] = QStringLiteral("Page &p");
    stored.detail->SetZoom(1.5);
    stored.detail->SetFlag(VnDiagram::ShowMetaLinks, true);
    stored.detail->SetFlag(VnDiagram::DelayMarkers, false);
    stored.detail->SetTileSize(QSize(3, 0));
    stored.detail->SetViewPathSetting(4);
    stored.topBook->SetCurrentDiagram(stored.detail);

    const QString text = stored.Write();
    EXPECT_TRUE(text.startsWith(VnDocument::XmlDeclaration()));
    TestModelObjects objects;
    std::unique_ptr<VnDocument> read = ReadWithModel(text, &gui, &objects);
    ASSERT_TRUE(read);

    EXPECT_EQ(read->UnitColorScheme(), 2);
    EXPECT_EQ(read->Page().margins[VnDocument::LeftMargin], 20.0);
    EXPECT_EQ(read->Page().texts[VnDocument::CenterFooter], QStringLiteral("Page &p"));
    EXPECT_EQ(read->StoredFormatVersion(), VnDeserializeContext::NewestVersion);
    ASSERT_EQ(read->Books().size(), 2);
    VnBook* top = read->FindBook(objects.top);
    VnBook* sub = read->FindBook(objects.sub);
    ASSERT_TRUE(top && sub);
    EXPECT_EQ(DiagramNames(top), (QStringList{"Main", "Detail"}));
    EXPECT_EQ(DiagramNames(sub), (QStringList{"Inner"}));
    EXPECT_EQ(NameOf(top->CurrentDiagram()), QStringLiteral("Detail"));
    const VnDiagram* detail = top->Diagrams().at(1);
    EXPECT_EQ(detail->Zoom(), 1.5);
    EXPECT_TRUE(detail->FlagValue(VnDiagram::ShowMetaLinks));
    EXPECT_FALSE(detail->FlagValue(VnDiagram::DelayMarkers));
    EXPECT_TRUE(detail->FlagValue(VnDiagram::IndexMarkers));
    EXPECT_EQ(detail->TileSize(), QSize(3, 0));
    EXPECT_EQ(detail->ViewPathSetting(), 4);
    EXPECT_TRUE(detail->ElementRead());
    EXPECT_TRUE(read->IsRegistered(detail));
    // Without a stored home diagram the home book's first diagram is home.
    EXPECT_EQ(NameOf(read->HomeDiagram()), QStringLiteral("Main"));
    // Undo recording is on once the document is complete.
    EXPECT_TRUE(read->UndoManager()->IsEnabled());
    EXPECT_FALSE(read->IsLoading());
}

// The single-file text of a document that was read.
QString ReadBackText(VnDocument& document)
{
    QString text;
    QTextStream stream(&text);
    document.WriteSingleFile(stream, VnDeserializeContext::NewestVersion);
    return text;
}

// The names of the document element's children, in the order they are stored.
QStringList DocumentChildren(const QString& xml)
{
    QStringList tags;
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth == 2)
                tags << reader.name().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return tags;
}

TEST(DocumentStorage, ExchangeRatesAndImportedGridsReadBackWithoutUndoEntries)
{
    TestDocument stored;
    VnExchangeRateData& rates = stored.document->ExchangeRates();
    rates.Aggregation = 1;
    rates.Averaging = 4;
    rates.UseMostCurrent = false;
    rates.Date = 86400.0 * 3;
    rates.Generation = 1;
    rates.Trends = {{QStringLiteral("EUR"), 1.5}, {QStringLiteral("USD"), -0.25}};
    const QDateTime modified(QDate(2024, 2, 3), QTime(4, 5, 6), Qt::UTC);
    auto* csv = new VnGridModelCsv(stored.objects.sub);
    csv->SetLocaleName(QStringLiteral("fr-CH"));
    csv->SetImportToSubmodel(false);
    stored.document->ImportedGrids()->Insert(csv, {QStringLiteral("data/sales.csv"), modified, false});
    stored.document->ImportedGrids()->Insert(new VnGridModelBiff(stored.document->Model()),
                                             {QStringLiteral("old.xls"), QDateTime(), true});
    int steps = 0;
    QObject::connect(stored.document.get(), &VnDocument::ProgressStepped, [&steps] { ++steps; });

    const QString text = stored.Write();
    EXPECT_EQ(steps, 2);
    // A new document has no unit colour collection yet.
    EXPECT_EQ(DocumentChildren(text), (QStringList{"VnGallery", "VnModel", "ExtDoc", "VnImportedGridCollection",
                                                   "VnBook", "VnBook", "VnExchangeRateData"}));
    TestModelObjects objects;
    // The grids enter the document while it is read, with the history off.
    QStringList undoWhenGridsRead;
    std::unique_ptr<VnDocument> read =
        ReadWithModel(text, nullptr, &objects, [&undoWhenGridsRead](VnSerializable& object, VnDocument& document) {
            if (&object != document.ImportedGrids())
                return;
            const VnUndoManager& manager = *document.UndoManager();
            undoWhenGridsRead << QStringLiteral("enabled=%1 entries=%2 grids=%3")
                                     .arg(manager.IsEnabled())
                                     .arg(manager.UndoCount())
                                     .arg(document.ImportedGrids()->Grids().size());
        });
    ASSERT_TRUE(read);
    // Each "ImpGrid" closes on the collection, then the collection's own element.
    EXPECT_EQ(undoWhenGridsRead, (QStringList{"enabled=0 entries=0 grids=1", "enabled=0 entries=0 grids=2",
                                              "enabled=0 entries=0 grids=2"}));

    const VnExchangeRateData& readRates = read->ExchangeRates();
    EXPECT_EQ(readRates.Aggregation, 1);
    EXPECT_EQ(readRates.Averaging, 4);
    EXPECT_FALSE(readRates.UseMostCurrent);
    EXPECT_EQ(readRates.Date, 86400.0 * 3);
    EXPECT_EQ(readRates.Generation, 1);
    EXPECT_EQ(readRates.Trends, rates.Trends);

    const QMap<VnGridModel*, VnImportedGridCollection::Entry>& grids = read->ImportedGrids()->Grids();
    ASSERT_EQ(grids.size(), 2);
    for (auto it = grids.cbegin(); it != grids.cend(); ++it) {
        const VnGridModel* grid = it.key();
        SCOPED_TRACE(grid->Tag().toStdString());
        EXPECT_EQ(grid->Model(), read->Model());
        if (grid->Tag() == QLatin1String("VnGridModelCsv")) {
            EXPECT_EQ(it->path, QStringLiteral("data/sales.csv"));
            EXPECT_EQ(it->lastModified, modified);
            EXPECT_FALSE(it->autoReload);
            EXPECT_EQ(grid->Parent(), objects.sub);
            EXPECT_EQ(grid->LocaleName(), QStringLiteral("fr-CH"));
            EXPECT_FALSE(grid->ImportToSubmodel());
        } else {
            EXPECT_EQ(grid->Tag(), QStringLiteral("VnGridModelBiff"));
            EXPECT_EQ(it->path, QStringLiteral("old.xls"));
            EXPECT_FALSE(it->lastModified.isValid());
            EXPECT_TRUE(it->autoReload);
        }
    }
    // The history starts after the grids: undo cannot take them out.
    EXPECT_TRUE(read->UndoManager()->IsEnabled());
    EXPECT_EQ(read->UndoManager()->UndoCount(), 0);
    EXPECT_FALSE(read->UndoManager()->Undo());
    EXPECT_EQ(read->ImportedGrids()->Grids().size(), 2);
    EXPECT_EQ(DocumentChildren(ReadBackText(*read)),
              (QStringList{"VnGallery", "VnModel", "ExtDoc", "VnImportedGridCollection", "VnBook", "VnBook",
                           "ContentsColors", "VnExchangeRateData"}));
}

TEST(DocumentStorage, GridRecordsWithoutTimeTakeTheReadFilesTimeAndMissingRatesKeepDefaults)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("model.vna"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime fileTime(QDate(2021, 7, 8), QTime(9, 10, 11), Qt::UTC);
    ASSERT_TRUE(file.setFileTime(fileTime, QFileDevice::FileModificationTime));
    file.close();
    const QString text = QStringLiteral("<VnDocument Version=\"%1\"><VnModel/><VnImportedGridCollection>"
                                        "<ImpGrid _ID=\"%2\"><VnGridModelCsv/></ImpGrid>"
                                        "</VnImportedGridCollection><VnExchangeRateData/></VnDocument>")
                             .arg(Hex(135), VnDataStreamHex::ToHex(QStringLiteral("a.csv")));
    std::unique_ptr<VnDocument> read = VnDocument::ReadSingleFile(text, fileName, nullptr);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->ImportedGrids()->Grids().size(), 1);
    const VnImportedGridCollection::Entry& entry = read->ImportedGrids()->Grids().first();
    EXPECT_EQ(entry.path, QStringLiteral("a.csv"));
    EXPECT_TRUE(entry.autoReload);
    EXPECT_EQ(entry.lastModified.toUTC(), fileTime);
    EXPECT_EQ(VnDocument::ReadingPath(), QString());

    const VnExchangeRateData defaults;
    const VnExchangeRateData& rates = read->ExchangeRates();
    EXPECT_EQ(rates.Aggregation, defaults.Aggregation);
    EXPECT_EQ(rates.Averaging, defaults.Averaging);
    EXPECT_EQ(rates.UseMostCurrent, defaults.UseMostCurrent);
    EXPECT_EQ(VnDataStreamHex::ToHex(rates.Date), VnDataStreamHex::ToHex(defaults.Date));
    EXPECT_EQ(rates.Generation, defaults.Generation);
    EXPECT_TRUE(rates.Trends.isEmpty());
}

TEST(DocumentStorage, ANewModelDropsTheGridsMadeForTheOldOne)
{
    const QString grids = QStringLiteral("<VnImportedGridCollection><ImpGrid><VnGridModelCsv/></ImpGrid>"
                                         "</VnImportedGridCollection>");
    const QString text = QStringLiteral("<VnDocument Version=\"%1\"><VnModel/>%2<VnModel/></VnDocument>")
                             .arg(Hex(135), grids);
    std::unique_ptr<VnDocument> read = VnDocument::ReadSingleFile(text, QStringLiteral("m.vna"), nullptr);
    ASSERT_TRUE(read);
    // The grid read between the two models belonged to the first, which is gone.
    EXPECT_TRUE(read->ImportedGrids()->Grids().isEmpty());
}

TEST(DocumentStorage, AMergeSkipsTheStoredExchangeRatesAndGrids)
{
    TestDocument library;
    library.document->ExchangeRates().Aggregation = 0;
    library.document->ExchangeRates().Trends.insert(QStringLiteral("CHF"), 2.0);
    library.document->ImportedGrids()->Insert(new VnGridModelCsv(library.document->Model()),
                                              {QStringLiteral("lib.csv"), QDateTime(), true});
    ASSERT_TRUE(LibraryText(library).contains(QLatin1String("<ImpGrid")));
    for (bool modelOnly : {false, true}) {
        SCOPED_TRACE(modelOnly);
        TestDocument target;
        Merge(target, library, modelOnly);
        EXPECT_EQ(target.document->ExchangeRates().Aggregation, VnExchangeRateData().Aggregation);
        EXPECT_TRUE(target.document->ExchangeRates().Trends.isEmpty());
        EXPECT_TRUE(target.document->ImportedGrids()->Grids().isEmpty());
    }
}

TEST(DocumentStorage, BookOfUnknownRootObjectIsSkippedWithItsDiagrams)
{
    TestDocument stored;
    const QString text = stored.Write();
    // Read without the model's objects: no root object is known.
    std::unique_ptr<VnDocument> read = VnDocument::ReadSingleFile(text, QStringLiteral("doc.vna"), nullptr);
    ASSERT_TRUE(read);
    for (const VnBook* book : read->Books())
        EXPECT_TRUE(book->Diagrams().isEmpty());
    EXPECT_EQ(read->FindBook(nullptr), nullptr);
}

TEST(DocumentStorage, VersionCheckRefusesNewerFormats)
{
    const QString product = ProductName();
    const QString newer = QStringLiteral("<VnDocument Version=\"%1\"><Unknown/></VnDocument>").arg(Hex(136));
    EXPECT_EQ(UserError([&] { VnDocument::ReadSingleFile(newer, QStringLiteral("n.vna"), nullptr); }),
              QStringLiteral("You need a newer version of %1 to read this file.").arg(product));

    const QString current = QStringLiteral("<VnDocument Version=\"%1\"/>").arg(Hex(135));
    std::unique_ptr<VnDocument> read = VnDocument::ReadSingleFile(current, QStringLiteral("c.vna"), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->StoredFormatVersion(), 135);
    // The reading pass gave the read version back.
    EXPECT_EQ(VnDeserializeContext::CurrentReadVersion(), VnDeserializeContext::NewestVersion);
}

TEST(DocumentStorage, TextsThatAreNoDocumentAndUnknownChildren)
{
    EXPECT_EQ(UserError([] { VnDocument::ReadSingleFile(QStringLiteral("<VnDoc"), QStringLiteral("/tmp/x.vna"), nullptr); }),
              QStringLiteral("File /tmp/x.vna is not a valid document."));
    EXPECT_EQ(UserError([] { VnDocument::ReadSingleFile(QString(), QStringLiteral("/tmp/y.vna"), nullptr); }),
              QStringLiteral("File /tmp/y.vna is not a valid document."));
    EXPECT_EQ(SystemError([] { VnDocument::ReadSingleFile(QStringLiteral("<Other/>"), QStringLiteral("z"), nullptr); }),
              QStringLiteral("VnDocumentDeserializer::CreateElement:Unknown Tag: Other"));
    EXPECT_EQ(SystemError([] {
                  VnDocument::ReadSingleFile(QStringLiteral("<VnDocument><Foo/></VnDocument>"), QStringLiteral("z"), nullptr);
              }),
              QStringLiteral("VnDocument::CreateElement:Unknown Tag: Foo"));
    EXPECT_EQ(SystemError([] {
                  VnDocument::ReadSingleFile(QStringLiteral("<VnDocument><VnModel/><VnBook RootNO=\"00000000\"/>"
                                                            "<Skipped><Any/></Skipped></VnDocument>"),
                                             QStringLiteral("z"), nullptr);
              }),
              QStringLiteral("VnDocument::CreateElement:Unknown Tag: Skipped"));
}

TEST(DocumentStorage, UnitColourSchemeFormByWriteVersion)
{
    struct Case {
        int version;
        int scheme;
        bool oldForm;
        int readBack;
    };
    const Case cases[] = {{51, 1, true, 1}, {51, 2, true, 0}, {52, 2, false, 2}, {135, 0, false, 0}};
    for (const Case& c : cases) {
        TestDocument stored(nullptr, false);
        stored.document->SetUnitColorScheme(c.scheme);
        const QString text = stored.Write(c.version);
        EXPECT_EQ(AttributeOf(text, "VnDocument", "UnColS").isNull(), !c.oldForm) << c.version;
        EXPECT_EQ(AttributeOf(text, "VnDocument", "ColS").isNull(), c.oldForm) << c.version;
        std::unique_ptr<VnDocument> read = ReadWithModel(text, nullptr);
        EXPECT_EQ(read->UnitColorScheme(), c.readBack) << c.version;
    }
}

TEST(DocumentStorage, DockSettingsAreReadAsSevenEntries)
{
    const QString five = VnDataStreamHex::ToHex(QVector<qint32>{1, 2, 3, 4, 5});
    const QString nine = VnDataStreamHex::ToHex(QVector<qint32>{1, 2, 3, 4, 5, 6, 7, 8, 9});
    const QString text = QStringLiteral("<VnDocument Version=\"%1\" GameDock=\"%2\" AnalysisDock=\"%3\"/>")
                             .arg(Hex(135), five, nine);
    std::unique_ptr<VnDocument> read = VnDocument::ReadSingleFile(text, QStringLiteral("d.vna"), nullptr);
    EXPECT_EQ(read->GameDock(), (QVector<int>{1, 2, 3, 4, 5, 0, 0}));
    EXPECT_EQ(read->AnalysisDock(), (QVector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(DocumentStorage, OptionalAttributesAndPropertyTexts)
{
    TestDocument stored(nullptr, false);
    VnDocument& document = *stored.document;
    QString text = stored.Write();
    for (const char* name : {"LVaryW", "PrevSO", "KeepWP", "AvoPE", "AutoLOn", "DesignM", "DMPass", "PrPapS", "StrPprSz"})
        EXPECT_TRUE(AttributeOf(text, "VnDocument", name).isNull()) << name;
    EXPECT_FALSE(AttributeOf(text, "VnDocument", "TemplateFile").isNull());
    EXPECT_FALSE(AttributeOf(text, "VnDocument", "GameDock").isNull());
    EXPECT_TRUE(AttributeOf(stored.Write(50), "VnDocument", "TemplateFile").isNull());

    // Stored design mode off reads as the initial design mode too.
    const QString designOff = QStringLiteral("<VnDocument Version=\"%1\" DesignM=\"00\" LVaryW=\"00\"/>").arg(Hex(135));
    std::unique_ptr<VnDocument> read = VnDocument::ReadSingleFile(designOff, QStringLiteral("e.vna"), nullptr);
    EXPECT_FALSE(read->DesignMode());
    EXPECT_FALSE(read->InitialDesignMode());
    const QString rewritten = [&] {
        QString out;
        QTextStream stream(&out);
        read->WriteSingleFile(stream, 135);
        return out;
    }();
    EXPECT_EQ(AttributeOf(rewritten, "VnDocument", "DesignM"), QStringLiteral("00"));
    EXPECT_EQ(AttributeOf(rewritten, "VnDocument", "LVaryW"), QStringLiteral("00"));

    document.Page().paperSize = 9;
    EXPECT_EQ(document.PropertyToString(QStringLiteral("PrPapS")), Hex(9));
    EXPECT_EQ(document.PropertyToString(QStringLiteral("GameDock")), VnDataStreamHex::ToHex(QVector<qint32>(7, 0)));
    EXPECT_EQ(document.PropertyToString(QStringLiteral("DesignM")), QStringLiteral("01"));
    EXPECT_NE(SystemError([&] { document.PropertyToString(QStringLiteral("ColS")); }), QStringLiteral("<no exception>"));
    EXPECT_EQ(SystemError([&] { document.Member(QStringLiteral("VnBook"), QString()); }),
              QStringLiteral("VnDocument::Member: Should never be called"));
}

TEST(DocumentStorage, DiagramAttributesHoldingDefaultsAreLeftOut)
{
    TestDocument stored;
    auto* sheet = new VnSpreadsheetDiagram(stored.subBook, false);
    sheet->SetNamedDiagram(stored.objects.builtin);
    stored.subBook->AppendDiagram(sheet);
    sheet->SetFlag(VnDiagram::DelayMarkers, false);
    sheet->SetDefaultSymbolStyle(3);
    const QString text = stored.Write();
    QXmlStreamReader reader(text);
    int diagrams = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("VnDiagram")) {
            ++diagrams;
            QStringList names;
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                names << attribute.name().toString();
            EXPECT_EQ(names, (QStringList{"_Addr", "RootNO"}));
        }
        if (reader.name() == QLatin1String("VnSpreadsheetDiagram")) {
            EXPECT_FALSE(reader.attributes().hasAttribute(QLatin1String("DelMrk")));
            EXPECT_FALSE(reader.attributes().hasAttribute(QLatin1String("DefSymStyle")));
        }
    }
    EXPECT_EQ(diagrams, 3);
    stored.main->SetFlag(VnDiagram::ShowMetaLinks, true);
    EXPECT_EQ(AttributeOf(stored.Write(), "VnDiagram", "ShMetaLink"), QStringLiteral("01"));

    std::unique_ptr<VnDocument> read = ReadWithModel(text, nullptr);
    const VnDiagram* readSheet = read->Books().at(1)->Diagrams().at(1);
    EXPECT_TRUE(readSheet->IsSpreadsheet());
    EXPECT_TRUE(readSheet->FlagValue(VnDiagram::DelayMarkers));
}

TEST(DocumentStorage, CurrentDiagramFallsBackToTheFirst)
{
    TestDocument stored;
    stored.topBook->SetCurrentDiagram(nullptr);
    const QString text = stored.Write();
    const QString none = QStringLiteral("CurrDia=\"00000000\"");
    ASSERT_TRUE(text.contains(none));
    // No current diagram, and a key that no object of the pass has.
    for (const QString& current : {none, QStringLiteral("CurrDia=\"400003e7\"")}) {
        QString edited = text;
        edited.replace(none, current);
        std::unique_ptr<VnDocument> read = ReadWithModel(edited, nullptr);
        EXPECT_EQ(NameOf(read->Books().at(0)->CurrentDiagram()), QStringLiteral("Main")) << current.toStdString();
    }
    // A book without diagrams keeps none.
    const VnSerializable::AddressForm form = VnSerializable::SetAddressForm(VnSerializable::IdKeys);
    const QString sub = VnDataStreamHex::ToHex(quint32(VnSerializable::AddressKey(*stored.objects.sub)));
    VnSerializable::SetAddressForm(form);
    const QString emptyBook = QStringLiteral("<VnDocument Version=\"%1\"><VnModel/><VnBook RootNO=\"%2\"/></VnDocument>")
                                  .arg(Hex(135), sub);
    TestModelObjects objects;
    std::unique_ptr<VnDocument> read = ReadWithModel(emptyBook, nullptr, &objects);
    const VnBook* book = read->FindBook(objects.sub);
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->Diagrams().isEmpty());
    EXPECT_EQ(book->CurrentDiagram(), nullptr);
}

TEST(DocumentStorage, PackageContextMapsIndicesWithinItsTable)
{
    TestDocument stored;
    VnNewDocumentDeserializer context(stored.document.get(), nullptr);
    EXPECT_EQ(context.UndoManager(), stored.document->UndoManager());
    context.RegisterIndex(3, stored.main);
    int index = 3;
    context.MapIndex(index);
    EXPECT_EQ(index, stored.main->Id());
    for (int stale : {2, 4, 1000, -1}) {
        int mapped = stale;
        context.MapIndex(mapped);
        EXPECT_EQ(mapped, 0) << stale;
    }
    // Indices come from files: the table does not grow without bound.
    EXPECT_NE(UserError([&] { context.RegisterIndex(VnDeserializeContext::MaxStoredIndex + 1, stored.main); }),
              QStringLiteral("<no exception>"));
}

TEST(DocumentStorage, IndexReferencesResolveThroughTheStorageObjectTable)
{
    TestDocument stored;
    VnNewDocumentDeserializer context(stored.document.get(), nullptr);
    VnTagTable tags;
    QXmlStreamReader reader(QStringLiteral("<part/>"));
    VnObjectIdTable objects;
    QStringList warnings;
    VnXmlInputStorage storage(tags, reader, objects, &context, nullptr, warnings, VnDeserializeContext::NewestVersion);
    objects.Register(stored.detail, 5);
    context.RegisterIndex(2, stored.detail);
    const bool previous = VnDocument::SetAddressReferences(false);
    const auto resolve = [&](qint32 index) {
        return VnDocument::ResolveReference(VnDataStreamHex::ToBytes(index), context);
    };
    EXPECT_EQ(resolve(2), stored.detail);
    for (qint32 unknown : {0, 1, 3, 5, 1 << 30, -7})
        EXPECT_EQ(resolve(unknown), nullptr) << unknown;
    EXPECT_EQ(VnDocument::ResolveReference(QByteArray("\x00", 1), context), nullptr);
    VnDocument::SetAddressReferences(previous);
}

TEST(DocumentStorage, ProgressTextsOfWritingAndReading)
{
    TestDocument stored;
    QStringList texts;
    QObject::connect(stored.document.get(), &VnDocument::ProgressTextChanged,
                     [&texts](const QString& text) { texts << text; });
    const QString text = stored.Write();
    EXPECT_EQ(texts, (QStringList{"Storing gallery", "Storing model", "Storing libraries", "Storing grids",
                                  "Storing diagram Main", "Storing diagram Detail", "Storing diagram Inner"}));
    std::unique_ptr<VnDocument> read = ReadWithModel(text, nullptr);
    EXPECT_EQ(read->ProgressText(), QStringLiteral("Initializing user interface"));
}

TEST(DocumentStorage, ReadVersionBelow14MakesBooksOfNamedDiagrams)
{
    const QString text = QStringLiteral("<VnDocument Version=\"%1\"><VnModel/></VnDocument>").arg(Hex(13));
    TestModelObjects objects;
    std::unique_ptr<VnDocument> read = ReadWithModel(text, nullptr, &objects);
    ASSERT_TRUE(read);
    VnBook* top = read->FindBook(objects.top);
    VnBook* sub = read->FindBook(objects.sub);
    ASSERT_TRUE(top && sub);
    EXPECT_EQ(DiagramNames(top), (QStringList{"Main", "Detail", "Builtin"}));
    EXPECT_EQ(DiagramNames(sub), (QStringList{"Inner"}));
    EXPECT_EQ(NameOf(top->CurrentDiagram()), QStringLiteral("Main"));
    EXPECT_EQ(NameOf(sub->CurrentDiagram()), QStringLiteral("Inner"));
    EXPECT_EQ(read->Books().size(), 2);
}

}  // namespace
