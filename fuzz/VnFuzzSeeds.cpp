// Writes the fuzz targets' seed corpora with the system's own writers: VnFuzzSeeds DIR writes
// DIR/<target>/seed-N for every target.
#include "crypto/VnEncrKeyStore.h"
#include "crypto/VnEnvelopeCrypto.h"
#include "files/VnContainerReader.h"
#include "grids/VnGridModelBiff.h"
#include "grids/VnGridModelCsv.h"
#include "grids/VnImportedGridCollection.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "VnNamedObject.h"
#include "tokens/VnStoringTokenlist.h"
#include "storage/VnBinOutputStorage.h"
#include "storage/VnBinRecordWriter.h"
#include "storage/VnXmlOutputStorage.h"
#include "types/VnValueSet.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnSetPropertyCommand.h"
#include "units/VnExchangeRateData.h"
#include "values/VnElementTraits.h"
#include "values/VnReal.h"
#include "values/VnInteger.h"
#include "values/VnReal.h"
#include "values/VnValueElementVector.h"

#include "VnCursorFileBuilder.h"
#include "VnKernel/grids/VnImportedGridTestSupport.h"
#include "VnKernel/units/VnExchangeRateTestSupport.h"
#include "VnTestSerializable.h"
#include "VnFuzzInput.h"
#include "VnTestKeys.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <limits>
#include <vector>
#include <utility>

