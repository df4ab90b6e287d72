#pragma once

#include "objects/VnNamedObjectSink.h"
#include "vnserializable.h"

#include <QSize>

#include <memory>

class VnBook;
class VnNamedObject;
class VnRootGui;

// A diagram of a book: the drawing of one named diagram of the model, with its view settings
// and its element tree under the root element. Stored as "VnDiagram" below "VnBook".
class VnDiagram : public VnSerializable
{
public:
    class RDiagramCreator;

    // beingRead: the diagram is made for stored data.
    VnDiagram(VnBook* book, bool beingRead);
    ~VnDiagram() override;

    virtual bool IsSpreadsheet() const;
    virtual VnBook* Book() const { return mBook; }
    void SetBook(VnBook* book) { mBook = book; }
    VnNamedObject* NamedDiagram() const { return mNamedDiagram; }
    // Binds the diagram to the model object it draws (the diagram watches it).
    virtual void SetNamedDiagram(VnNamedObject* namedDiagram);
    VnRootGui* RootElement() const { return mRoot.get(); }

    double Zoom() const { return mZoom; }
    void SetZoom(double zoom) { mZoom = zoom; }
    bool IsBeingRead() const { return mBeingRead; }
    bool ElementRead() const { return mElementRead; }
    bool IsLoaded() const { return mLoaded; }
    // The root element completes its items, and with layout also updates its layout.
    void FinishLoad(bool layout);

    // Marker and link display flags, in the order of their attributes.
    enum Flag : int {
        DelayMarkers,
        IndexMarkers,
        InitialMarkers,
        MetaMarkers,
        ChildMarkers,
        ShowLinks,
        ShowDelayLinks,
        ShowIndexLinks,
        ShowInitialLinks,
        ShowMetaLinks,
        DisplayPolarity,
        ShowChildLinks,
        ExcludeFromPrinting,
        ShowClusters,
        FlagCount
    };
    bool FlagValue(Flag flag) const { return mFlags[flag]; }
    void SetFlag(Flag flag, bool on) { mFlags[flag] = on; }
    int DefaultSymbolStyle() const { return mDefaultSymbolStyle; }
    void SetDefaultSymbolStyle(int style) { mDefaultSymbolStyle = style; }
    QSize TileSize() const { return mTileSize; }
    void SetTileSize(const QSize& size) { mTileSize = size; }
    double PrintScale() const { return mPrintScale; }
    void SetPrintScale(double scale) { mPrintScale = scale; }
    int LowestLinkWidth() const { return mLowestLinkWidth; }
    void SetLowestLinkWidth(int width) { mLowestLinkWidth = width; }
    int ViewPathSetting() const { return mViewPathSetting; }
    void SetViewPathSetting(int setting) { mViewPathSetting = setting; }

    int Id() const override { return mId; }
    void SetId(int id) override { mId = id; }
    QString Tag() const override;
    bool WritesAddress() const override;
    bool HasChildren() const override;
    bool HasContents() const override;
    bool HasProperty(const QString& name) const override;
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    void EndElement(VnDeserializeContext& context) override;
    void WriteAttributes(QTextStream& stream) override;
    void WriteChildren(QTextStream& stream) override;
    VnSerializable* Member(const QString& tag, const QString& id) override;
    VnRCreator* Creator() override;
    bool CompletePaste(VnDeserializeContext& context) override;

private:
    class NamedDiagramSink : public VnNamedObjectSink
    {
    public:
        NamedDiagramSink(VnNamedObject* object, VnDiagram* diagram) : VnNamedObjectSink(object), mDiagram(diagram) {}
        void ObjectDestroyed() override;

    private:
        VnDiagram* mDiagram;
    };

    VnBook* mBook;
    VnNamedObject* mNamedDiagram = nullptr;
    std::unique_ptr<NamedDiagramSink> mSink;
    std::unique_ptr<VnRootGui> mRoot;
    int mId = 0;
    int mDefaultSymbolStyle = 1;
    double mZoom = 1.0;
    bool mFlags[FlagCount];
    QSize mTileSize{0, 0};
    double mPrintScale = 0.0;
    int mLowestLinkWidth = 0;
    int mViewPathSetting = 0;
    bool mBeingRead;
    bool mElementRead = false;
    bool mLoaded = false;
    bool mPathMarked = false;
};

class VnDiagram::RDiagramCreator : public VnRCreator
{
public:
    explicit RDiagramCreator(VnBook* book) : mBook(book) {}
    // "VnDiagram" or "VnSpreadsheetDiagram", marked as being read.
    VnSerializable* Create(const QString& tag, VnDeserializeContext& context, void* memory) override;

private:
    VnBook* mBook;
};
