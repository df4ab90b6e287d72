#include "grids/VnImportedGridCollection.h"

#include "../objects/VnObjectTestSupport.h"
#include "../undo/VnUndoTestSupport.h"
#include "VnImportedGridTestSupport.h"

#include "base/VnException.h"
#include "grids/VnGridModel.h"
#include "grids/VnGridModelBiff.h"
#include "grids/VnGridModelCsv.h"
#include "grids/VnGridModelExcelXml.h"
#include "grids/VnGridModelOfficeOpenXmlExcelText.h"
#include "model/VnModel.h"
#include "storage/VnBinInputStorage.h"
#include "storage/VnBinOutputStorage.h"
#include "storage/VnBinRecordReader.h"
#include "storage/VnBinRecordWriter.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"
#include "storage/VnXmlInputStorage.h"
#include "storage/VnXmlOutputStorage.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnParentCommand.h"
#include "undo/VnXmlContentHandler.h"

#include "VnTestSerializable.h"
#include "VnTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The document side of a collection.
class FakeDocument : public VnImportedGridCollection::Owner
{
public:
    explicit FakeDocument(VnModel* model) : model(model) {}
    VnModel* Model() const override { return model; }
    QString FilePath() const override { return filePath; }
    QString ReadingFilePath() const override { return readingPath; }
    void ProgressStep() override { ++steps; }

    VnModel* model;
    QString filePath;
    QString readingPath;
    int steps = 0;
};

// An undo manager owner whose model the reading contexts of undo take.
class ModelUndoOwner : public LoggingOwner
{
public:
    explicit ModelUndoOwner(VnModel* model) : mModel(model) {}
    VnModel* Model() const override { return mModel; }

private:
    VnModel* mModel;
};

// A grid that feeds given model objects, as one with books does.
class FeedingGrid : public VnGridModelCsv
{
public:
    FeedingGrid(VnModel* model, QVector<VnNamedObject*> targets) : VnGridModelCsv(model), targets(std::move(targets)) {}
    QVector<VnNamedObject*> Targets() const override { return targets; }
    QVector<VnNamedObject*> targets;
};

// Reads a "VnImportedGridCollection" element into a given collection, as the document does.
class CollectionRoot : public VnRootDeserializer
{
public:
    CollectionRoot(VnUndoManager& manager, VnImportedGridCollection* collection)
        : VnRootDeserializer(manager, VnDeserializeContext::NewestVersion), mCollection(collection)
    {
    }
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override
    {
        if (tag == QLatin1String("VnImportedGridCollection"))
            return mCollection;
        return VnRootDeserializer::CreateElement(tag, context, attributes);
    }

private:
    VnImportedGridCollection* mCollection;
};

class ImportedGridTest : public ::testing::Test
{
protected:
    void Read(VnImportedGridCollection& collection, const QString& xml)
    {
        VnUndoManager scratch(&undoOwner);
        CollectionRoot root(scratch, &collection);
        ParseXmlText(&root, xml);
    }

    // The one grid read from xml into a fresh collection, with its record.
    template <class Check>
    void ReadOne(const QString& xml, Check check)
    {
        VnImportedGridCollection collection(&readDocument);
        Read(collection, xml);
        ASSERT_EQ(collection.Grids().size(), 1);
        check(collection.Grids().firstKey(), collection.Grids().first());
    }

    static QString Hex(const QString& text) { return VnDataStreamHex::ToHex(text); }

    VnModel model;
    ModelUndoOwner undoOwner{&model};
    FakeDocument document{&model};
    FakeDocument readDocument{&model};
    TestObject parent{&model, VnNamedObject::SubmodelKind, nullptr, QStringLiteral("Imports")};
};

