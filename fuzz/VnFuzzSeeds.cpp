// Writes the fuzz targets' seed corpora with the system's own writers: VnFuzzSeeds DIR writes
// DIR/<target>/seed-N for every target.
#include "crypto/VnEncrKeyStore.h"
#include "crypto/VnEnvelopeCrypto.h"
#include "files/VnContainerReader.h"
#include "types/VnValueSet.h"
#include "values/VnElementTraits.h"
#include "values/VnInteger.h"
#include "values/VnValueElementVector.h"

#include "VnCursorFileBuilder.h"
#include "VnFuzzInput.h"
#include "VnTestKeys.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamWriter>
#include <QStringList>

#include <cstdio>
#include <limits>

namespace {

using Corpus = QVector<QByteArray>;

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: VnFuzzSeeds DIR\n");
        return 2;
    }
    QMap<QString, Corpus> corpora;
    corpora[QStringLiteral("fuzz_ValueSet")] = ValueSetSeeds();
    corpora[QStringLiteral("fuzz_CursorFile")] = CursorSeeds();
    corpora[QStringLiteral("fuzz_ValueElements")] = ValueElementSeeds();
    corpora[QStringLiteral("fuzz_KeyEnvelope")] = KeyEnvelopeSeeds();
    corpora[QStringLiteral("fuzz_ContainerReader")] = ContainerSeeds();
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