namespace {

using Corpus = QVector<QByteArray>;

class SeedOwner : public VnNamedObject
{
public:
    explicit SeedOwner(const QString& name) { SetName(QStringLiteral("en_GB"), name); }
    int Kind() const override { return VariableKind; }
};

Corpus StoredTokenSeeds()
{
    SeedOwner owner(QStringLiteral("owner"));
    SeedOwner sales(QStringLiteral("Sales"));
    const double reals[] = {0.5, -2.25, 1e300};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    VnStoringTokenlist list(&owner, true, &buffer);
    list.Add(VnTokenRef::Null, &sales);
    list.AppendAddName(VnTokenRef::One);
    list.AppendInteger(VnTokenRef::One, 42);
    list.Append(list.OpenParen(VnTokenRef::Null));
    list.AppendReal(VnTokenRef::Null, 0.25);
    list.AppendText(VnToken::LineFeed | VnToken::Tab, QStringLiteral("x\"y"));
    list.Append(list.CloseParen(VnTokenRef::Null));
    list.AppendUnknownName(VnTokenRef::One, QStringLiteral("Demand"));
    std::vector<VnReal> values(reals, reals + 3);
    list.AppendPackedValues(VnTokenRef::One, values.data(), 3);
    list.Append(VnTokenRef(VnToken::LineFeed, VnToken::EmptyRecord()));
    return {bytes};
}

Corpus ValueSetSeeds()
{
    Corpus seeds;
    VnValueSet set;
    set.kind = VnType::IntegerKind;
    set.integerMembers = {-3, 7, 2147483645, VnCode32::PlusInfinity};
    seeds << set.ToBytes();
    set = VnValueSet();
    set.kind = VnType::RealKind;
    set.realMembers = {0.5, -1e300, std::numeric_limits<double>::infinity()};
    seeds << set.ToBytes();
    set = VnValueSet();
    set.kind = VnType::TextKind;
    set.textMembers = {QStringLiteral("north"), QString(), QStringLiteral("Süd")};
    seeds << set.ToBytes();
    set = VnValueSet();
    set.kind = VnType::LogicalKind;
    set.logicalMembers = {0, 1};
    seeds << set.ToBytes();
    set = VnValueSet();
    set.kind = VnType::ErrorKind;
    set.errorMembers = {1, 5, VnCode32::Error};
    seeds << set.ToBytes();
    set = VnValueSet();
    set.kind = VnType::ListKind;
    set.listMembers = {1, 4, 9};
    seeds << set.ToBytes();
    return seeds;
}

template <class T>
QByteArray ElementSeed(char selector, const QVector<T>& elements)
{
    VnValueElementVector handle;
    VnValueElementVector::NewElements(handle, elements.constData(), uint32_t(elements.size()));
    return QByteArray(1, selector) + handle.ToBytes();
}

Corpus ValueElementSeeds()
{
    // Selectors as the target reads them: 0 error, 1 integer, 2 real, 3 text, 4 logical, 5 list.
    return {ElementSeed<VnError>(0, {1, VnCode32::Empty, 5}),
            ElementSeed<VnInteger>(1, {-1, 0, VnCode32::MinusInfinity}),
            ElementSeed<VnReal>(2, {1.5, -0.0, 1e-310}),
            ElementSeed<QString>(3, {QStringLiteral("a b"), QString(), QStringLiteral("§")}),
            ElementSeed<VnLogical>(4, {0, 1, VnCode32::Empty}),
            ElementSeed<VnEnumeration>(5, {0, 3, VnCode32::Empty})};
}

Corpus CursorSeeds()
{
    using namespace VnCursorFileBuilder;
    const CursorImage small{16, 16, 3, 4, [](int x, int y) { return x == y ? Pixel::White : Pixel::Black; }};
    const CursorImage large{32, 32, 10, 20, [](int x, int y) {
        return (x + y) % 3 == 0 ? Pixel::Transparent : (x > y ? Pixel::Inverted : Pixel::Black);
    }};
    // Two leading bytes: the wanted size less one.
    return {QByteArray("\x0f\x0f", 2) + CursorFile({small}), QByteArray("\x1f\x1f", 2) + CursorFile({small, large})};
}

// Parts in the fuzz loader's vocabulary, written by hand: every attribute type with ordinary and
// special values, skipped, empty and data elements, unknown names, references and entities.
Corpus XmlPartSeeds()
{
    return {
        QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<p:Part xmlns:p="urn:p" Id="n-1" b="true" l="?" i8="3" u8="255" i16="-7" u16="65" i32="-2147483648" u32="1000"
 i64="-9223372036854775808" u64="18446744073709551615" id="n-4" int="+INF" en="" li="Two" d="0.1" r="?"
 dt="2021-03-04T05:06:07.250Z" col="80ff0000" by="AAEC/w==" s=" text " bs="w6Q=" refs="n-1 n-2">
  <p:Item Id="n-2" i32="5" r="" d="-?"><p:Item i8="300" refs="">x</p:Item></p:Item>
  <p:Skip><p:Item/><q:Unknown xmlns:q="urn:q" b="1"><p:Item/></q:Unknown></p:Skip>
  <p:Empty>  </p:Empty><p:Empty>data<p:Item/></p:Empty>
  <p:Real>2.5</p:Real><p:Real>NaN</p:Real><p:Int>-12<p:Item>7</p:Item></p:Int>
  <!-- comment --><?pi data?>
</p:Part>
<!-- trailing -->)"),
        QByteArray(R"(<p:Part xmlns:p="urn:p" Id="n-3"><p:Item Id="n-3"/><p:Item Id="n-4194304"/>)"
                   R"(<p:Item dt="2021-02-30T00:00:00" col="fff" li="Three" u16="101" Unknown="1"/></p:Part>)"),
        QByteArray("<!DOCTYPE p:Part [<!ENTITY e \"ee\"><!ENTITY x SYSTEM \"y\">]>\n"
                   "<p:Part xmlns:p=\"urn:p\">&e;&x;&#65;&amp;<![CDATA[<p:Item/>]]></p:Part>"),
        QByteArray("<p:Part xmlns:p=\"urn:p\"><p:Item><p:Item></p:Part>"),
    };
}

// Envelopes for a key the target does not have (selector 0) and key lists (selector 1).
Corpus KeyEnvelopeSeeds()
{
    const VnTestKey author = MakeTestKey(QStringLiteral("Seed"), QStringLiteral("seed@example.org"),
                                         QStringLiteral("seed password"));
    const VnTestKey other = MakeTestKey(QStringLiteral("Other"), QStringLiteral("other@example.org"),
                                        QStringLiteral("other password"), "RSA");
    const QByteArray content("PK\x05\x06 inner container", 20);
    VnEnvelopeCrypto crypto;
    crypto.SetRecipients({author.Certificate(), other.Certificate()});
    crypto.SetSigningKey(author.UnlockedKey());
    QByteArray encrypted = content;
    crypto.EncryptForRecipients(encrypted);
    QByteArray signedContent = content;
    crypto.Sign(signedContent);
    QByteArray signedEncrypted = encrypted;
    crypto.Sign(signedEncrypted);
    VnEncrKeyStore keyList;
    keyList.AddCertificate(author.Certificate());
    keyList.AddCertificate(other.Certificate());
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    keyList.WriteXml(writer);
    const QByteArray envelope(1, 0);
    return {envelope + encrypted, envelope + signedContent, envelope + signedEncrypted, QByteArray(1, 1) + xml};
}