TEST_F(ImportedGridTest, GridsAndTheirRecordsRoundTripThroughTheElement)
{
    const QDateTime modified(QDate(2023, 5, 6), QTime(7, 8, 9), Qt::UTC);
    struct Stored {
        QString tag;
        QString path;
        bool autoReload;
        QDateTime lastModified;
        std::function<VnGridModel*()> make;
    };
    const Stored stored[] = {
        {QStringLiteral("VnGridModelCsv"), QStringLiteral("data/sales.csv"), false, modified,
         [&] {
             auto* grid = new VnGridModelCsv(&parent);
             grid->SetLocaleName(QStringLiteral("de-CH"));
             grid->SetValueImport(false);
             grid->SetRoleInScenario(3);
             return grid;
         }},
        {QStringLiteral("VnGridModelExcelXml"), QStringLiteral("Ärger/book.xml"), true, QDateTime(),
         [&] { return new VnGridModelExcelXml(&model); }},
        {QStringLiteral("VnGridModelBiff"), QStringLiteral("old.xls"), true, modified.addDays(1),
         [&] {
             auto* grid = new VnGridModelBiff(&model);
             grid->SetImportToSubmodel(false);
             return grid;
         }},
        {QStringLiteral("VnGridModelOfficeOpenXmlExcelText"), QString(), false, modified,
         [&] { return new VnGridModelOfficeOpenXmlExcelText(&model); }},
    };
    VnImportedGridCollection collection(&document);
    EXPECT_EQ(XmlOf(collection), QStringLiteral("<VnImportedGridCollection/>"));
    for (const Stored& s : stored)
        collection.Insert(s.make(), {s.path, s.lastModified, s.autoReload});
    ASSERT_EQ(collection.Grids().size(), 4);
    const QString xml = XmlOf(collection);
    EXPECT_EQ(document.steps, 4);

    VnImportedGridCollection read(&readDocument);
    Read(read, xml);
    EXPECT_EQ(readDocument.steps, 4);
    ASSERT_EQ(read.Grids().size(), 4);
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.tag.toStdString());
        const auto it = std::find_if(read.Grids().keyValueBegin(), read.Grids().keyValueEnd(),
                                     [&](const auto& pair) { return pair.first->Tag() == s.tag; });
        ASSERT_NE(it, read.Grids().keyValueEnd());
        const VnGridModel* grid = (*it).first;
        const VnImportedGridCollection::Entry& entry = (*it).second;
        EXPECT_EQ(entry.path, s.path);
        EXPECT_EQ(entry.autoReload, s.autoReload);
        EXPECT_EQ(entry.lastModified, s.lastModified);
        EXPECT_EQ(grid->Model(), &model);
        const VnGridModel* original = nullptr;
        for (VnGridModel* g : collection.Grids().keys())
            if (g->Tag() == s.tag)
                original = g;
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(grid->Parent(), original->Parent());
        EXPECT_EQ(grid->LocaleName(), original->LocaleName());
        EXPECT_EQ(grid->ValueImport(), original->ValueImport());
        EXPECT_EQ(grid->ImportToSubmodel(), original->ImportToSubmodel());
        EXPECT_EQ(grid->RoleInScenario(), original->RoleInScenario());
    }
}

