#pragma once

#include "base/VnException.h"
#include "undo/VnDataStreamHex.h"
#include "vnserializable.h"

#include <QTextStream>
#include <QVector>

#include <new>

// A small stored object tree for the serialisation tests and fuzz targets: "Node" elements
// with the properties "Size" (int), "Label" (text), "Num" (the id; "_ID" is its decimal text) and
// "Ref" (the "_Addr" key of another node), and child nodes. A node owns its children.
class TestNode : public VnSerializable
{
public:
    explicit TestNode(TestNode* parent = nullptr, int id = 0) : parent(parent), id(id)
    {
        if (parent)
            parent->children.append(this);
    }
    ~TestNode() override
    {
        while (!children.isEmpty())
            delete children.last();
        if (parent)
            parent->children.removeOne(this);
    }

    QString Tag() const override { return QStringLiteral("Node"); }
    bool WritesAddress() const override { return true; }
    int Id() const override { return id; }
    void SetId(int value) override { id = value; }
    bool HasChildren() const override { return !children.isEmpty(); }
    bool HasContents() const override { return false; }
    bool HasProperty(const QString& name) const override
    {
        return name == QLatin1String("Size") || name == QLatin1String("Label") || name == QLatin1String("Ref")
            || name == QLatin1String("Num");
    }

    void WriteAttributes(QTextStream& stream) override
    {
        WriteXmlAttribute(QStringLiteral("Size"), VnDataStreamHex::ToHex(qint32(size)), stream);
        if (!label.isEmpty())
            WriteXmlAttribute(QStringLiteral("Label"), VnDataStreamHex::ToHex(label), stream);
        if (ref)
            WriteXmlAttribute(QStringLiteral("Ref"), AddressText(*ref), stream);
        if (id)
            WriteXmlAttribute(QStringLiteral("Num"), VnDataStreamHex::ToHex(qint32(id)), stream);
    }
    void WriteChildren(QTextStream& stream) override
    {
        for (TestNode* child : children)
            child->WriteXml(stream);
    }

    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override
    {
        if (name == QLatin1String("Size")) {
            size = VnDataStreamHex::ReadInt(value);
        } else if (name == QLatin1String("Label")) {
            label = VnDataStreamHex::ReadString(value);
        } else if (name == QLatin1String("Num")) {
            id = VnDataStreamHex::ReadInt(value);
        } else if (name == QLatin1String("Ref")) {
            storedRef = value;
            hasStoredRef = true;
        } else {
            VnSerializable::SetProperty(name, value, context);
        }
    }
    // References resolve when the element closes: to objects of the pass or live ones.
    void EndElement(VnDeserializeContext& context) override
    {
        if (!hasStoredRef)
            return;
        hasStoredRef = false;
        QDataStream stream(storedRef);
        quint64 key = 0;
        if (CurrentAddressForm() == IdKeys) {
            quint32 small = 0;
            stream >> small;
            key = small;
        } else {
            stream >> key;
        }
        ref = stream.status() == QDataStream::Ok ? context.MapAddress(key) : nullptr;
    }
    QString PropertyToString(const QString& name) const override
    {
        if (name == QLatin1String("Size"))
            return VnDataStreamHex::ToHex(qint32(size));
        if (name == QLatin1String("Label"))
            return VnDataStreamHex::ToHex(label);
        if (name == QLatin1String("_ID"))
            return QString::number(id);
        return VnSerializable::PropertyToString(name);
    }

    // A member element with "_ID" is an existing child; without, a new one.
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override
    {
        if (tag != QLatin1String("Node"))
            return VnSerializable::CreateElement(tag, context, attributes);
        if (attributes.hasAttribute(QLatin1String("_ID")))
            return Member(tag, attributes.value(QLatin1String("_ID")).toString());
        return new TestNode(this);
    }
    VnSerializable* Member(const QString& tag, const QString& memberId) override
    {
        for (TestNode* child : children)
            if (tag == QLatin1String("Node") && QString::number(child->id) == memberId)
                return child;
        return VnSerializable::Member(tag, memberId);
    }

    class NodeCreator;
    VnRCreator* Creator() override;

    void OnUndeleted(bool) override
    {
        ++undeletions;
        liveDocumentWhenUndeleted = LiveDocument();
    }

    TestNode* parent;
    int id;
    int size = 0;
    QString label;
    VnSerializable* ref = nullptr;
    QVector<TestNode*> children;
    int undeletions = 0;
    bool liveDocumentWhenUndeleted = true;

private:
    QByteArray storedRef;
    bool hasStoredRef = false;
};

// Makes nodes under one parent, in a deleted node's block when given one.
class TestNode::NodeCreator : public VnRCreator
{
public:
    explicit NodeCreator(TestNode* parent) : mParent(parent) {}
    VnSerializable* Create(const QString& tag, VnDeserializeContext& context, void* memory) override
    {
        if (tag != QLatin1String("Node"))
            return VnRCreator::Create(tag, context, memory);
        return memory ? new (memory) TestNode(mParent) : new TestNode(mParent);
    }

private:
    TestNode* mParent;
};

inline VnRCreator* TestNode::Creator()
{
    return new NodeCreator(parent);
}

// The object's XML as WriteXml writes it.
inline QString XmlOf(VnSerializable& object)
{
    QString text;
    object.ToXml(text);
    return text;
}
