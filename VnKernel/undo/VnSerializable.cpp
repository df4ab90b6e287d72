#include "vnserializable.h"

#include "base/VnException.h"
#include "undo/VnDataStreamHex.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>
#include <QUrl>

#include <typeinfo>

std::atomic<VnSerializable*> VnSerializable::sCurrentContext{nullptr};

namespace {

const char* const kSerializableWriteSourceFile = "VnDiagram/vnserializable";

int gCurrentWriteVersion = VnDeserializeContext::NewestVersion;
VnSerializable::AddressForm gAddressForm = VnSerializable::AddressKeys;

// Every live serializable object by its address key: stored addresses resolve only to these.
struct LiveEntry {
    VnSerializable* object = nullptr;
    quint64 serial = 0;
};

struct LiveRegistry {
    QMutex mutex;
    QHash<quint64, LiveEntry> objects;
    quint64 lastSerial = 0;
};

LiveRegistry& Registry()
{
    static LiveRegistry registry;
    return registry;
}

quint64 AddressOf(const VnSerializable* object)
{
    return quint64(reinterpret_cast<quintptr>(object));
}

QString SerializableClassName(const VnSerializable& object)
{
    return Vn::Kernel::DemangledTypeName(typeid(object));
}

}  // namespace

VnSerializable::VnSerializable()
{
    LiveRegistry& registry = Registry();
    QMutexLocker lock(&registry.mutex);
    registry.objects.insert(AddressOf(this), LiveEntry{this, ++registry.lastSerial});
}

VnSerializable::~VnSerializable()
{
    {
        LiveRegistry& registry = Registry();
        QMutexLocker lock(&registry.mutex);
        registry.objects.remove(AddressOf(this));
    }
    // A context that goes while it is current must not be read afterwards.
    VnSerializable* self = this;
    sCurrentContext.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

VnSerializable* VnSerializable::LiveObject(quint64 key)
{
    LiveRegistry& registry = Registry();
    QMutexLocker lock(&registry.mutex);
    return registry.objects.value(key).object;
}

quint64 VnSerializable::CreationMark()
{
    LiveRegistry& registry = Registry();
    QMutexLocker lock(&registry.mutex);
    return registry.lastSerial;
}

bool VnSerializable::IsCreatedAfter(const VnSerializable* object, quint64 mark)
{
    LiveRegistry& registry = Registry();
    QMutexLocker lock(&registry.mutex);
    const LiveEntry entry = registry.objects.value(AddressOf(object));
    return entry.object == object && entry.serial > mark;
}

bool VnSerializable::IsTransient() const
{
    return false;
}

int VnSerializable::Id() const
{
    return 0;
}

void VnSerializable::SetId(int) {}

void VnSerializable::OnDeleted(bool) {}

QString VnSerializable::Tag() const
{
    throw VnSystemException(__LINE__, kSerializableWriteSourceFile,
                            Vn::Kernel::NeverCalledText(SerializableClassName(*this) + QStringLiteral("::Tag")));
}

QString VnSerializable::XmlTag() const
{
    return Tag();
}

void VnSerializable::WriteXml(QTextStream& stream)
{
    const QString tag = Tag();
    stream << '<' << tag;
    if (WritesAddress()) {
        const bool skip = gCurrentWriteVersion >= 44 && gAddressForm == IdKeys && Id() == 0;
        if (!skip)
            WriteXmlAttribute(QStringLiteral("_Addr"), AddressText(*this), stream);
    }
    WriteAttributes(stream);
    if (HasChildren() || HasContents()) {
        stream << '>';
        WriteContents(stream);
        WriteChildren(stream);
        stream << "</" << tag << '>';
    } else {
        stream << "/>";
    }
}

void VnSerializable::ToXml(QString& text)
{
    QTextStream stream(&text, QIODevice::WriteOnly | QIODevice::Text);
    WriteXml(stream);
}

VnSerializable* VnSerializable::Member(const QString& tag, const QString&)
{
    throw VnSystemException(994, kSerializableWriteSourceFile,
                            QStringLiteral("%1::Member(%2) - No member with that name")
                                .arg(SerializableClassName(*this), tag));
}

QString VnSerializable::PropertyToString(const QString& name) const
{
    throw VnSystemException(1000, kSerializableWriteSourceFile,
                            QStringLiteral("%1::PropertyToString(%2) - No property with that name")
                                .arg(SerializableClassName(*this), name));
}

QString VnSerializable::PropertyValueText(const QString&) const
{
    return QString();
}

bool VnSerializable::RecordsPasteUndo() const
{
    return true;
}

void VnSerializable::OnPasted() {}

void VnSerializable::WriteAttributes(QTextStream&) {}

void VnSerializable::WriteContents(QTextStream&) {}

void VnSerializable::WriteChildren(QTextStream&) {}

VnSerializable* VnSerializable::AsSerializable()
{
    return this;
}

bool VnSerializable::HasContents() const
{
    return true;
}

bool VnSerializable::HasChildren() const
{
    return true;
}

bool VnSerializable::WritesAddress() const
{
    return false;
}

bool VnSerializable::IsModelProperty(const QString& name)
{
    static const char* const names[] = {"LSing", "SSing",   "LPlu", "SPlu",   "RoleSub",
                                        "DefMode", "Subscr", "Cons", "FolRef", "FollowRefScen"};
    for (const char* model : names)
        if (name == QLatin1String(model))
            return true;
    return false;
}

void VnSerializable::WriteXmlAttribute(const QString& name, const QString& value, QTextStream& stream)
{
    stream << ' ' << name << "=\"" << value << '"';
}

QString VnSerializable::ResolvedUrlPath(const QUrl& url)
{
    QString path = url.path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

int VnSerializable::CurrentWriteVersion()
{
    return gCurrentWriteVersion;
}

void VnSerializable::SetCurrentWriteVersion(int version)
{
    gCurrentWriteVersion = version;
}

VnSerializable::AddressForm VnSerializable::CurrentAddressForm()
{
    return gAddressForm;
}

VnSerializable::AddressForm VnSerializable::SetAddressForm(AddressForm form)
{
    return std::exchange(gAddressForm, form);
}

quint64 VnSerializable::AddressKey(const VnSerializable& object)
{
    if (gAddressForm == IdKeys)
        return quint32(object.Id()) | 0x40000000u;
    return AddressOf(&object);
}

QString VnSerializable::AddressText(const VnSerializable& object)
{
    if (gAddressForm == IdKeys)
        return VnDataStreamHex::ToHex(quint32(AddressKey(object)));
    return VnDataStreamHex::ToHex(AddressKey(object));
}
