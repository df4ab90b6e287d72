#include "undo/VnUndeleteCommand.h"

#include "base/VnException.h"
#include "undo/VnDeleteCommand.h"
#include "undo/VnUndoManager.h"
#include "undo/VnXmlContentHandler.h"

#include <new>

VnUndeleteCommand::VnUndeleteCommand(VnRCreator* creator, const QString& xml, const QString& tag, bool flag)
    : mCreator(creator), mXml(xml), mTag(tag), mFlag(flag)
{
}

VnUndeleteCommand::~VnUndeleteCommand()
{
    if (mMemory)
        ::operator delete(mMemory);
}

void VnUndeleteCommand::Do(VnUndoManager& manager)
{
    VnSerializable* object;
    {
        VnUndeleteRootDeserializer root(manager, mMemory, mCreator.get());
        try {
            ParseXmlText(&root, mXml);
        } catch (...) {
            // The block stays with the command, raw again.
            if (VnSerializable* partial = root.Rebuilt())
                partial->~VnSerializable();
            throw;
        }
        object = root.Rebuilt();
    }
    if (!object)
        throw VnUserException(QStringLiteral("The stored data of the deleted object holds no object."));
    // The block belongs to the object again.
    mMemory = nullptr;
    object->OnUndeleted(mFlag);
    manager.Add(VnPtr<VnUndoUnit>(new VnDeleteCommand(object, mFlag)));
}

VnUndeleteRootDeserializer::VnUndeleteRootDeserializer(VnUndoManager& manager, void* memory, VnRCreator* creator)
    : VnRootDeserializer(manager, VnDeserializeContext::NewestVersion), mMemory(memory), mCreator(creator)
{
}

VnDeserializer* VnUndeleteRootDeserializer::CreateElement(const QString& tag, VnDeserializeContext& context,
                                                          const QXmlStreamAttributes&)
{
    // One object per block: a second top element is refused.
    if (mRebuilt || !mCreator)
        throw VnUserException(QStringLiteral("The stored data of the deleted object holds more than one object."));
    mRebuilt = mCreator->Create(tag, context, mMemory);
    return mRebuilt;
}

VnSerializable* VnUndeleteRootDeserializer::MapAddress(quint64 key)
{
    if (VnSerializable* object = mAddresses.value(key, nullptr))
        return object;
    return VnRootDeserializer::MapAddress(key);
}

void VnUndeleteRootDeserializer::MapIndex(int& index)
{
    MapStoredIndex(mIndices, index);
}

void VnUndeleteRootDeserializer::RegisterIndex(int stored, VnSerializable* object)
{
    RegisterStoredIndex(mIndices, stored, object);
}

void VnUndeleteRootDeserializer::RegisterAddress(const QByteArray& stored, VnSerializable* object)
{
    if (object && object->MapsAddress())
        mAddresses.insert(ReadAddressKey(stored), object);
}
