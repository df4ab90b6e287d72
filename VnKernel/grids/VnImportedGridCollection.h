#pragma once

#include "objects/VnNamedObjectSink.h"
#include "undo/VnCommand.h"
#include "vnserializable.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class VnGridModel;
class VnInputStorage;
class VnModel;
class VnOutputStorage;

// The grids imported into a document, each with the file it came from, the file's modification
// time at the import and whether it reloads by itself. The collection owns its grids, stores
// them as the element "VnImportedGridCollection" (one "ImpGrid" per grid, holding the grid's own
// element) and watches the model objects that the grids feed.
class VnImportedGridCollection : public VnSerializable
{
public:
    struct Entry
    {
        // Relative to the folder of the document's file when that is absolute.
        QString path;
        // Invalid when not known.
        QDateTime lastModified;
        bool autoReload = true;
    };

    // What the collection needs of the document that owns it.
    class Owner
    {
    public:
        virtual VnModel* Model() const = 0;
        // The document's file; empty while it has none.
        virtual QString FilePath() const = 0;
        // The document file being read; empty outside a reading pass.
        virtual QString ReadingFilePath() const = 0;
        // One step of the document's progress display.
        virtual void ProgressStep() = 0;

    protected:
        ~Owner() = default;
    };

    class GridContentSink;
    class InsertCommand;
    class RemoveCommand;

    explicit VnImportedGridCollection(Owner* owner);
    ~VnImportedGridCollection() override;

    // Adds the grid in the model's current transaction; undoing it removes and destroys the
    // grid. The collection owns the grid from now on.
    void Insert(VnGridModel* grid, const Entry& entry);
    // Ordered by grid, the order in which they are stored.
    const QMap<VnGridModel*, Entry>& Grids() const { return mGrids; }
    // The watchers of the model objects that the grids feed: one per object.
    const std::vector<std::unique_ptr<GridContentSink>>& Sinks() const { return mSinks; }

    // The view part's element: one grid element per grid, ordered by path, a progress step after
    // each.
    void Store(VnOutputStorage& storage) const;
    // Reads the content of the element at which the storage stands, up to its end, inserting
    // each grid with its record; strangers become warnings.
    void Load(VnInputStorage& storage);

    // Ids of the view part's vocabulary.
    static constexpr uint16_t ModelsElementId = 6162;  // gm:Models
    static constexpr uint16_t ModelElementId = 6163;   // gm:Model
    static constexpr uint16_t AutoReloadId = 100;
    static constexpr uint16_t UrlId = 101;
    static constexpr uint16_t LastModifiedId = 102;

    QString Tag() const override;
    bool HasChildren() const override;
    bool HasContents() const override;
    void WriteChildren(QTextStream& stream) override;
    bool HasProperty(const QString& name) const override;
    // "AutoRe" and "LastMod" of an "ImpGrid" element come here too; they are taken from the
    // attribute list in CreateElement.
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    // "ImpGrid" fills the record of the grid read next and answers the collection itself; a grid
    // element makes a grid of that kind and inserts it with that record.
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    // At the end of an "ImpGrid" and of the collection: resets the record and watches the
    // model objects of every grid.
    void EndElement(VnDeserializeContext& context) override;

private:
    void WatchTargets(const VnGridModel* grid);
    void LoadImportedGrid(VnInputStorage& storage);

    Owner* mOwner;
    QMap<VnGridModel*, Entry> mGrids;
    std::vector<std::unique_ptr<GridContentSink>> mSinks;
    // The record of the grid being read.
    Entry mPending;
};

// Watches one model object that a grid of the collection feeds.
class VnImportedGridCollection::GridContentSink : public VnNamedObjectSink
{
public:
    GridContentSink(VnNamedObject* object, VnImportedGridCollection* collection);
    ~GridContentSink() override;

    void ObjectDestroyed() override;

private:
    VnImportedGridCollection* mCollection;
};

// Enters a grid with its record; its inverse is a RemoveCommand.
class VnImportedGridCollection::InsertCommand : public VnCommand
{
public:
    InsertCommand(VnImportedGridCollection* collection, VnGridModel* grid, const Entry& entry);
    ~InsertCommand() override;
    void Do(VnUndoManager& manager) override;

private:
    VnImportedGridCollection* mCollection;
    VnGridModel* mGrid;
    Entry mEntry;
};

// Takes a grid's record out of the collection (the grid itself stays); its inverse is an
// InsertCommand with that record.
class VnImportedGridCollection::RemoveCommand : public VnCommand
{
public:
    RemoveCommand(VnImportedGridCollection* collection, VnGridModel* grid);
    ~RemoveCommand() override;
    void Do(VnUndoManager& manager) override;

private:
    VnImportedGridCollection* mCollection;
    VnGridModel* mGrid;
};
