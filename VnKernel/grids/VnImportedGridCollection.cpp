#include "grids/VnImportedGridCollection.h"

#include "base/VnException.h"
#include "base/VnPaths.h"
#include "grids/VnGridModel.h"
#include "storage/VnInputStorage.h"
#include "storage/VnOutputStorage.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDeleteCommand.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"

#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

const QString kGridEntry = QStringLiteral("ImpGrid");
const QString kPath = QStringLiteral("_ID");
const QString kAutoReload = QStringLiteral("AutoRe");
const QString kLastModified = QStringLiteral("LastMod");

}  // namespace

VnImportedGridCollection::VnImportedGridCollection(Owner* owner) : mOwner(owner) {}

VnImportedGridCollection::~VnImportedGridCollection()
{
    for (auto it = mGrids.cbegin(); it != mGrids.cend(); ++it)
        delete it.key();
    mGrids.clear();
    mSinks.clear();
}

void VnImportedGridCollection::Insert(VnGridModel* grid, const Entry& entry)
{
    VnModel* model = mOwner->Model();
    VnDoTransaction::CurrentOrOwn transaction(model);
    // Inside the transaction, so that undoing the import also ends the grid object.
    if (VnUndoManager* manager = model ? model->UndoManager() : nullptr)
        manager->Add(VnPtr<VnUndoUnit>(new VnDeleteCommand(grid, true)));
    InsertCommand command(this, grid, entry);
    transaction.Do(command);
}

void VnImportedGridCollection::Store(VnOutputStorage& storage) const
{
    QVector<QPair<QString, VnGridModel*>> byPath;
    for (auto it = mGrids.cbegin(); it != mGrids.cend(); ++it)
        byPath.append({it->path, it.key()});
    std::stable_sort(byPath.begin(), byPath.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    storage.StartElement(ModelsElementId);
    for (const auto& [path, grid] : byPath) {
        const Entry& entry = mGrids[grid];
        storage.StartElement(ModelElementId);
        storage.WriteStringAttribute(UrlId, path);
        storage.WriteBoolAttribute(AutoReloadId, entry.autoReload);
        // An unknown time is left out and reads back as unknown.
        if (entry.lastModified.isValid())
            storage.WriteDateTimeAttribute(LastModifiedId, entry.lastModified);
        grid->Store(storage);
        storage.FinishElement();
        mOwner->ProgressStep();
    }
    storage.FinishElement();
}

void VnImportedGridCollection::Load(VnInputStorage& storage)
{
    storage.ReadChildElements([&](uint16_t child) {
        if (child != ModelElementId)
            return false;
        LoadImportedGrid(storage);
        mOwner->ProgressStep();
        return true;
    });
}

void VnImportedGridCollection::LoadImportedGrid(VnInputStorage& storage)
{
    const uint16_t element = storage.CurrentElementId();
    for (uint16_t id = VnInputStorage::FirstAttributeId; id <= VnInputStorage::LastAttributeId; ++id)
        if ((id < AutoReloadId || id > LastModifiedId) && storage.FindAttribute(id))
            storage.UnexpectedAttribute(element, id);
    mPending.autoReload = storage.ReadBoolAttribute(AutoReloadId, true);
    mPending.path = storage.ReadStringAttribute(UrlId, QString());
    mPending.lastModified = storage.ReadDateTimeAttribute(LastModifiedId, QDateTime());
    storage.ReadChildElements([&](uint16_t child) {
        std::unique_ptr<VnGridModel> grid(VnGridModel::CreateForElement(child, mOwner->Model()));
        if (!grid)
            return false;
        grid->Load(storage);
        Insert(grid.release(), mPending);
        return true;
    });
    mPending = Entry();
}

QString VnImportedGridCollection::Tag() const
{
    return QStringLiteral("VnImportedGridCollection");
}

bool VnImportedGridCollection::HasChildren() const
{
    return !mGrids.isEmpty();
}

bool VnImportedGridCollection::HasContents() const
{
    return false;
}

void VnImportedGridCollection::WriteChildren(QTextStream& stream)
{
    for (auto it = mGrids.cbegin(); it != mGrids.cend(); ++it) {
        stream << '<' << kGridEntry;
        WriteXmlAttribute(kPath, VnDataStreamHex::ToHex(it->path), stream);
        WriteXmlAttribute(kAutoReload, VnDataStreamHex::ToHex(qint8(it->autoReload)), stream);
        WriteXmlAttribute(kLastModified, VnDataStreamHex::ToHex(it->lastModified), stream);
        stream << '>';
        it.key()->WriteXml(stream);
        stream << "</" << kGridEntry << '>';
        mOwner->ProgressStep();
    }
}

bool VnImportedGridCollection::HasProperty(const QString& name) const
{
    return name == kAutoReload || name == kLastModified;
}

void VnImportedGridCollection::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == kAutoReload || name == kLastModified)
        return;
    VnSerializable::SetProperty(name, value, context);
}

