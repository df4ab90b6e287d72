#include "files/VnContainerReader.h"

#include "files/VnContainerEntry.h"
#include "files/VnEntryCompressor.h"

#include "VnFilesTestSupport.h"
#include "VnTestSupport.h"
#include "VnZipBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace VnZipBuilder;

const QString kEndOfInput = QStringLiteral("Unexpected end of input");
const QString kPassword = QStringLiteral("Geheim-Pässe 42");
const QString kModelPart = QStringLiteral("vn/model.xml");

uint32_t U16At(const QByteArray& bytes, int at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8;
}

uint32_t U32At(const QByteArray& bytes, int at)
{
    return U16At(bytes, at) | U16At(bytes, at + 2) << 16;
}

QByteArray Written(VnContainerReader& container)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    container.Write(&buffer);
    return buffer.data();
}

std::unique_ptr<VnContainerReader> ReadBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::make_unique<VnContainerReader>(&buffer);
}

QString ReadError(const QByteArray& bytes)
{
    return UserErrorOf([&] { ReadBytes(bytes); });
}

// A package as the package writer lays it out.
struct Package
{
    QMap<QString, QByteArray> parts{
        {QStringLiteral("[Content_Types].xml"), "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("_rels/.rels"), "<Relationships/>"},
        {QStringLiteral("docProps/core.xml"), "<coreProperties>first</coreProperties>"},
        {kModelPart, SampleXmlPart(3000)},
        {QStringLiteral("vn/view.xml"), SampleXmlPart(40)},
        {QStringLiteral("vn/Ärger €.xml"), "non-ASCII name"},
    };

    QByteArray Write(int32_t type = VnContainerSettings::None) const
    {
        VnContainerSettings settings;
        settings.type = type;
        settings.password = kPassword;
        VnContainerReader container(settings);
        for (auto it = parts.cbegin(); it != parts.cend(); ++it)
            container.AddEntryFromData(it.key(), it.key().startsWith(QLatin1String("vn/")), it.value());
        return Written(container);
    }
};

TEST(VnContainerReader, EmptyContainerIsTheEndRecordAlone)
{
    VnContainerReader container{VnContainerSettings()};
    const QByteArray bytes = Written(container);
    EXPECT_EQ(bytes.size(), 22);
    EXPECT_EQ(U32At(bytes, 0), 0x06054b50u);
    const auto read = ReadBytes(bytes);
    EXPECT_TRUE(read->EntryNames().isEmpty());
    EXPECT_EQ(read->Settings().type, 0);
    EXPECT_TRUE(read->IsComplete());
}

TEST(VnContainerReader, PlainPackageRoundTrips)
{
    const Package package;
    const QByteArray bytes = package.Write();
    const auto read = ReadBytes(bytes);
    EXPECT_EQ(read->Settings().type, 0);
    EXPECT_EQ(read->EntryNames(), package.parts.keys());
    for (auto it = package.parts.cbegin(); it != package.parts.cend(); ++it)
        EXPECT_EQ(read->EntryData(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(read->FindEntry(kModelPart)->method, 8u);
    EXPECT_EQ(read->FindEntry(QStringLiteral("_rels/.rels"))->method, 0u);
    EXPECT_FALSE(read->HasEncryptedEntries());
    EXPECT_EQ(read->EntryData(QStringLiteral("missing")), QByteArray());
    EXPECT_EQ(VnContainerReader::FileTypeName(read->EntryNames()), QStringLiteral("Vnax"));

    // First local header: version 20, UTF-8 flag, the lock-note field of "[Content_Types].xml".
    EXPECT_EQ(U32At(bytes, 0), 0x04034b50u);
    EXPECT_EQ(U16At(bytes, 4), 20u);
    EXPECT_EQ(U16At(bytes, 6), 0x0800u);
    EXPECT_EQ(U16At(bytes, 28), 48u);
    EXPECT_EQ(bytes.mid(30, 19), QByteArray("[Content_Types].xml"));
    EXPECT_EQ(U16At(bytes, 49), 0xFE00u);
    EXPECT_EQ(U16At(bytes, 51), 44u);
    EXPECT_EQ(U32At(bytes, 53), 0xFFFFFFEFu);
    EXPECT_EQ(read->LockNotePosition(), 57);
}

TEST(VnContainerReader, EntryOperationsByName)
{
    const auto read = ReadBytes(Package().Write());
    EXPECT_EQ(read->TakeEntryData(QStringLiteral("_rels/.rels")), QByteArray("<Relationships/>"));
    EXPECT_EQ(read->FindEntry(QStringLiteral("_rels/.rels")), nullptr);
    std::unique_ptr<VnContainerEntry> taken = read->TakeEntry(QStringLiteral("vn/view.xml"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Data(QString()), SampleXmlPart(40));
    read->RemoveEntry(kModelPart);
    EXPECT_EQ(read->FindEntry(kModelPart), nullptr);
    VnContainerEntry*& slot = read->EntrySlot(QStringLiteral("Vnax"));
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(read->EntryNames().contains(QStringLiteral("Vnax")));
    // An entry of the same name replaces the earlier one.
    read->AddEntryFromData(QStringLiteral("_rels/.rels"), false, "one");
    read->AddEntryFromData(QStringLiteral("_rels/.rels"), false, "two");
    EXPECT_EQ(read->EntryData(QStringLiteral("_rels/.rels")), QByteArray("two"));
    read->RemoveEntry(QStringLiteral("Vnax"));
    EXPECT_EQ(ReadBytes(Written(*read))->EntryData(QStringLiteral("_rels/.rels")), QByteArray("two"));
}

TEST(VnContainerReader, EntriesFromDevicesAndCompressedBytes)
{
    VnContainerReader container{VnContainerSettings()};
    const QByteArray xml = SampleXmlPart(500);
    QBuffer device;
    device.setData(xml);
    device.open(QIODevice::ReadOnly);
    device.read(6);  // only the remaining bytes are stored
    container.AddEntryFromDevice(QStringLiteral("vn/a.xml"), false, &device);
    uint32_t method = 0;
    const QByteArray compressed = VnEntryCompressor::CompressData(xml, method);
    container.AddCompressedEntry(QStringLiteral("vn/b.xml"), false, uint32_t(xml.size()), compressed, method,
                                 VnEntryCompressor::Crc32(xml));
    container.AddCompressedEntry(QStringLiteral("vn/c.xml"), false, uint32_t(xml.size()), compressed, method, 1234);
    const auto read = ReadBytes(Written(container));
    EXPECT_EQ(read->EntryData(QStringLiteral("vn/a.xml")), xml.mid(6));
    EXPECT_EQ(read->EntryData(QStringLiteral("vn/b.xml")), xml);
    EXPECT_EQ(UserErrorOf([&] { read->EntryData(QStringLiteral("vn/c.xml")); }),
              QStringLiteral("CRC check failed: vn/c.xml stored CRC 1234 did not match computed CRC %1")
                  .arg(VnEntryCompressor::Crc32(xml)));
}

TEST(VnContainerReader, PasswordContainerEncryptsMarkedEntries)
{
    const Package package;
    const QByteArray bytes = package.Write(VnContainerSettings::Password);
    const auto read = ReadBytes(bytes);
    EXPECT_EQ(read->Settings().type, 1);
    EXPECT_TRUE(read->HasEncryptedEntries());
    VnContainerEntry* model = read->FindEntry(kModelPart);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->method, 99u);
    EXPECT_EQ(model->crc, 0u);
    EXPECT_EQ(model->strength, 3u);
    EXPECT_EQ(model->actualMethod, 8u);
    EXPECT_EQ(read->FindEntry(QStringLiteral("_rels/.rels"))->encryption, 0u);
    EXPECT_EQ(read->EntryData(QStringLiteral("_rels/.rels")), package.parts[QStringLiteral("_rels/.rels")]);

    // Local and central header of the AES entry: CRC 0, compressed size = data + 28, AES field.
    const int local = int(model->headerOffset);
    EXPECT_EQ(U16At(bytes, local + 4), 51u);
    EXPECT_EQ(U16At(bytes, local + 6), 0x0801u);
    EXPECT_EQ(U16At(bytes, local + 8), 99u);
    EXPECT_EQ(U32At(bytes, local + 14), 0u);
    EXPECT_EQ(U32At(bytes, local + 18), uint32_t(model->data.size() + 28));
    EXPECT_EQ(U16At(bytes, local + 28), 11u);
    const int central = bytes.indexOf(QByteArray("PK\x01\x02\x33\x00\x33\x00", 8));
    ASSERT_GE(central, 0);
    EXPECT_EQ(U32At(bytes, central + 16), 0u);
    EXPECT_EQ(U32At(bytes, central + 20), uint32_t(model->data.size() + 28));
    EXPECT_EQ(U16At(bytes, central + 30), 11u);

    EXPECT_EQ(UserErrorOf([&] { read->EntryData(kModelPart); }),
              QStringLiteral("Attempting to decompress encrypted file without supplying password"));
    EXPECT_FALSE(model->VerifyPassword(QStringLiteral("wrong")));
    EXPECT_TRUE(model->VerifyPassword(kPassword));
    const QByteArray sealed = model->data;
    EXPECT_EQ(UserErrorOf([&] { model->Data(QStringLiteral("wrong")); }),
              QStringLiteral("Incorrect password given to decrypt file"));
    EXPECT_EQ(model->data, sealed);
    EXPECT_EQ(model->Data(kPassword), package.parts[kModelPart]);
    EXPECT_EQ(model->Data(QString()), package.parts[kModelPart]);  // decrypted once, in place
}

TEST(VnContainerReader, TamperedEncryptedEntryIsRefusedBeforeDecryption)
{
    QByteArray bytes = Package().Write(VnContainerSettings::Password);
    const auto clean = ReadBytes(bytes);
    const int dataStart = int(clean->FindEntry(kModelPart)->headerOffset) + 30 + kModelPart.size() + 11 + 16 + 2;
    bytes[dataStart + 100] = char(bytes[dataStart + 100] ^ 0x04);
    const auto read = ReadBytes(bytes);
    VnContainerEntry* model = read->FindEntry(kModelPart);
    const QByteArray sealed = model->data;
    EXPECT_EQ(UserErrorOf([&] { model->Data(kPassword); }), QStringLiteral("Incorrect password given to decrypt file"));
    EXPECT_EQ(model->data, sealed);
}

TEST(VnContainerReader, WrittenEntriesStayEncryptedForASecondWrite)
{
    const Package package;
    VnContainerSettings settings;
    settings.type = VnContainerSettings::Password;
    settings.password = kPassword;
    VnContainerReader container(settings);
    container.AddEntryFromData(kModelPart, true, package.parts[kModelPart]);
    const QByteArray first = Written(container);
    const QByteArray second = Written(container);
    EXPECT_EQ(first, second);
    EXPECT_EQ(ReadBytes(second)->FindEntry(kModelPart)->Data(kPassword), package.parts[kModelPart]);
}

TEST(VnContainerReader, LockNoteFieldAndFingerprint)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("doc.vnax")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(Package().Write()), Package().Write().size());
    file.flush();

    VnContainerReader container(&file);
    EXPECT_EQ(container.FileName(), file.fileName());
    EXPECT_EQ(container.ReadLockNote(&file), QString());
    const QByteArray fingerprint = container.Fingerprint();
    EXPECT_EQ(fingerprint.size(), 4 * 4);  // docProps/core.xml and [Content_Types].xml left out

    const struct
    {
        QString note, stored;
    } cases[] = {
        {QStringLiteral("Ada Lovelace"), QStringLiteral("Ada Lovelace")},
        {QString(45, QChar('n')), QString(39, QChar('n'))},
        {QString(38, QChar('n')) + QStringLiteral("ää"), QString(38, QChar('n'))},  // not inside a character
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        container.WriteLockNote(&file, c.note);
        EXPECT_EQ(container.LockNote(), c.note);
        EXPECT_EQ(container.ReadLockNote(&file), c.stored);
        file.seek(container.LockNotePosition() + VnContainerReader::kLockNoteLength - 1);
        EXPECT_EQ(file.read(1), QByteArray(1, '\0'));
        file.seek(0);
        VnContainerReader again(&file);
        EXPECT_EQ(again.ReadLockNote(&file), c.stored);
        EXPECT_EQ(again.Fingerprint(), fingerprint);
    }
}

TEST(VnContainerReader, FingerprintFollowsContentNotNotesOrCoreProperties)
{
    Package package;
    const QByteArray base = ReadBytes(package.Write())->Fingerprint();
    Package coreChanged = package;
    coreChanged.parts[QStringLiteral("docProps/core.xml")] = "<coreProperties>second</coreProperties>";
    EXPECT_EQ(ReadBytes(coreChanged.Write())->Fingerprint(), base);
    Package modelChanged = package;
    modelChanged.parts[kModelPart] += "<!-- edit -->";
    EXPECT_NE(ReadBytes(modelChanged.Write())->Fingerprint(), base);

    // Encrypted parts carry CRC 0: their MAC and size tell an edit apart.
    const QByteArray encrypted = package.Write(VnContainerSettings::Password);
    const auto first = ReadBytes(encrypted);
    EXPECT_EQ(ReadBytes(encrypted)->Fingerprint(), first->Fingerprint());
    EXPECT_NE(ReadBytes(modelChanged.Write(VnContainerSettings::Password))->Fingerprint(), first->Fingerprint());

    // The writing container's fingerprint is the one the file reads back with.
    VnContainerSettings settings;
    settings.type = VnContainerSettings::Password;
    settings.password = kPassword;
    VnContainerReader writer(settings);
    writer.AddEntryFromData(kModelPart, true, package.parts[kModelPart]);
    const QByteArray bytes = Written(writer);
    EXPECT_EQ(ReadBytes(bytes)->Fingerprint(), writer.Fingerprint());
}

TEST(VnContainerReader, ProtectionTypeFromEntryNames)
{
    const struct
    {
        QStringList names;
        int32_t type;
    } cases[] = {
        {{QStringLiteral("Vnax")}, 4},
        {{QStringLiteral("Vnab")}, 4},
        {{QStringLiteral("Vnax"), QStringLiteral("Keys.xml")}, 3},
        {{QStringLiteral("Vnab"), QStringLiteral("Keys"), QStringLiteral("docProps/app.xml")}, 3},
        {{QStringLiteral("Vnax"), QStringLiteral("docProps/app.xml")}, 0},
        {{QStringLiteral("vn/model.bin")}, 0},
    };
    for (const auto& c : cases) {
        VnContainerReader container{VnContainerSettings()};
        for (const QString& name : c.names)
            container.AddEntryFromData(name, false, "x");
        EXPECT_EQ(ReadBytes(Written(container))->Settings().type, c.type) << c.names.join(',').toStdString();
    }
    EXPECT_EQ(VnContainerReader::FileTypeName({QStringLiteral("vn/model.bin"), QStringLiteral("vn/a.xml")}),
              QStringLiteral("Vnax"));
    EXPECT_EQ(VnContainerReader::FileTypeName({QStringLiteral("vn/model.bin"), QStringLiteral("Vn/a.xml")}),
              QStringLiteral("Vnab"));
    EXPECT_EQ(VnContainerReader::FileTypeName({QStringLiteral("vn/model.XML"), QStringLiteral("x.bin")}), QString());
}

TEST(VnContainerReader, ForeignArchiveWithDirectoryCommentAndZip64Records)
{
    const QByteArray plain = "stored bytes";
    const QByteArray xml = SampleXmlPart(100);
    uint32_t method = 0;
    const QByteArray deflated = VnEntryCompressor::CompressData(xml, method);
    ASSERT_EQ(method, 8u);
    Record stored{"caf\xe9.txt", 0, 0, VnEntryCompressor::Crc32(plain), uint32_t(plain.size()), uint32_t(plain.size()),
                  ExtraField(0x5455, QByteArray(5, '\1')), plain};
    // Bit 3 with the sizes in the local header: the 12-byte descriptor follows the data.
    Record described{"vn/model.xml", 8, 0x0808, VnEntryCompressor::Crc32(xml), uint32_t(deflated.size()),
                     uint32_t(xml.size()), QByteArray(), deflated + QByteArray(12, '\0')};
    QByteArray bytes = LocalHeader(stored);
    const uint32_t second = uint32_t(bytes.size());
    bytes += LocalHeader(described);
    const uint32_t directory = uint32_t(bytes.size());
    described.extra.clear();
    bytes += CentralHeader(stored, 0, "a comment") + CentralHeader(described, second);
    const uint32_t directorySize = uint32_t(bytes.size()) - directory;
    QByteArray zip64End;
    Put32(zip64End, 0x06064b50);
    Put32(zip64End, 44 + 6);  // record size, low word
    Put32(zip64End, 0);
    zip64End += QByteArray(44, '\0') + QByteArray("extens", 6);
    QByteArray locator;
    Put32(locator, 0x07064b50);
    locator += QByteArray(16, '\0');
    QByteArray signatureRecord;
    Put32(signatureRecord, 0x05054b50);
    Put16(signatureRecord, 3);
    signatureRecord += "sig";
    bytes += signatureRecord + zip64End + locator + EndRecord(2, directorySize, directory, "archive comment");

    const auto read = ReadBytes(bytes);
    EXPECT_EQ(read->EntryNames(), QStringList({QStringLiteral("café.txt"), QStringLiteral("vn/model.xml")}));
    EXPECT_EQ(read->EntryData(QStringLiteral("café.txt")), plain);
    EXPECT_EQ(read->EntryData(QStringLiteral("vn/model.xml")), xml);

    described.data = deflated + QByteArray(11, '\0');
    EXPECT_EQ(ReadError(LocalHeader(described)), QStringLiteral("Incomplete data descriptor"));
}

TEST(VnContainerReader, MalformedRecordsRaiseUserErrors)
{
    const QByteArray data = "0123456789";
    const uint32_t crc = VnEntryCompressor::Crc32(data);
    auto entry = [&](QByteArray extra, uint32_t method = 0, uint32_t compressedSize = 10, QByteArray stored = "0123456789") {
        return LocalHeader({"name", method, 0, crc, compressedSize, 10, extra, stored});
    };
    const QByteArray aesData = QByteArray(16 + 2, 's') + data + QByteArray(10, 'm');
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"short signature", QByteArray("PK\x03", 3), kEndOfInput},
        {"unknown signature", QByteArray("PK\x09\x09", 4), QStringLiteral("Invalid signature")},
        {"short header", entry({}).left(20), kEndOfInput},
        {"short name", entry({}).left(32), kEndOfInput},
        {"short data", entry({}).left(entry({}).size() - 1), kEndOfInput},
        {"hostile compressed size", entry({}, 0, 0xFFFFFFF0u), kEndOfInput},
        {"unknown method", entry({}, 12), QStringLiteral("Compression method not supported")},
        {"extra field header overrun", entry(QByteArray("\x01\x00\x00", 3)), kEndOfInput},
        {"extra field size overrun", entry(ExtraField(0x5455, "abcd").left(6)), kEndOfInput},
        {"AES field cut short", entry(ExtraField(0x9901, AesFieldData()).left(9), 99, 38, aesData), kEndOfInput},
        {"AES field length", entry(ExtraField(0x9901, AesFieldData() + "x"), 99, 38, aesData),
         QStringLiteral("Wrong extra field length")},
        {"AES vendor", entry(ExtraField(0x9901, AesFieldData(0x4142)), 99, 38, aesData),
         QStringLiteral("Unknown extra field vendor ID")},
        {"AES strength", entry(ExtraField(0x9901, AesFieldData(0x4541, 4)), 99, 38, aesData),
         QStringLiteral("Illegal extra field strength")},
        {"AES method", entry(ExtraField(0x9901, AesFieldData(0x4541, 3, 12)), 99, 38, aesData),
         QStringLiteral("Illegal extra field compression method")},
        {"AES size below salt and codes", entry(ExtraField(0x9901, AesFieldData()), 99, 27, aesData.left(27)),
         kEndOfInput},
        {"AES without its field", entry({}, 99, 38, aesData), QStringLiteral("Compression method not supported")},
        {"hostile ZIP64 record size", QByteArray("PK\x06\x06", 4) + QByteArray(7, '\xff') + QByteArray(45, '\0'),
         kEndOfInput},
        {"short end record", EndRecord(0, 0, 0).left(20), kEndOfInput},
        {"end record comment cut", EndRecord(0, 0, 0, "comment").left(25), kEndOfInput},
        {"central header cut", CentralHeader({"name", 0, 0, 0, 0, 0, {}, {}}, 0).left(49), kEndOfInput},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.bytes), c.error) << c.what;
    EXPECT_EQ(ReadError(entry(ExtraField(0x9901, AesFieldData()), 99, 38, aesData)), NoUserError());
}