TEST_F(ImportedGridTest, MissingRecordValuesTakeTheirDefaults)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString documentFile = folder.filePath(QStringLiteral("model.vna"));
    QFile file(documentFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime fileTime(QDate(2019, 1, 2), QTime(3, 4, 5), Qt::UTC);
    ASSERT_TRUE(file.setFileTime(fileTime, QFileDevice::FileModificationTime));
    file.close();

    const QString grid = QStringLiteral("<VnGridModelBiff/>");
    // Without "AutoRe" the grid reloads by itself; without "LastMod" it takes the time of the
    // document file being read, which is unknown outside a file.
    readDocument.readingPath = documentFile;
    ReadOne(QStringLiteral("<VnImportedGridCollection><ImpGrid>%1</ImpGrid></VnImportedGridCollection>").arg(grid),
            [&](const VnGridModel* read, const VnImportedGridCollection::Entry& entry) {
                EXPECT_EQ(read->Tag(), QStringLiteral("VnGridModelBiff"));
                EXPECT_TRUE(entry.path.isEmpty());
                EXPECT_TRUE(entry.autoReload);
                EXPECT_EQ(entry.lastModified.toUTC(), fileTime);
            });
    readDocument.readingPath.clear();
    ReadOne(QStringLiteral("<VnImportedGridCollection><ImpGrid _ID=\"%1\" AutoRe=\"00\">%2</ImpGrid>"
                           "</VnImportedGridCollection>")
                .arg(Hex(QStringLiteral("a.csv")), grid),
            [&](const VnGridModel*, const VnImportedGridCollection::Entry& entry) {
                EXPECT_EQ(entry.path, QStringLiteral("a.csv"));
                EXPECT_FALSE(entry.autoReload);
                EXPECT_FALSE(entry.lastModified.isValid());
            });
    // A grid element straight inside the collection takes the reset record.
    ReadOne(QStringLiteral("<VnImportedGridCollection><ImpGrid _ID=\"%1\" AutoRe=\"00\"/>%2"
                           "</VnImportedGridCollection>")
                .arg(Hex(QStringLiteral("a.csv")), grid),
            [&](const VnGridModel*, const VnImportedGridCollection::Entry& entry) {
                EXPECT_TRUE(entry.path.isEmpty());
                EXPECT_TRUE(entry.autoReload);
            });
}

TEST_F(ImportedGridTest, GridSettingsReadBackWithTheirLimits)
{
    const VnSerializable::AddressForm previous = VnSerializable::SetAddressForm(VnSerializable::AddressKeys);
    TestObject unrelated(&model, VnNamedObject::SubmodelKind, nullptr, QStringLiteral("Other"));
    const QString unknownKey = VnDataStreamHex::ToHex(quint64(0x1234));
    ReadOne(QStringLiteral("<VnImportedGridCollection><ImpGrid><VnGridModelCsv parent=\"%1\" inclarc=\"07\" "
                           "valimp=\"00\" intosub=\"01\" locale=\"%2\"/></ImpGrid></VnImportedGridCollection>")
                .arg(VnSerializable::AddressText(unrelated), Hex(QStringLiteral("fr-BE"))),
            [&](const VnGridModel* read, const VnImportedGridCollection::Entry&) {
                EXPECT_EQ(read->Parent(), &unrelated);
                EXPECT_EQ(read->RoleInScenario(), 2);  // above 3
                EXPECT_FALSE(read->ValueImport());
                EXPECT_TRUE(read->ImportToSubmodel());
                EXPECT_EQ(read->LocaleName(), QStringLiteral("fr-BE"));
            });
    // A key that names no live object leaves the grid without parent.
    ReadOne(QStringLiteral("<VnImportedGridCollection><ImpGrid><VnGridModelExcelXml parent=\"%1\"/></ImpGrid>"
                           "</VnImportedGridCollection>")
                .arg(unknownKey),
            [&](const VnGridModel* read, const VnImportedGridCollection::Entry&) {
                EXPECT_EQ(read->Parent(), nullptr);
                EXPECT_FALSE(read->IsOwnExport());
                EXPECT_TRUE(read->ValueImport());
                EXPECT_EQ(read->RoleInScenario(), 0);
            });
    VnSerializable::SetAddressForm(previous);
}

