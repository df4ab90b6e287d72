#include "undo/VnSetPropertyCommand.h"

#include "base/VnException.h"
#include "undo/VnUndoManager.h"
#include "undo/VnXmlContentHandler.h"

#include <QMutexLocker>
#include <QXmlStreamReader>

#include <utility>

namespace {

const QString kSetPropTag = QStringLiteral("_SetProp");

}  // namespace

VnSetPropertyCommand::VnSetPropertyCommand(bool modelProperty, VnSerializable* target, const QString& xml)
    : mModelProperty(modelProperty), mTarget(target), mXml(xml)
{
}

VnParentUndoUnit* VnSetPropertyCommand::CreateOpposite()
{
    throw VnSystemException(500, "include/VnUndo",
                            VnSystemException::ClassMethodText(*this, "VnSetPropertyCommand::Create",
                                                               QStringLiteral("Not implemented.")));
}

int VnSetPropertyCommand::SetPropertyDefaultsFlag(int flag)
{
    return std::exchange(sPropertyDefaultsFlag, flag);
}

QString VnSetPropertyCommand::InverseXml(VnSerializable* target, const QString& xml)
{
    QVector<VnSerializable*> stack{target};
    QString inverse = QLatin1Char('<') + kSetPropTag;
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = reader.attributes();
            // The root stands for the target; every element below it for a member.
            if (depth++ > 0) {
                VnSerializable* member =
                    stack.last()->Member(reader.name().toString(), attributes.value(QLatin1String("_ID")).toString());
                if (!member)
                    throw VnSystemException(QStringLiteral("VnSetPropertyCommand: No member %1")
                                                .arg(reader.name().toString()));
                stack.append(member);
                if (!inverse.endsWith(QLatin1Char('>')))
                    inverse += QLatin1Char('>');
                inverse += QLatin1Char('<') + member->Tag();
            }
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QString name = attribute.name().toString();
                inverse += QLatin1Char(' ') + name + QLatin1String("=\"") + stack.last()->PropertyToString(name)
                    + QLatin1Char('"');
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (inverse.endsWith(QLatin1Char('>')))
                inverse += QLatin1String("</") + (stack.size() == 1 ? kSetPropTag : stack.last()->Tag())
                    + QLatin1Char('>');
            else
                inverse += QLatin1String("/>");
            if (stack.size() > 1)
                stack.removeLast();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        RaiseDamagedXml(reader);
    return inverse;
}

void VnSetPropertyCommand::Do(VnUndoManager& manager)
{
    // Held for the whole run: units from worker threads wait.
    QMutexLocker lock(&manager.Mutex());
    struct Restore {
        int previous;
        ~Restore() { sPropertyDefaultsFlag = previous; }
    } restore{SetPropertyDefaultsFlag(1)};

    VnPtr<VnSetPropertyCommand> inverse(new VnSetPropertyCommand(mModelProperty, mTarget, InverseXml(mTarget, mXml)));
    manager.Open(inverse.get());
    try {
        for (int i = 0; i < ChildCount(); ++i)
            VnPtr<VnUndoUnit>(Child(i))->Do(manager);
        VnSetPropertyRootDeserializer root(manager, mTarget);
        ParseXmlText(&root, mXml);
    } catch (...) {
        manager.Close(inverse.get(), true);
        throw;
    }
    manager.Close(inverse.get(), true);
}

VnSetPropertyRootDeserializer::VnSetPropertyRootDeserializer(VnUndoManager& manager, VnSerializable* target)
    : VnRootDeserializer(manager, VnDeserializeContext::NewestVersion), mTarget(target)
{
}

VnDeserializer* VnSetPropertyRootDeserializer::CreateElement(const QString& tag, VnDeserializeContext& context,
                                                            const QXmlStreamAttributes& attributes)
{
    if (tag == kSetPropTag)
        return mTarget;
    return VnRootDeserializer::CreateElement(tag, context, attributes);
}

QDomDocument NewSetPropDocument()
{
    QDomDocument document;
    document.appendChild(document.createElement(kSetPropTag));
    return document;
}

void ResetSetPropDocument(QDomDocument& document)
{
    document = NewSetPropDocument();
}

void SetDomPathAttribute(QDomDocument& document, const QString& path, const QString& value)
{
    const QStringList parts = path.split(QLatin1Char('.'));
    QDomElement current = document.firstChildElement();
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QStringList pieces = parts.at(i).split(QLatin1Char('#'));
        const QString& tag = pieces.first();
        const QString id = pieces.size() == 2 ? pieces.at(1) : QString();
        QDomElement found;
        for (QDomElement child = current.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == tag && (id.isEmpty() || child.attribute(QStringLiteral("_ID")) == id)) {
                found = child;
                break;
            }
        }
        if (found.isNull()) {
            found = document.createElement(tag);
            if (!id.isEmpty())
                found.setAttribute(QStringLiteral("_ID"), id);
            current.appendChild(found);
        }
        current = found;
    }
    current.setAttribute(parts.last(), value);
}
