#include "storage/VnXmlInputStorage.h"

#include "base/VnException.h"
#include "storage/VnTagTable.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

QString XmlStorageText(const char* text)
{
    return QCoreApplication::translate("VnXmlInputStorage", text);
}

}  // namespace

VnXmlInputStorage::VnXmlInputStorage(VnTagTable& tags, QXmlStreamReader& reader, VnObjectIdTable& objects,
                                     VnDeserializeContext* context, void* loader, QStringList& warnings,
                                     int readVersion)
    : VnInputStorage(tags, objects, context, loader, warnings, readVersion)
    , mReader(&reader)
{
    ReadToken();
}

VnXmlInputStorage::VnXmlInputStorage(VnInputStorage& parent, QXmlStreamReader& reader)
    : VnInputStorage(parent)
    , mReader(&reader)
{
    SetFlag(parent.Flag());
    ReadToken();
}

void VnXmlInputStorage::RaiseReaderError() const
{
    const char* text = nullptr;
    switch (mReader->error()) {
    case QXmlStreamReader::UnexpectedElementError:
        text = QT_TRANSLATE_NOOP("VnXmlInputStorage", "Misplaced XML element: %1\nLine: %2. Column: %3");
        break;
    case QXmlStreamReader::CustomError:
        text = QT_TRANSLATE_NOOP("VnXmlInputStorage", "Error in XML: %1\nLine: %2. Column: %3");
        break;
    case QXmlStreamReader::NotWellFormedError:
        text = QT_TRANSLATE_NOOP("VnXmlInputStorage", "Not wellformed XML: %1\nLine: %2. Column: %3");
        break;
    case QXmlStreamReader::PrematureEndOfDocumentError:
        text = QT_TRANSLATE_NOOP("VnXmlInputStorage", "Premature end of XML: %1\nLine: %2. Column: %3");
        break;
    case QXmlStreamReader::NoError:
        break;
    }
    if (!text)
        Vn::Kernel::RaiseInvalidCase(__LINE__, __FILE__, "VnXmlInputStorage::ReadToken");
    throw VnUserException(XmlStorageText(text)
                              .arg(mReader->errorString())
                              .arg(mReader->lineNumber())
                              .arg(mReader->columnNumber()));
}

bool VnXmlInputStorage::Latin1Name(const QStringRef& name)
{
    mName.resize(name.size());
    char* out = mName.data();
    for (const QChar c : name) {
        if (c.unicode() > 0xFF)
            return false;
        *out++ = char(c.unicode());
    }
    return true;
}

void VnXmlInputStorage::RecordAttributes()
{
    const uint16_t element = CurrentElementId();
    for (const QXmlStreamAttribute& attribute : mReader->attributes()) {
        const QStringRef name = attribute.qualifiedName();
        const uint16_t id = Latin1Name(name) ? Tags().NameId(QLatin1String(mName), element) : VnTagTable::NoId;
        if (id == VnTagTable::NoId)
            UnexpectedAttribute(element, name.toString());
        else
            AddAttribute(id, attribute.value().toUtf8(), ValueNode::RawText);
    }
}

VnInputStorage::Token VnXmlInputStorage::ReadToken()
{
    for (;;) {
        if (mReader->hasError())
            RaiseReaderError();
        const QXmlStreamReader::TokenType type = mReader->readNext();
        if (mReader->hasError())
            RaiseReaderError();
        switch (type) {
        case QXmlStreamReader::StartDocument:
            SetCurrentToken(BeginDocument);
            return BeginDocument;
        case QXmlStreamReader::EndDocument:
            SetCurrentToken(EndDocument);
            return EndDocument;
        case QXmlStreamReader::StartElement: {
            const QStringRef name = mReader->qualifiedName();
            const uint16_t id = Latin1Name(name) ? Tags().ElementId(QLatin1String(mName)) : VnTagTable::NoId;
            // Unknown elements are skipped here, without recursion, whatever their depth.
            if (id == VnTagTable::NoId) {
                AddWarning(XmlStorageText("Unexpected element %1").arg(name));
                ++mSkipDepth;
                continue;
            }
            if (mSkipDepth > 0) {
                ++mSkipDepth;
                continue;
            }
            PushElement(id);
            RecordAttributes();
            SetCurrentToken(BeginElement);
            return BeginElement;
        }
        case QXmlStreamReader::EndElement:
            if (mSkipDepth > 0) {
                --mSkipDepth;
                continue;
            }
            PopElement();
            SetCurrentToken(EndElement);
            return EndElement;
        case QXmlStreamReader::Characters:
            if (mSkipDepth > 0 || !CurrentElement())
                continue;
            CurrentElement()->SetData(mReader->text().toUtf8(), ElementNode::TextData);
            SetCurrentToken(Data);
            return Data;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
            continue;
        case QXmlStreamReader::EntityReference:
            throw VnUserException(XmlStorageText("Invalid XML entity name: %1\nLine: %2. Column: %3")
                                      .arg(mReader->name())
                                      .arg(mReader->lineNumber())
                                      .arg(mReader->columnNumber()));
        case QXmlStreamReader::Invalid:
            throw VnUserException(XmlStorageText("Not wellformed XML: %1\nLine: %2. Column: %3")
                                      .arg(mReader->errorString())
                                      .arg(mReader->lineNumber())
                                      .arg(mReader->columnNumber()));
        case QXmlStreamReader::NoToken:
            break;
        }
        Vn::Kernel::RaiseInvalidCase(__LINE__, __FILE__, "VnXmlInputStorage::ReadToken");
    }
}