TEST_F(ImportedGridTest, ElementsAndNamesOutsideTheVocabularyRaise)
{
    struct Case {
        const char* xml;
        const char* text;
    };
    const Case cases[] = {
        {"<VnImportedGridCollection><ImpGrid><VnBook/></ImpGrid></VnImportedGridCollection>",
         "CreateElement(VnBook) - No element with that name"},
        {"<VnImportedGridCollection><VnGridModel/></VnImportedGridCollection>",
         "CreateElement(VnGridModel) - No element with that name"},
        {"<VnImportedGridCollection><ImpGrid Url=\"00\"/></VnImportedGridCollection>",
         "SetProperty(Url) - Unknown property"},
        {"<VnImportedGridCollection><ImpGrid><VnGridModelCsv><book/></VnGridModelCsv></ImpGrid>"
         "</VnImportedGridCollection>",
         "CreateElement(book) - No element with that name"},
        {"<VnImportedGridCollection><ImpGrid><VnGridModelCsv Locale=\"00\"/></ImpGrid></VnImportedGridCollection>",
         "SetProperty(Locale) - Unknown property"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        VnImportedGridCollection collection(&readDocument);
        QString message;
        try {
            Read(collection, QString::fromLatin1(c.xml));
        } catch (const VnSystemException& e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.contains(QLatin1String(c.text))) << message.toStdString();
    }
    // "AutoRe" and "LastMod" reach the collection as properties of "ImpGrid" and are taken.
    VnImportedGridCollection collection(&readDocument);
    Read(collection, QStringLiteral("<VnImportedGridCollection><ImpGrid AutoRe=\"01\" LastMod=\"%1\"/>"
                                    "</VnImportedGridCollection>")
                         .arg(VnDataStreamHex::ToHex(QDateTime())));
    EXPECT_TRUE(collection.Grids().isEmpty());
    // A damaged record value is a damaged file.
    EXPECT_THROW(Read(collection, QStringLiteral("<VnImportedGridCollection><ImpGrid _ID=\"0000\"/>"
                                                 "</VnImportedGridCollection>")),
                 VnUserException);
}

TEST_F(ImportedGridTest, EveryFedObjectIsWatchedOnce)
{
    TestObject a(&model, VnNamedObject::VariableKind, nullptr, QStringLiteral("a"));
    TestObject b(&model, VnNamedObject::VariableKind, nullptr, QStringLiteral("b"));
    auto c = std::make_unique<TestObject>(&model, VnNamedObject::VariableKind, nullptr, QStringLiteral("c"));
    VnImportedGridCollection collection(&document);
    collection.Insert(new FeedingGrid(&model, {&a, &b}), {});
    collection.Insert(new FeedingGrid(&model, {&b, c.get()}), {});
    auto watched = [&] {
        QStringList names;
        for (const auto& sink : collection.Sinks())
            names << (sink->Object() ? sink->Object()->DebugName() : QStringLiteral("-"));
        return names;
    };
    const QStringList once = watched();
    EXPECT_EQ(once.size(), 3);
    EXPECT_EQ(QSet<QString>(once.begin(), once.end()).size(), 3);

    // The end of every "ImpGrid" and of the collection watches again: still one sink each.
    VnUndoManager scratch(&undoOwner);
    VnDeserializeContext context(scratch, VnDeserializeContext::NewestVersion);
    collection.EndElement(context);
    collection.EndElement(context);
    EXPECT_EQ(watched(), once);

    // A fed object that goes away leaves its sink detached.
    c.reset();
    EXPECT_EQ(watched().count(QStringLiteral("-")), 1);
}

TEST_F(ImportedGridTest, UndoingAnImportEndsTheGridAndRedoBringsItBack)
{
    VnUndoManager manager(&undoOwner);
    model.SetUndoManager(&manager);
    document.filePath = QStringLiteral("/work/models/plant.vnax");
    VnImportedGridCollection collection(&document);

    auto* transaction = new VnDoTransaction(manager, new VnParentCommand(QStringLiteral("Import"), &undoOwner), false);
    auto* grid = new VnGridModelCsv(&parent);
    grid->SetLocaleName(QStringLiteral("en-GB"));
    const QDateTime modified(QDate(2022, 2, 2), QTime(2, 2), Qt::UTC);
    collection.Insert(grid, {QStringLiteral("/work/models/data/plant.csv"), modified, false});
    transaction->Finish();

    auto expectImported = [&] {
        ASSERT_EQ(collection.Grids().size(), 1);
        const VnGridModel* now = collection.Grids().firstKey();
        EXPECT_EQ(now, grid);  // rebuilt at its address
        EXPECT_EQ(now->Tag(), QStringLiteral("VnGridModelCsv"));
        EXPECT_EQ(now->Parent(), &parent);
        EXPECT_EQ(now->LocaleName(), QStringLiteral("en-GB"));
        const VnImportedGridCollection::Entry& entry = collection.Grids().first();
        EXPECT_EQ(entry.path, QStringLiteral("data/plant.csv"));  // relative to the document
        EXPECT_EQ(entry.lastModified, modified);
        EXPECT_FALSE(entry.autoReload);
    };
    expectImported();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(manager.Undo());
        EXPECT_TRUE(collection.Grids().isEmpty());
        ASSERT_TRUE(manager.Redo());
        expectImported();
    }
    model.SetUndoManager(nullptr);
}

}  // namespace