QByteArray ContainerSeed(int32_t type, bool withModel)
{
    VnContainerSettings settings;
    settings.type = type;
    settings.password = FuzzContainerPassword();
    VnContainerReader container(settings);
    container.AddEntryFromData(QStringLiteral("[Content_Types].xml"), false, "<Types/>");
    container.AddEntryFromData(QStringLiteral("docProps/core.xml"), false, "<coreProperties/>");
    QByteArray xml = "<VnModel Version=\"135\">";
    for (int i = 0; i < (withModel ? 200 : 2); ++i)
        xml += "<VnVariable Name=\"v" + QByteArray::number(i) + "\" Definition=\"" + QByteArray::number(i * 3) + "\"/>";
    container.AddEntryFromData(QStringLiteral("vn/model.xml"), true, xml + "</VnModel>");
    container.AddEntryFromData(QStringLiteral("vn/Ansicht \u00e4.xml"), true, "<VnView/>");
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    container.Write(&device);
    return device.data();
}

// Plain, deflated and AES-encrypted entries (with the target's password), and an empty container.
Corpus ContainerSeeds()
{
    return {ContainerSeed(VnContainerSettings::None, true), ContainerSeed(VnContainerSettings::Password, true),
            ContainerSeed(VnContainerSettings::Password, false), ContainerSeed(VnContainerSettings::None, false)};
}

Corpus TextSeeds(const QStringList& texts)
{
    Corpus seeds;
    for (const QString& text : texts)
        seeds << FuzzTextBytes(text);
    return seeds;
}

// Clipboard pieces and property XML as our writers write them, behind the target selector.
Corpus UndoXmlSeeds()
{
    Corpus seeds;
    TestNode source(nullptr, 0);
    TestNode a(&source, 11);
    a.size = 7;
    a.label = QStringLiteral("north");
    TestNode b(&source, 12);
    TestNode grandchild(&b, 13);
    grandchild.ref = &a;
    for (const auto form : {VnSerializable::IdKeys, VnSerializable::AddressKeys}) {
        const VnSerializable::AddressForm previous = VnSerializable::SetAddressForm(form);
        const QByteArray xml = XmlOf(source).toUtf8();
        VnSerializable::SetAddressForm(previous);
        seeds << QByteArray(1, form == VnSerializable::IdKeys ? 0 : 1) + xml;
    }
    QDomDocument document = NewSetPropDocument();
    SetDomPathAttribute(document, QStringLiteral("Size"), VnDataStreamHex::ToHex(qint32(4)));
    SetDomPathAttribute(document, QStringLiteral("Node#2.Label"), VnDataStreamHex::ToHex(QStringLiteral("x")));
    SetDomPathAttribute(document, QStringLiteral("Node#3.Size"), VnDataStreamHex::ToHex(qint32(-1)));
    seeds << QByteArray(1, 2) + document.toString(1).toUtf8();
    return seeds;
}

