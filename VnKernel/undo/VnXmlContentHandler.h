#pragma once

#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>

class QXmlStreamReader;
class VnDeserializeContext;
class VnDeserializer;
class VnRootDeserializer;
class VnSerializable;

// Drives a reading pass over stored XML: keeps the stack of deserializers (the root at the
// bottom), creates each element through its parent's CreateElement, feeds attributes to
// SetProperty as the bytes of their hex texts, and reports objects and stored addresses to the
// root's context. Refusals come from the deserializers; malformed XML raises VnUserException,
// so that a transaction reading undo or clipboard data fails and is reverted.
class VnXmlContentHandler
{
public:
    explicit VnXmlContentHandler(VnRootDeserializer* root);
    VnXmlContentHandler(const VnXmlContentHandler&) = delete;
    VnXmlContentHandler& operator=(const VnXmlContentHandler&) = delete;

    // Reads one whole XML text; may be called for several texts in turn.
    void Parse(const QString& text);

    bool StartElement(const QString& localName, const QXmlStreamAttributes& attributes);
    bool EndElement();
    // Character data goes to the top deserializer's Contents; white space between elements
    // does not (no writer puts text there, but indented XML has it).
    bool Characters(const QString& text);
    QString ErrorString() const { return QString(); }

private:
    QVector<VnDeserializer*> mStack;
    VnDeserializeContext* mContext;
};

// Raises the VnUserException for a reader that found damaged XML, with its line and column.
[[noreturn]] void RaiseDamagedXml(const QXmlStreamReader& reader);
// Reads a whole XML text into a root deserializer.
void ParseXmlText(VnRootDeserializer* root, const QString& text);
// The object's key in base 16: its address, or in the id form its Id | 0x40000000.
QString ObjectKeyText(const VnSerializable* object);
// False when the attribute is empty. Else reads the key with the current address reader and,
// when text is given, a QString after it. Incomplete bytes raise VnUserException.
bool ReadAddressAttribute(const QString& name, const QXmlStreamAttributes& attributes, quint64& key, QString* text);