namespace {

// Reads the collection element of a view part; the tokens around it show that the loader
// stops at its end.
QStringList LoadGridView(VnInputStorage& storage, VnImportedGridCollection& grids)
{
    QStringList seen;
    for (VnInputStorage::Token token = storage.CurrentToken(); token != VnInputStorage::EndDocument;
         token = storage.ReadToken()) {
        if (token == VnInputStorage::BeginElement && storage.CurrentElementId() == VnImportedGridCollection::ModelsElementId) {
            grids.Load(storage);
            seen << QStringLiteral("grids");
        } else if (token == VnInputStorage::BeginElement) {
            seen << QStringLiteral("begin %1").arg(storage.CurrentElementId());
        } else if (token == VnInputStorage::EndElement) {
            seen << QStringLiteral("end");
        }
    }
    return seen;
}

class GridStorageTest : public ImportedGridTest
{
protected:
    GridStorageTest() { objects.Register(&owner, uint32_t(owner.ObjectId())); }

    QStringList LoadXml(const QByteArray& xml, VnImportedGridCollection& grids)
    {
        QXmlStreamReader reader(xml);
        VnXmlInputStorage storage(ImportedGridViewTags(), reader, objects, nullptr, nullptr, warnings, 135);
        return LoadGridView(storage, grids);
    }
    QStringList LoadBinary(const QByteArray& bytes, VnImportedGridCollection& grids)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        VnBinRecordReader reader(&buffer);
        VnBinInputStorage storage(ImportedGridViewTags(), reader, objects, nullptr, nullptr, warnings, 135);
        return LoadGridView(storage, grids);
    }
    static QByteArray ViewXml(const VnImportedGridCollection& grids)
    {
        QByteArray xml;
        QXmlStreamWriter writer(&xml);
        VnXmlOutputStorage storage(&ImportedGridViewTags(), nullptr, &writer);
        WriteImportedGridView(storage, grids);
        return xml;
    }
    static QByteArray ViewBinary(const VnImportedGridCollection& grids)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        VnBinRecordWriter writer(&buffer);
        VnBinOutputStorage storage(&ImportedGridViewTags(), nullptr, &writer);
        WriteImportedGridView(storage, grids);
        return buffer.data();
    }
    // Each grid as "tag path autoReload time parent locale valueImport toSubmodel role", in
    // path order.
    static QStringList Described(const VnImportedGridCollection& grids)
    {
        QStringList lines;
        for (auto it = grids.Grids().cbegin(); it != grids.Grids().cend(); ++it) {
            const VnGridModel* g = it.key();
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                         .arg(g->Tag(), it->path, QString::number(it->autoReload),
                              it->lastModified.toUTC().toString(Qt::ISODate),
                              g->Parent() ? g->Parent()->DebugName() : QStringLiteral("-"), g->LocaleName(),
                              QString::number(g->ValueImport()), QString::number(g->ImportToSubmodel()),
                              QString::number(g->RoleInScenario()));
        }
        lines.sort();
        return lines;
    }

    // A model object as the model part registers it: by its number.
    TestObject owner{&model, VnNamedObject::SubmodelKind, 0, -1, 42};
    VnObjectIdTable objects;
    QStringList warnings;
};