// Binary parts as VnBinOutputStorage writes them. Inline values follow the order in which the
// target reads them: the kind of the i-th value of element e is (e + i) % 21.
QByteArray BinaryPart(const std::function<void(VnOutputStorage&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    VnBinRecordWriter writer(&buffer);
    VnBinOutputStorage storage(nullptr, nullptr, &writer);
    storage.StartDocument(QString(), true, false);
    write(storage);
    storage.FinishDocument();
    return bytes;
}

void WriteEveryKind(VnOutputStorage& s, double real, int32_t integer)
{
    const QDateTime time(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::UTC);
    s.WriteBoolAttribute(70, true);
    s.WriteLogicalAttribute(71, VnCode32::Empty);
    s.WriteInt8Attribute(72, -5);
    s.WriteUInt8Attribute(73, 200);
    s.WriteInt16Attribute(74, -3000);
    s.WriteUInt16Attribute(75, 60000);
    s.WriteInt32Attribute(76, -70000);
    s.WriteUInt32Attribute(77, 4000000000u);
    s.WriteInt64Attribute(78, -5000000000ll);
    s.WriteUInt64Attribute(79, 18000000000000000000ull);
    s.WriteIdAttribute(80, 12, QStringLiteral("n"));
    s.WriteIntegerAttribute(81, integer);
    s.WriteEnumerationAttribute(82, VnCode32::Empty);
    s.WriteEnumAttribute(83, 400, 3);
    s.WriteDoubleAttribute(84, 0.1);
    s.WriteRealAttribute(85, real);
    s.WriteDateTimeAttribute(86, time);
    s.WriteColourAttribute(87, QColor(255, 0, 0, 128));
    s.WriteBytesAttribute(88, QByteArray("\x00\x01\xff", 3));
    s.WriteStringAttribute(89, QStringLiteral("S\u00fcd"));
    s.WriteTextAttribute(90, QStringLiteral("text"));
}

Corpus BinInputStorageSeeds()
{
    Corpus seeds;
    seeds << BinaryPart([](VnOutputStorage& s) { s.WriteEmptyElement(5); });
    for (const auto& [real, integer] : {std::pair<double, int32_t>{1.0 / 3.0, -100},
                                        {VnReal::Error(), VnCode32::PlusInfinity},
                                        {VnReal::Empty(), VnCode32::MinusInfinity}}) {
        seeds << BinaryPart([real = real, integer = integer](VnOutputStorage& s) {
            s.OpenElement(21);
            WriteEveryKind(s, real, integer);  // inline
            s.CloseElementHeader();
            WriteEveryKind(s, real, integer);  // as attribute records
            s.WriteIdRefsAttribute(91, {1, 300, 70000}, QStringLiteral("n"));
            s.StartElementWithId(30, 7, QStringLiteral("n"));
            s.WriteRealData(real);
            s.FinishElement();
            s.OpenEmptyElement(42);
            s.WriteBoolData(false);
            s.WriteLogicalData(VnCode32::Error);
            s.CloseEmptyElement();
            s.StartAttributeElement(50);
            s.WriteStringListAttribute(92, {QStringLiteral("a"), QStringLiteral(" b ")});
            s.FinishAttributeElement();
            s.FinishElement();
        });
    }
    return seeds;
}

class SeedDocument : public VnImportedGridCollection::Owner
{
public:
    explicit SeedDocument(VnModel* model) : mModel(model) {}
    VnModel* Model() const override { return mModel; }
    QString FilePath() const override { return QString(); }
    QString ReadingFilePath() const override { return QString(); }
    void ProgressStep() override {}

private:
    VnModel* mModel;
};

// The settings element of undo XML (0), the grid collection element (1), the view part's
// settings element in XML (2) and binary (3) and its grid collection in XML (4) and binary (5).
Corpus DocumentDataSeeds()
{
    Corpus seeds;
    VnExchangeRateData settings;
    settings.Aggregation = 1;
    settings.UseMostCurrent = false;
    settings.Date = 7.0e8;
    settings.Trends = {{QStringLiteral("USD"), 0.25}, {QStringLiteral("JPY"), VnReal::Empty().value}};
    seeds << QByteArray(1, 0) + XmlOf(settings).toUtf8();

    VnModel model;
    SeedDocument document(&model);
    VnImportedGridCollection grids(&document);
    auto* csv = new VnGridModelCsv(&model);
    csv->SetLocaleName(QStringLiteral("de-CH"));
    csv->SetRoleInScenario(3);
    grids.Insert(csv, {QStringLiteral("data/sales.csv"), QDateTime(QDate(2023, 5, 6), QTime(7, 8), Qt::UTC), false});
    grids.Insert(new VnGridModelBiff(&model), {QStringLiteral("old.xls"), QDateTime(), true});
    const VnSerializable::AddressForm previous = VnSerializable::SetAddressForm(VnSerializable::AddressKeys);
    seeds << QByteArray(1, 1) + XmlOf(grids).toUtf8();
    VnSerializable::SetAddressForm(previous);

    QByteArray xml;
    {
        QXmlStreamWriter writer(&xml);
        VnXmlOutputStorage storage(&ExchangeRateViewTags(), nullptr, &writer);
        WriteExchangeRateView(storage, settings);
    }
    seeds << QByteArray(1, 2) + xml;
    QByteArray binary;
    {
        QBuffer buffer(&binary);
        buffer.open(QIODevice::WriteOnly);
        VnBinRecordWriter writer(&buffer);
        VnBinOutputStorage storage(&ExchangeRateViewTags(), nullptr, &writer);
        WriteExchangeRateView(storage, settings);
    }
    seeds << QByteArray(1, 3) + binary;

    QByteArray gridXml;
    {
        QXmlStreamWriter writer(&gridXml);
        VnXmlOutputStorage storage(&ImportedGridViewTags(), nullptr, &writer);
        WriteImportedGridView(storage, grids);
    }
    seeds << QByteArray(1, 4) + gridXml;
    QByteArray gridBinary;
    {
        QBuffer buffer(&gridBinary);
        buffer.open(QIODevice::WriteOnly);
        VnBinRecordWriter writer(&buffer);
        VnBinOutputStorage storage(&ImportedGridViewTags(), nullptr, &writer);
        WriteImportedGridView(storage, grids);
    }
    seeds << QByteArray(1, 5) + gridBinary;
    return seeds;
}

}  // namespace