// A device that cannot tell its size: reads of hostile sizes must still end at the data.
class SequentialBuffer : public QIODevice
{
public:
    explicit SequentialBuffer(const QByteArray& bytes) : mBytes(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return mBytes.size() - mAt + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return mAt == mBytes.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, mBytes.size() - mAt);
        memcpy(data, mBytes.constData() + mAt, size_t(n));
        mAt += int(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray mBytes;
    int mAt = 0;
};

TEST(VnContainerReader, SequentialDevicesReadAndRefuseHostileSizes)
{
    const Package package;
    SequentialBuffer good(package.Write());
    VnContainerReader read(&good);
    EXPECT_EQ(read.EntryData(kModelPart), package.parts[kModelPart]);

    SequentialBuffer hostile(LocalHeader({"name", 0, 0, 0, 0xFFFFFFF0u, 10, {}, "0123456789"}));
    EXPECT_EQ(UserErrorOf([&] { VnContainerReader container(&hostile); }), kEndOfInput);
}

TEST(VnContainerReader, EveryTruncationIsAUserError)
{
    const QByteArray bytes = Package().Write(VnContainerSettings::Password);
    const auto read = ReadBytes(bytes);
    QSet<int> boundaries;
    for (const QString& name : read->EntryNames())
        boundaries << int(read->FindEntry(name)->headerOffset);
    const int directory = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(directory, 0);
    boundaries << directory;
    for (int cut = 1; cut < bytes.size(); ++cut) {
        const QString error = ReadError(bytes.left(cut));
        if (boundaries.contains(cut) || cut > directory)
            EXPECT_TRUE(error == NoUserError() || error == kEndOfInput) << cut << " " << error.toStdString();
        else
            EXPECT_EQ(error, kEndOfInput) << cut;
    }
}

TEST(VnContainerReader, ShortWritesRaiseTheWriteError)
{
    VnContainerReader container{VnContainerSettings()};
    container.AddEntryFromData(kModelPart, false, SampleXmlPart(100));
    LimitedDevice device(100);
    EXPECT_EQ(UserErrorOf([&] { container.Write(&device); }), QStringLiteral("Write error: device full"));
}

// Interoperability with other ZIP tools.

QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

int RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(VnContainerInterop, PlainContainerPassesUnzipTest)
{
    const QString unzip = Tool("unzip");
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed (tools/install-deps.sh installs it)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.vnax"));
    ASSERT_TRUE(WriteFile(path, Package().Write()));
    QByteArray output;
    EXPECT_EQ(RunTool(unzip, {QStringLiteral("-t"), path}, &output), 0) << output.constData();
    EXPECT_TRUE(output.contains("No errors detected")) << output.constData();
}

TEST(VnContainerInterop, SevenZipOpensOurPasswordContainer)
{
    const QString sevenZip = Tool("7z");
    if (sevenZip.isEmpty())
        GTEST_SKIP() << "7z is not installed (p7zip-full; tools/install-deps.sh installs it)";
    const Package package;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("protected.zip"));
    ASSERT_TRUE(WriteFile(path, package.Write(VnContainerSettings::Password)));
    QByteArray output;
    ASSERT_EQ(RunTool(sevenZip, {QStringLiteral("l"), QStringLiteral("-slt"), path}, &output), 0) << output.constData();
    EXPECT_TRUE(output.contains("AES-256")) << output.constData();
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_EQ(RunTool(sevenZip, {QStringLiteral("x"), QStringLiteral("-p") + kPassword, QStringLiteral("-o") + out, path},
                      &output),
              0)
        << output.constData();
    for (auto it = package.parts.cbegin(); it != package.parts.cend(); ++it)
        EXPECT_EQ(ReadFile(out + QLatin1Char('/') + it.key()), it.value()) << it.key().toStdString();
    EXPECT_NE(RunTool(sevenZip, {QStringLiteral("t"), QStringLiteral("-pwrong"), path}, &output), 0);
}