VnDeserializer* VnImportedGridCollection::CreateElement(const QString& tag, VnDeserializeContext& context,
                                                        const QXmlStreamAttributes& attributes)
{
    if (tag == kGridEntry) {
        mPending.path = attributes.hasAttribute(kPath) ? VnDataStreamHex::ReadString(attributes, kPath) : QString();
        mPending.autoReload =
            attributes.hasAttribute(kAutoReload) ? VnDataStreamHex::ReadInt8(attributes, kAutoReload) != 0 : true;
        mPending.lastModified = attributes.hasAttribute(kLastModified)
                                    ? VnDataStreamHex::ReadDateTime(attributes, kLastModified)
                                    : QFileInfo(mOwner->ReadingFilePath()).lastModified();
        return this;
    }
    if (VnGridModel* grid = VnGridModel::Create(tag, mOwner->Model())) {
        Insert(grid, mPending);
        mOwner->ProgressStep();
        return grid;
    }
    return VnSerializable::CreateElement(tag, context, attributes);
}

void VnImportedGridCollection::EndElement(VnDeserializeContext&)
{
    mPending = Entry();
    for (auto it = mGrids.cbegin(); it != mGrids.cend(); ++it)
        WatchTargets(it.key());
}

void VnImportedGridCollection::WatchTargets(const VnGridModel* grid)
{
    for (VnNamedObject* target : grid->Targets()) {
        const bool watched = std::any_of(mSinks.cbegin(), mSinks.cend(),
                                         [target](const auto& sink) { return sink->Object() == target; });
        if (target && !watched)
            mSinks.push_back(std::make_unique<GridContentSink>(target, this));
    }
}

VnImportedGridCollection::GridContentSink::GridContentSink(VnNamedObject* object, VnImportedGridCollection* collection)
    : VnNamedObjectSink(object), mCollection(collection)
{
}

VnImportedGridCollection::GridContentSink::~GridContentSink() = default;

void VnImportedGridCollection::GridContentSink::ObjectDestroyed()
{
    Detach();
}

VnImportedGridCollection::InsertCommand::InsertCommand(VnImportedGridCollection* collection, VnGridModel* grid,
                                                       const Entry& entry)
    : mCollection(collection), mGrid(grid), mEntry(entry)
{
}

VnImportedGridCollection::InsertCommand::~InsertCommand() = default;

void VnImportedGridCollection::InsertCommand::Do(VnUndoManager& manager)
{
    if (mCollection->mGrids.contains(mGrid))
        return;
    manager.Add(VnPtr<VnUndoUnit>(new RemoveCommand(mCollection, mGrid)));
    Entry entry = mEntry;
    const QString documentFile = mCollection->mOwner->FilePath();
    if (!documentFile.isEmpty())
        entry.path = Vn::Kernel::MakeRelativePath(entry.path, documentFile, false);
    mCollection->mGrids.insert(mGrid, entry);
    mCollection->WatchTargets(mGrid);
}

VnImportedGridCollection::RemoveCommand::RemoveCommand(VnImportedGridCollection* collection, VnGridModel* grid)
    : mCollection(collection), mGrid(grid)
{
}

VnImportedGridCollection::RemoveCommand::~RemoveCommand() = default;

void VnImportedGridCollection::RemoveCommand::Do(VnUndoManager& manager)
{
    const auto it = mCollection->mGrids.constFind(mGrid);
    if (it == mCollection->mGrids.cend())
        return;
    manager.Add(VnPtr<VnUndoUnit>(new InsertCommand(mCollection, mGrid, *it)));
    mCollection->mGrids.remove(mGrid);
}
