#pragma once

#include "base/VnPtr.h"
#include "undo/VnCommand.h"
#include "vnserializable.h"

#include <QHash>
#include <QString>
#include <QVector>

// Rebuilds a deleted object from its XML in its old memory block and records the delete
// command that ends it again. The block is released with the command when it was never
// given back to an object.
class VnUndeleteCommand : public VnCommand
{
public:
    VnUndeleteCommand(VnRCreator* creator, const QString& xml, const QString& tag, bool flag);
    ~VnUndeleteCommand() override;

    void Do(VnUndoManager& manager) override;
    const QString& Xml() const { return mXml; }

private:
    friend class VnDeleteCommand;

    void TakeBlock(void* block) { mMemory = block; }

    void* mMemory = nullptr;
    VnPtr<VnRCreator> mCreator;
    QString mXml;
    QString mTag;
    bool mFlag;
};

// The root of an undelete pass: its one element is built by the creator in the old block;
// stored addresses and indices of the pass map to the rebuilt objects.
class VnUndeleteRootDeserializer : public VnRootDeserializer
{
public:
    VnUndeleteRootDeserializer(VnUndoManager& manager, void* memory, VnRCreator* creator);

    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    VnSerializable* MapAddress(quint64 key) override;
    void MapIndex(int& index) override;
    void RegisterIndex(int stored, VnSerializable* object) override;
    void RegisterAddress(const QByteArray& stored, VnSerializable* object) override;

    // The object built in the block; null until the element was read.
    VnSerializable* Rebuilt() const { return mRebuilt; }

private:
    void* mMemory;
    VnPtr<VnRCreator> mCreator;
    VnSerializable* mRebuilt = nullptr;
    QHash<quint64, VnSerializable*> mAddresses;
    QVector<int> mIndices;
};
