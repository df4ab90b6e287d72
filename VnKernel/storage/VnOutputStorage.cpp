#include "storage/VnOutputStorage.h"

#include "base/VnException.h"
#include "files/VnContainerReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

VnOutputStorage::VnOutputStorage(const VnTagTable* tagTable, VnSerializeContext* context)
    : mContext(context), mTagTable(tagTable), mLanguageTag(QStringLiteral("en-GB"))
{
}

VnOutputStorage::VnOutputStorage(VnOutputStorage* parent)
    : mContext(parent->mContext),
      mTagTable(parent->mTagTable),
      mWriterData(parent->mWriterData),
      mStoreDefaults(parent->mStoreDefaults),
      mParent(parent),
      mLanguageTag(parent->mLanguageTag),
      mNested(true)
{
}

VnOutputStorage::~VnOutputStorage() = default;

void VnOutputStorage::WriteBoolAttribute(uint16_t id, bool value, bool defaultValue)
{
    if (value != defaultValue || IsHeaderOpen() || mStoreDefaults)
        WriteBoolAttribute(id, value);
}

void VnOutputStorage::WriteEnumAttribute(uint16_t id, uint16_t listId, uint16_t valueId, uint16_t defaultValueId)
{
    if (valueId != defaultValueId || IsHeaderOpen() || mStoreDefaults)
        WriteEnumAttribute(id, listId, valueId);
}

void VnOutputStorage::WriteUInt16Attribute(uint16_t id, uint16_t value, uint16_t defaultValue)
{
    if (value != defaultValue || IsHeaderOpen() || mStoreDefaults)
        WriteUInt16Attribute(id, value);
}

QString VnOutputStorage::JoinedTexts(const QStringList& texts)
{
    QString joined;
    for (const QString& text : texts) {
        if (!joined.isEmpty())
            joined += QLatin1Char(' ');
        joined += text.trimmed();
    }
    return joined;
}

VnOutputStorage::StorePart::~StorePart() = default;

bool VnOutputStorage::StorePart::StoreFromDevice(const QString&, bool, QIODevice*)
{
    return false;
}

bool VnOutputStorage::StorePart::StoreCompressed(const QString&, bool, uint32_t, const QByteArray&, uint32_t,
                                                 uint32_t)
{
    return false;
}

bool VnOutputStorage::StorePart::IsContainer() const
{
    return false;
}

namespace {

// A part name stays below the export folder: relative, without a drive, without "..".
bool IsContainedPartName(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(path) ||
        (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return false;
    return !path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

}  // namespace

VnOutputStorage::StorePartInDir::StorePartInDir(const QString& folder) : mFolder(folder) {}

void VnOutputStorage::StorePartInDir::Store(const QString& partName, bool, const QByteArray& bytes)
{
    const QString pathText = mFolder + QDir::separator() + partName;
    if (!IsContainedPartName(partName))
        throw VnUserException(Vn::Kernel::ExceptionText("Invalid part name %1").arg(partName));
    // Resolved against the folder itself, so the process's current folder does not matter.
    const QString filePath = QDir(mFolder).filePath(partName);
    const QFileInfo info(filePath);
    const QString directory = info.absolutePath();
    if (!directory.isEmpty() && !QDir(directory).exists() && !QDir().mkpath(directory)) {
        const QString shown = info.absoluteFilePath().isEmpty() ? pathText : info.absoluteFilePath();
        throw VnUserException(Vn::Kernel::ExceptionText("Unable to create directory %1").arg(shown));
    }
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VnUserException(Vn::Kernel::ExceptionText("Unable to create file %1").arg(pathText));
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw VnUserException(Vn::Kernel::ExceptionText("Unable to write data to file %1").arg(pathText));
    file.close();
}

VnOutputStorage::StorePartInZip::StorePartInZip(VnContainerReader* container) : mContainer(container) {}

bool VnOutputStorage::StorePartInZip::StoreFromDevice(const QString& partName, bool encrypt, QIODevice* device)
{
    mContainer->AddEntryFromDevice(partName, encrypt, device);
    return true;
}

bool VnOutputStorage::StorePartInZip::StoreCompressed(const QString& partName, bool encrypt, uint32_t uncompressedSize,
                                                      const QByteArray& compressed, uint32_t method, uint32_t crc32)
{
    mContainer->AddCompressedEntry(partName, encrypt, uncompressedSize, compressed, method, crc32);
    return true;
}

void VnOutputStorage::StorePartInZip::Store(const QString& partName, bool encrypt, const QByteArray& bytes)
{
    mContainer->AddEntryFromData(partName, encrypt, bytes);
}

bool VnOutputStorage::StorePartInZip::IsContainer() const
{
    return true;
}
