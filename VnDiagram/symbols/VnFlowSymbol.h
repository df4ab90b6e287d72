#pragma once

#include "undo/VnCommand.h"
#include "vnserializable.h"

#include <QBitArray>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <memory>

class VnGuiElement;
class VnNamedObject;
class VnVariableDefinition;

// The pipe of a drawn flow: a main fork from tail to head and sub-forks branching off it, each
// a list of points that may end at a connector on another element.
class VnFlowSymbol : public VnSerializable
{
public:
    class Fork;
    class MainFork;
    class SubFork;
    class VectorDeserializer;
    class RFlowSymbolCreator;
    class InsertSubForkCommand;
    class RemoveSubForkCommand;
    using SubForkList = QList<SubFork*>;

    // Where a fork's end is attached. References read from stored data stay keys until the
    // connector is resolved; they never become pointers unresolved.
    struct Connector {
        QPointF point;
        VnSerializable* first = nullptr;
        VnGuiElement* element = nullptr;
        quint64 storedFirst = 0;
        quint64 storedElement = 0;
    };

    explicit VnFlowSymbol(VnGuiElement* owner);
    ~VnFlowSymbol() override;

    VnGuiElement* Owner() const { return mOwner; }
    int LevelSetting() const { return mLevelSetting; }
    const QRectF& Rect() const { return mRect; }
    MainFork& Main() { return *mMain; }
    SubForkList& HeadForks() { return mHeadForks; }
    SubForkList& TailForks() { return mTailForks; }

    // Called when the owning symbol's reading is complete.
    void ResolveForks(VnDeserializeContext& context);
    void AttachForks();

    QString Tag() const override;
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    VnSerializable* Member(const QString& tag, const QString& id) override;
    VnRCreator* Creator() override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    QString PropertyToString(const QString& name) const override;
    void WriteAttributes(QTextStream& stream) override;
    void WriteChildren(QTextStream& stream) override;
    bool HasChildren() const override;
    bool HasContents() const override;

private:
    VnGuiElement* mOwner;
    qint32 mLevelSetting = 2;
    QRectF mRect;
    std::unique_ptr<MainFork> mMain;
    SubForkList mHeadForks;
    SubForkList mTailForks;
};

class VnFlowSymbol::Fork : public VnSerializable
{
public:
    class RForkCreator;
    class InsertPointCommand;
    class RemovePointCommand;
    class AlterConnectorCommand;
    class MoveFlowTipCommand;

    // Shape type whose points run user point, control, control, user point ...
    static constexpr int CurvedShape = 1;

    Fork();
    ~Fork() override;

    bool tipLock = false;
    qint32 forkClass = 0;
    qint32 orientation = 0;
    qint32 shapeType = 0;
    QPolygonF points;
    QBitArray automatic;
    std::unique_ptr<Connector> connector;

    // The point with its automatic flag; an index beyond the end is ignored.
    virtual void InsertPoint(int index, const QPointF& point, bool automaticFlag);
    virtual void RemovePoint(int index);
    // Places the control points of a curved fork at the thirds between its user points.
    void RecomputeCurve();
    virtual MainFork* AsMain() { return nullptr; }
    // Raises VnSystemException "Not a main fork." for a sub-fork.
    MainFork& CastToMain();

    // False when the connector's references do not resolve; it is then dropped.
    virtual bool ResolveConnectors(VnDeserializeContext& context);
    virtual void AttachConnectors();

    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    VnSerializable* Member(const QString& tag, const QString& id) override;
    VnRCreator* Creator() override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    QString PropertyToString(const QString& name) const override;
    void WriteAttributes(QTextStream& stream) override;
    void EndElement(VnDeserializeContext& context) override;
    bool HasChildren() const override;
    bool HasContents() const override;

protected:
    static QString ConnectorText(const Connector* connector);
    static void ReadConnector(const QByteArray& value, std::unique_ptr<Connector>& connector);
    static bool ResolveConnector(VnDeserializeContext& context, std::unique_ptr<Connector>& connector);
    // Attaches directly, or while pasting through an undoable command.
    void AttachConnector(bool tail);
};

class VnFlowSymbol::MainFork : public Fork
{
public:
    bool tailTipLock = false;
    qint32 centreIndex = 0;
    bool centreLock = false;
    std::unique_ptr<Connector> tailConnector;