TEST(VnContainerInterop, WeReadSevenZipAesArchives)
{
    const QString sevenZip = Tool("7z");
    if (sevenZip.isEmpty())
        GTEST_SKIP() << "7z is not installed (p7zip-full; tools/install-deps.sh installs it)";
    // 7-Zip refuses non-ASCII passwords for ZIP archives it makes.
    const QString password = QStringLiteral("Interop-Password 7");
    QTemporaryDir dir;
    const QMap<QString, QByteArray> files{{QStringLiteral("model.xml"), SampleXmlPart(5000)},
                                          {QStringLiteral("noise.bin"), NoiseBytes(70000)},
                                          {QStringLiteral("tiny.txt"), QByteArray("ab")},
                                          {QStringLiteral("empty.txt"), QByteArray()}};
    QStringList arguments;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        ASSERT_TRUE(WriteFile(dir.filePath(it.key()), it.value()));
        arguments << dir.filePath(it.key());
    }
    for (const char* level : {"-mx=0", "-mx=5"}) {
        SCOPED_TRACE(level);
        const QString archive = dir.filePath(QStringLiteral("made%1.zip").arg(QLatin1String(level)));
        QByteArray output;
        ASSERT_EQ(RunTool(sevenZip, QStringList{QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                                                QString::fromLatin1(level), QStringLiteral("-p") + password, archive} +
                                        arguments,
                          &output),
                  0)
            << output.constData();
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        VnContainerReader read(&file);
        EXPECT_EQ(read.Settings().type, 1);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            VnContainerEntry* entry = read.FindEntry(it.key());
            ASSERT_NE(entry, nullptr) << it.key().toStdString();
            if (!it.value().isEmpty()) {
                EXPECT_EQ(entry->method, 99u);
            }
            EXPECT_EQ(entry->Data(password), it.value()) << it.key().toStdString();
        }
    }
}

}  // namespace