TEST_F(GridStorageTest, GridsRoundTripThroughBothFormsInPathOrder)
{
    VnImportedGridCollection grids(&document);
    auto* csv = new VnGridModelCsv(&owner);
    csv->SetLocaleName(QStringLiteral("de-CH"));
    csv->SetValueImport(false);
    csv->SetRoleInScenario(3);
    grids.Insert(csv, {QStringLiteral("b/sales.csv"), QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9), Qt::UTC), false});
    auto* biff = new VnGridModelBiff(&model);
    biff->SetImportToSubmodel(false);
    grids.Insert(biff, {QStringLiteral("a/old.xls"), QDateTime(), true});
    grids.Insert(new VnGridModelExcelXml(&model), {QStringLiteral("c.xml"), QDateTime(), false});
    grids.Insert(new VnGridModelOfficeOpenXmlExcelText(&model), {QStringLiteral("d.xlsx"), QDateTime(), true});

    const QByteArray xml = ViewXml(grids);
    // Stored by path, whatever the order of the grids in the collection.
    const int a = xml.indexOf("a/old.xls"), b = xml.indexOf("b/sales.csv"), c = xml.indexOf("c.xml");
    EXPECT_TRUE(a > 0 && a < b && b < c) << xml.toStdString();
    EXPECT_EQ(document.steps, 4);

    const QStringList expected = Described(grids);
    const QStringList tokens{QStringLiteral("begin 6000"), QStringLiteral("grids"), QStringLiteral("end")};
    VnImportedGridCollection fromXml(&readDocument);
    EXPECT_EQ(LoadXml(xml, fromXml), tokens);
    EXPECT_EQ(Described(fromXml), expected);
    VnImportedGridCollection fromBinary(&readDocument);
    EXPECT_EQ(LoadBinary(ViewBinary(grids), fromBinary), tokens);
    EXPECT_EQ(Described(fromBinary), expected);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readDocument.steps, 8);
}

TEST_F(GridStorageTest, ReadingMapsParentsLimitsRolesAndWarnsAboutStrangers)
{
    VnImportedGridCollection grids(&readDocument);
    const QByteArray xml = "<View><Models><Model Url=\"x.csv\" Extra=\"1\">"
                           "<CsvModel RoleInScenario=\"Beyond\" Locale=\"fr-BE\"><Book/>text</CsvModel>"
                           "<Unknown/></Model><Other/></Models></View>";
    LoadXml(xml, grids);
    ASSERT_EQ(grids.Grids().size(), 1);
    const VnGridModel* grid = grids.Grids().firstKey();
    EXPECT_EQ(grid->RoleInScenario(), 2);  // above 3
    EXPECT_EQ(grid->LocaleName(), QStringLiteral("fr-BE"));
    EXPECT_TRUE(grids.Grids().first().autoReload);
    EXPECT_FALSE(grids.Grids().first().lastModified.isValid());
    EXPECT_EQ(warnings, QStringList({QStringLiteral("Unexpected attribute Extra for element Model"),
                                     QStringLiteral("Unexpected element Book"),
                                     QStringLiteral("Unexpected data for element CsvModel"),
                                     QStringLiteral("Unexpected element Unknown"),
                                     QStringLiteral("Unexpected element Other")}));

    VnImportedGridCollection refused(&readDocument);
    const QString error = UserError([&] {
        LoadXml("<View><Models><Model><CsvModel Parent=\"obj-99999\"/></Model></Models></View>", refused);
    });
    EXPECT_TRUE(error.contains(QLatin1String("Parent"))) << error.toStdString();
    EXPECT_TRUE(refused.Grids().isEmpty());
}

}  // namespace
