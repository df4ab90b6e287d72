#include "undo/VnCopyCommand.h"

#include "base/VnException.h"
#include "undo/VnDeleteCommand.h"
#include "undo/VnTransaction.h"
#include "undo/VnUndoManager.h"
#include "undo/VnXmlContentHandler.h"

#include <utility>

VnCopyCommand::VnCopyCommand(const Pieces* pieces, Results* results, const KnownAddresses* known,
                             VnNamedObject* current)
    : mPieces(pieces), mResults(results), mKnown(known), mCurrent(current)
{
}

void VnCopyCommand::Do(VnUndoManager& manager)
{
    // The pasted content is read as content streamed in.
    struct Restore {
        bool live;
        bool paste;
        VnNamedObject* current;
        ~Restore()
        {
            VnSerializable::SetLiveDocument(live);
            VnTransaction::SetPasteFlag(paste);
            sCurrentNamedObject = current;
        }
    } restore{VnSerializable::SetLiveDocument(false), VnTransaction::SetPasteFlag(true),
              std::exchange(sCurrentNamedObject, mCurrent)};

    QVector<VnSerializable*> targets;
    for (const auto& piece : *mPieces)
        targets.append(piece.first);
    VnCopyRootDeserializer root(&targets, mResults, manager, mKnown);
    VnXmlContentHandler handler(&root);
    for (const auto& piece : *mPieces)
        handler.Parse(piece.second);

    for (auto& result : *mResults) {
        QVector<VnSerializable*>& objects = result.second;
        for (int i = 0; i < objects.size();) {
            if (objects.at(i)->CompletePaste(root))
                ++i;
            else
                objects.remove(i);
        }
    }
    for (const auto& result : *mResults)
        for (VnSerializable* object : result.second)
            object->AfterPaste();
}

VnCopyRootDeserializer::VnCopyRootDeserializer(const QVector<VnSerializable*>* targets,
                                               VnCopyCommand::Results* results, VnUndoManager& manager,
                                               const VnCopyCommand::KnownAddresses* known)
    : VnRootDeserializer(manager, VnDeserializeContext::NewestVersion)
    , mCreationMark(VnSerializable::CreationMark())
    , mTargets(targets)
    , mResults(results)
{
    if (known)
        for (const auto& pair : *known)
            mAddresses.insert(pair.first, pair.second);
}

VnDeserializer* VnCopyRootDeserializer::CreateElement(const QString&, VnDeserializeContext&, const QXmlStreamAttributes&)
{
    const int index = mResults->size();
    if (index >= mTargets->size())
        throw VnUserException(QStringLiteral("The pasted data holds more pieces than there are targets."));
    VnSerializable* target = mTargets->at(index);
    mResults->append(qMakePair(target, QVector<VnSerializable*>()));
    return target;
}

int VnCopyRootDeserializer::MapGalleryIndex(int index)
{
    return mGalleryIndices.value(index, index);
}

void VnCopyRootDeserializer::RegisterGalleryIndex(int stored, int actual)
{
    mGalleryIndices.insert(stored, actual);
}

VnSerializable* VnCopyRootDeserializer::MapAddress(quint64 key)
{
    // Only the copies and the known objects: a key from the clipboard never reaches anything else.
    return mAddresses.value(key, nullptr);
}

void VnCopyRootDeserializer::RegisterAddress(const QByteArray& stored, VnSerializable* object)
{
    if (object && object->MapsAddress())
        mAddresses.insert(ReadAddressKey(stored), object);
}

void VnCopyRootDeserializer::MapIndex(int& index)
{
    MapStoredIndex(mIndices, index);
}

void VnCopyRootDeserializer::RegisterIndex(int stored, VnSerializable* object)
{
    RegisterStoredIndex(mIndices, stored, object);
}

bool VnCopyRootDeserializer::IsTarget(const VnSerializable* object) const
{
    return mTargets->contains(const_cast<VnSerializable*>(object));
}

void VnCopyRootDeserializer::ObjectCreated(VnSerializable* object)
{
    if (IsTarget(object))
        return;
    if (!VnSerializable::IsCreatedAfter(object, mCreationMark) || mRecorded.contains(object)) {
        // Not new: stays out of the results too, but keeps the depth count even.
        ++mDepth;
        return;
    }
    mRecorded.insert(object);
    if (object->RecordsPasteUndo()) {
        if (VnUndoManager* manager = UndoManager())
            manager->Add(VnPtr<VnUndoUnit>(new VnDeleteCommand(object, true)));
        object->OnPasted();
    }
    if (++mDepth == 1 && !mResults->isEmpty())
        mResults->last().second.append(object);
}

void VnCopyRootDeserializer::ObjectFinished(VnSerializable* object)
{
    if (!IsTarget(object))
        --mDepth;
}