// Built-in names files as the collection writes them, for the first byte 0 (direct) and 1
// (undoable).
Corpus BuiltInNamesSeeds()
{
    QTemporaryDir folder;
    VnModel model;
    model.SetBuiltInNamesFolders(folder.path(), folder.path());
    model.CreateBuiltInSubmodels();
    model.EnsureBuiltInTypes();
    VnLocaleCollection* locales = model.SymbolTable()->Locales();
    const VnLocaleInfo* german = locales->InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
    const struct {
        int kind;
        int number;
        const char* forms[4];
    } rows[] = {
        {VnNamedObject::SubmodelKind, 1, {"Globale", "gl", "", ""}},
        {VnNamedObject::TypeKind, 2, {"reell & \"<x>\"", "", "reelle", "re"}},
    };
    for (const auto& row : rows) {
        VnNameForms forms(german);
        for (int form = 0; form < 4; ++form)
            forms.SetForm(form, QString::fromUtf8(row.forms[form]));
        VnNamedObject::SetNamesCommand command(model.PredefinedObject(row.kind, row.number), forms, 0);
        VnDoTransaction::DoOrThrowInCurrentOrOwn(&model, command);
    }
    locales->StoreBuiltInNames(german);
    QFile file(model.WorkingNamesFilePath(QStringLiteral("de")));
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return {QByteArray(1, 0) + content, QByteArray(1, 1) + content};
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: VnFuzzSeeds DIR\n");
        return 2;
    }
    QMap<QString, Corpus> corpora;
    corpora[QStringLiteral("fuzz_ValueSet")] = ValueSetSeeds();
    corpora[QStringLiteral("fuzz_StoredTokens")] = StoredTokenSeeds();
    corpora[QStringLiteral("fuzz_CursorFile")] = CursorSeeds();
    corpora[QStringLiteral("fuzz_BinInputStorage")] = BinInputStorageSeeds();
    corpora[QStringLiteral("fuzz_XmlInputStorage")] = XmlPartSeeds();
    corpora[QStringLiteral("fuzz_ValueElements")] = ValueElementSeeds();
    corpora[QStringLiteral("fuzz_KeyEnvelope")] = KeyEnvelopeSeeds();
    corpora[QStringLiteral("fuzz_ContainerReader")] = ContainerSeeds();
    corpora[QStringLiteral("fuzz_UndoXml")] = UndoXmlSeeds();
    corpora[QStringLiteral("fuzz_DocumentDataElements")] = DocumentDataSeeds();
    corpora[QStringLiteral("fuzz_BuiltInNames")] = BuiltInNamesSeeds();
    corpora[QStringLiteral("fuzz_HtmlEntities")] = TextSeeds(
        {QStringLiteral("a &lt;b&gt; &amp;&quot;&apos; &#65;&#;&#x41;"), QStringLiteral("&unknown; &#1114112; &"),
         QString(QChar(0xD800)) + QStringLiteral("&amp;")});
    corpora[QStringLiteral("fuzz_RomanNumerals")] =
        TextSeeds({QStringLiteral("MCMXCIV"), QStringLiteral("xiv"), QStringLiteral("IIII"), QStringLiteral("MMMM")});
    QStringList formatTexts;
    for (const char* text : {"17.05.2024", "2024-05-17T10:30:15.5+02:00", "12,5", "-1 234.5", "17 May 2024 10:30",
                             "2024-W05-3", "17\t05\t2024", "Q3 2024", "10:30 pm"})
        formatTexts << QString::fromUtf8(text);
    Corpus formatSeeds;
    for (char selector = 0; selector < 32; selector += 5)
        formatSeeds << QByteArray(1, selector) + FuzzTextBytes(formatTexts.join(QChar(0xFFFF)));
    for (const QString& text : formatTexts)
        formatSeeds << QByteArray(1, 0) + FuzzTextBytes(text);
    corpora[QStringLiteral("fuzz_FormatReading")] = formatSeeds;
    const QString elements = QStringLiteral("\u0000Alpha\u0000beta\u0000Gamma ray\u0000\u00e9t\u00e9");
    QStringList keys;
    for (const char* key : {"a*", "*ETA", "?amma*", "~*x", "(al|be)*", "[a-g]{2,3}*", "\\bray*", "((a)?){3}*"})
        keys << QString::fromUtf8(key) + elements;
    corpora[QStringLiteral("fuzz_WildcardPattern")] = TextSeeds(keys);
    // First byte: scanner flags (see fuzz_EditorScanner).
    Corpus scannerSeeds;
    const char* const equations[] = {
        "My rate = max(1.5e3, .x) + #Sub.Target.x * _de_Preis",
        "grid A1 $B$7 A:C $3:$5 R1C1 R[-1]C[2] R1C1:R2C2",
        "a&b&c&d&e \"text\"\"more\" 'It''s' \xE2\x80\x9Cq\xE2\x80\x9D \xC2\xAB" "g\xC2\xBB",
        "if x then {[1, 2]} else (3) endif := |~| /~/ \xE2\x80\xA6 \xC2\xA7" "open",
        "tail\xC2\xA7 rest",
    };
    for (const char* equation : equations) {
        for (int flags : {0, 1, 2, 4, 8, 16, 32, 64})
            scannerSeeds << QByteArray(1, static_cast<char>(flags)) + FuzzTextBytes(QString::fromUtf8(equation));
    }
    corpora[QStringLiteral("fuzz_EditorScanner")] = scannerSeeds;
    // First byte: loader, target and mode flags (see fuzz_EquationLoader); the text as UTF-8.
    Corpus equationSeeds;
    const char* const equationTexts[] = {
        "vendor kelvaron\nproduct orvo\nversion 7\nlanguage enGB\n"
        "def {\n\ttype Colour = red, green {\n\t\tvar Shade = 1\n\t}\n\tvar Speed = 5\n\t_ + 1\n}\n"
        "val {\n\tscope var Speed {\n\t\tvar Inner = 2\n\t}\n}\n"
        "lock {\n\tvar Speed = values structure\n}\n"
        "descr {\n\tvar Speed = How fast\n\t_it goes.\n}\n"
        "text {\n\tlabel Note = Read\n\t_me\n}\n"
        "trans de name {\n\tvar Speed = Tempo&T\n}\n",
        "version 3\ntrans de {\n\tvar _de_'It''s'&&Third = x\n}\n",
        "var Speed {\n\tdef 1\n\ttrans de name Tempo\n\ttrans name Fixed\n\tlock auto\n\tnote n\n"
        "\tvar $ {\n\t\tname %&\xE2\x80\xB0\n\t}\n}\nsubmodel Main {\n}\nsubmodel Other {\n}\n",
        "version 99999999999999999999\n",
    };
    for (const char* text : equationTexts) {
        for (int flags : {0, 1, 2, 3})
            equationSeeds << QByteArray(1, static_cast<char>(flags)) + QByteArray(text);
    }
    for (const char* text : {"Price = 5\nQuantity = (2 +\n 3)\n\n'net flow' = f(a; b)\n_de_Menge&M = \"x\"\"y\"\n",
                             "$ = 2\nnote\ngrowth_rate = [1, 2]\n\xC2\xAB" "a\xC2\xBB = 1\n"}) {
        for (int flags : {4, 5, 6, 7})
            equationSeeds << QByteArray(1, static_cast<char>(flags)) + QByteArray(text);
    }
    corpora[QStringLiteral("fuzz_EquationLoader")] = equationSeeds;
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (auto it = corpora.cbegin(); it != corpora.cend(); ++it) {
        if (!root.mkpath(it.key()))
            return 1;
        for (int i = 0; i < it->size(); ++i) {
            QFile file(root.filePath(QStringLiteral("%1/seed-%2").arg(it.key()).arg(i)));
            if (!file.open(QIODevice::WriteOnly) || file.write(it->at(i)) != it->at(i).size())
                return 1;
        }
    }
    return 0;
}
