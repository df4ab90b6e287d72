#pragma once

#include "undo/VnCommand.h"
#include "vnserializable.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

class VnNamedObject;

// Pastes pieces of XML, each into its target object: reads them through one copy root, records
// a delete command for every new object (the undo of the paste), translates stored addresses
// and indices to the new objects and gives back the new top-level objects per piece. The
// structures belong to the caller and must outlive the execution.
class VnCopyCommand : public VnCommand
{
public:
    using Pieces = QVector<QPair<VnSerializable*, QString>>;
    using Results = QVector<QPair<VnSerializable*, QVector<VnSerializable*>>>;
    using KnownAddresses = QVector<QPair<quint64, VnSerializable*>>;

    VnCopyCommand(const Pieces* pieces, Results* results, const KnownAddresses* known, VnNamedObject* current);

    void Do(VnUndoManager& manager) override;

    // The named object a paste acts on while it reads; null outside a paste.
    static VnNamedObject* CurrentNamedObject() { return sCurrentNamedObject; }

private:
    const Pieces* mPieces;
    Results* mResults;
    const KnownAddresses* mKnown;
    VnNamedObject* mCurrent;

    static inline VnNamedObject* sCurrentNamedObject = nullptr;
};

// The root of a paste pass: the outermost element of each piece stands for the piece's
// target; new objects below the targets get their delete commands, and the direct children
// of a target are the piece's results.
class VnCopyRootDeserializer : public VnRootDeserializer
{
public:
    VnCopyRootDeserializer(const QVector<VnSerializable*>* targets, VnCopyCommand::Results* results,
                           VnUndoManager& manager, const VnCopyCommand::KnownAddresses* known);

    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    int MapGalleryIndex(int index) override;
    void RegisterGalleryIndex(int stored, int actual) override;
    VnSerializable* MapAddress(quint64 key) override;
    void RegisterAddress(const QByteArray& stored, VnSerializable* object) override;
    void MapIndex(int& index) override;
    void RegisterIndex(int stored, VnSerializable* object) override;
    void ObjectCreated(VnSerializable* object) override;
    void ObjectFinished(VnSerializable* object) override;

private:
    bool IsTarget(const VnSerializable* object) const;

    // Objects made before the paste began are never recorded for deletion, even when a
    // reader hands one out for an element; each new object is recorded once.
    quint64 mCreationMark;
    QSet<const VnSerializable*> mRecorded;
    QHash<int, int> mGalleryIndices;
    QHash<quint64, VnSerializable*> mAddresses;
    QVector<int> mIndices;
    int mDepth = 0;
    const QVector<VnSerializable*>* mTargets;
    VnCopyCommand::Results* mResults;
};