    void InsertPoint(int index, const QPointF& point, bool automaticFlag) override;
    void RemovePoint(int index) override;
    MainFork* AsMain() override { return this; }
    bool ResolveConnectors(VnDeserializeContext& context) override;
    void AttachConnectors() override;

    QString Tag() const override;
    bool WritesAddress() const override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    QString PropertyToString(const QString& name) const override;
    void WriteAttributes(QTextStream& stream) override;
};

class VnFlowSymbol::SubFork : public Fork
{
public:
    double shareOfMain = 0.66;
    bool lockToCentre = true;

    QString Tag() const override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    QString PropertyToString(const QString& name) const override;
    void WriteAttributes(QTextStream& stream) override;
};

// Fills a sub-fork list from the elements of "HeadForks" or "TailForks", of any tag.
class VnFlowSymbol::VectorDeserializer : public VnCollectionDeserializer
{
public:
    VectorDeserializer(SubForkList& list, VnUndoManager* pasteManager) : mList(list), mPasteManager(pasteManager) {}
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    void Commit() override {}

private:
    SubForkList& mList;
    VnUndoManager* mPasteManager;
};

class VnFlowSymbol::RFlowSymbolCreator : public VnRCreator
{
public:
    explicit RFlowSymbolCreator(VnGuiElement* owner) : mOwner(owner) {}
    VnSerializable* Create(const QString& tag, VnDeserializeContext& context, void* memory) override;

private:
    VnGuiElement* mOwner;
};

class VnFlowSymbol::Fork::RForkCreator : public VnRCreator
{
public:
    VnSerializable* Create(const QString& tag, VnDeserializeContext& context, void* memory) override;
};

// Places a sub-fork in a list; the object is neither created nor destroyed.
class VnFlowSymbol::InsertSubForkCommand : public VnCommand
{
public:
    InsertSubForkCommand(int index, SubFork* fork, SubForkList& list) : mIndex(index), mFork(fork), mList(list) {}
    void Do(VnUndoManager& manager) override;

private:
    int mIndex;
    SubFork* mFork;
    SubForkList& mList;
};

class VnFlowSymbol::RemoveSubForkCommand : public VnCommand
{
public:
    RemoveSubForkCommand(int index, SubForkList& list) : mIndex(index), mList(list) {}
    void Do(VnUndoManager& manager) override;

private:
    int mIndex;
    SubForkList& mList;
};

class VnFlowSymbol::Fork::InsertPointCommand : public VnCommand
{
public:
    // On a curved fork the two control points follow the point, or precede it with
    // controlsBefore (putting back the last point of a chain).
    InsertPointCommand(Fork* fork, const QPointF& point, int index, bool controlsBefore = false)
        : mFork(fork), mPoint(point), mIndex(index), mControlsBefore(controlsBefore)
    {
    }
    void Do(VnUndoManager& manager) override;

private:
    Fork* mFork;
    QPointF mPoint;
    int mIndex;
    bool mControlsBefore;
};

class VnFlowSymbol::Fork::RemovePointCommand : public VnCommand
{
public:
    RemovePointCommand(Fork* fork, int index) : mFork(fork), mIndex(index) {}
    void Do(VnUndoManager& manager) override;

private:
    Fork* mFork;
    int mIndex;
};

class VnFlowSymbol::Fork::AlterConnectorCommand : public VnCommand
{
public:
    AlterConnectorCommand(Fork* fork, bool tail, bool attach) : mFork(fork), mTail(tail), mAttach(attach) {}
    void Do(VnUndoManager& manager) override;

private:
    Fork* mFork;
    bool mTail;
    bool mAttach;
};

// Moves a flow's end from one stock to another; the flow definitions record the undo.
class VnFlowSymbol::Fork::MoveFlowTipCommand : public VnCommand
{
public:
    MoveFlowTipCommand(VnVariableDefinition* oldStock, VnVariableDefinition* newStock, VnNamedObject* flow, bool inflow)
        : mOldStock(oldStock), mNewStock(newStock), mFlow(flow), mInflow(inflow)
    {
    }
    void Do(VnUndoManager& manager) override;

private:
    VnVariableDefinition* mOldStock;
    VnVariableDefinition* mNewStock;
    VnNamedObject* mFlow;
    bool mInflow;
};
