#include "undo/VnXmlContentHandler.h"

#include "base/VnException.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoManagerOwner.h"
#include "vnserializable.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QXmlStreamReader>

VnXmlContentHandler::VnXmlContentHandler(VnRootDeserializer* root) : mContext(&root->Context())
{
    mStack.append(root);
}

void VnXmlContentHandler::Parse(const QString& text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            StartElement(reader.name().toString(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            EndElement();
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                Characters(reader.text().toString());
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        RaiseDamagedXml(reader);
}

void RaiseDamagedXml(const QXmlStreamReader& reader)
{
    throw VnUserException(QCoreApplication::translate("VnXmlContentHandler",
                                                      "The XML data is damaged: %1 (line %2, column %3).")
                              .arg(reader.errorString())
                              .arg(reader.lineNumber())
                              .arg(reader.columnNumber()));
}

bool VnXmlContentHandler::StartElement(const QString& localName, const QXmlStreamAttributes& attributes)
{
    VnDeserializer* parent = mStack.last();
    if (VnUndoManager* manager = mContext->UndoManager())
        for (VnUndoManagerOwner* owner : manager->Owners())
            if (owner)
                owner->WhenElementRead();
    VnDeserializer* child = parent->CreateElement(localName, *mContext, attributes);
    if (!child)
        throw VnSystemException(QStringLiteral("VnXmlContentHandler::startElement(%1) - No element").arg(localName));
    VnSerializable* object = child->IsTransient() ? nullptr : dynamic_cast<VnSerializable*>(child);
    if (object)
        mContext->ObjectCreated(object);
    // Pushed before the attributes: a refusal leaves it on the stack to be finished.
    mStack.append(child);
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QString name = attribute.name().toString();
        if (name == QLatin1String("_ID"))
            continue;
        QByteArray bytes;
        HexTextToBytes(attribute.value().toString(), bytes);
        if (name == QLatin1String("_Addr")) {
            if (object)
                mContext->RegisterAddress(bytes, object);
            continue;
        }
        child->SetProperty(name, bytes, *mContext);
    }
    return true;
}

bool VnXmlContentHandler::EndElement()
{
    if (mStack.size() < 2)
        return true;
    VnDeserializer* element = mStack.takeLast();
    VnSerializable* object = element->IsTransient() ? nullptr : dynamic_cast<VnSerializable*>(element);
    element->EndElement(*mContext);
    if (object)
        mContext->ObjectFinished(object);
    return true;
}

bool VnXmlContentHandler::Characters(const QString& text)
{
    mStack.last()->Contents(text);
    return true;
}

void ParseXmlText(VnRootDeserializer* root, const QString& text)
{
    VnXmlContentHandler handler(root);
    handler.Parse(text);
}

QString ObjectKeyText(const VnSerializable* object)
{
    return QString::number(VnSerializable::AddressKey(*object), 16);
}

bool ReadAddressAttribute(const QString& name, const QXmlStreamAttributes& attributes, quint64& key, QString* text)
{
    const QString value = attributes.value(name).toString();
    if (value.isEmpty())
        return false;
    QByteArray bytes;
    HexTextToBytes(value, bytes);
    QDataStream stream(bytes);
    key = VnDeserializeContext::ReadAddressKey(stream);
    if (text)
        stream >> *text;
    if (stream.status() != QDataStream::Ok)
        throw VnUserException(QStringLiteral("The stored object address is incomplete."));
    return true;
}
