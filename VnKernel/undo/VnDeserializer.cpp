#include "vnserializable.h"

#include "base/VnException.h"
#include "undo/VnUndoManager.h"

#include <QDataStream>

#include <typeinfo>

namespace {

// Read and written on the thread that reads documents only.
int gCurrentReadVersion = VnDeserializeContext::NewestVersion;
int gCurrentReadBuild = 0;

const char* const kSerializableSourceFile = "VnDiagram/vnserializable";

QString ClassName(const VnDeserializer& object)
{
    return Vn::Kernel::DemangledTypeName(typeid(object));
}

}  // namespace

// --- reading context

VnDeserializeContext::VnDeserializeContext(VnUndoManager& manager, int readVersion)
    : mSavedReadVersion(gCurrentReadVersion), mSavedReadBuild(gCurrentReadBuild)
{
    SetUndoManager(manager);
    gCurrentReadVersion = readVersion;
}

VnDeserializeContext::~VnDeserializeContext()
{
    gCurrentReadVersion = mSavedReadVersion;
    gCurrentReadBuild = mSavedReadBuild;
}

void VnDeserializeContext::SetUndoManager(VnUndoManager& manager)
{
    mUndoManager = &manager;
    mModel = manager.Model();
}

void VnDeserializeContext::MapGalleryRef(quint32& reference)
{
    if (reference > 0xFFFFFFu)
        return;
    const quint32 index = quint32(MapGalleryIndex(int(reference & 0xFFFFu))) & 0xFFFFu;
    reference = (reference & 0xFFFF0000u) | index;
}

int VnDeserializeContext::MapGalleryIndex(int index)
{
    return index;
}

void VnDeserializeContext::RegisterGalleryIndex(int, int) {}

VnSerializable* VnDeserializeContext::MapAddress(quint64 key)
{
    return VnSerializable::CurrentAddressForm() == VnSerializable::AddressKeys ? VnSerializable::LiveObject(key)
                                                                               : nullptr;
}

void VnDeserializeContext::MapIndex(int&) {}

void VnDeserializeContext::RegisterIndex(int, VnSerializable*) {}

void VnDeserializeContext::RegisterIdName(int, const QString&) {}

void VnDeserializeContext::RegisterAddress(const QByteArray&, VnSerializable*) {}

void VnDeserializeContext::ObjectCreated(VnSerializable*) {}

void VnDeserializeContext::ObjectFinished(VnSerializable*) {}

int VnDeserializeContext::CurrentReadVersion()
{
    return gCurrentReadVersion;
}

void VnDeserializeContext::SetCurrentReadVersion(int version)
{
    gCurrentReadVersion = version;
}

int VnDeserializeContext::CurrentReadBuild()
{
    return gCurrentReadBuild;
}

void VnDeserializeContext::SetCurrentReadBuild(int build)
{
    gCurrentReadBuild = build;
}

quint64 VnDeserializeContext::ReadAddressKey(QDataStream& stream)
{
    if (VnSerializable::CurrentAddressForm() == VnSerializable::IdKeys) {
        quint32 id = 0;
        stream >> id;
        return id;
    }
    quint64 key = 0;
    stream >> key;
    return key;
}

quint64 VnDeserializeContext::ReadAddressKey(const QByteArray& stored)
{
    QDataStream stream(stored);
    const quint64 key = ReadAddressKey(stream);
    if (stream.status() != QDataStream::Ok)
        throw VnUserException(QStringLiteral("The stored object address is incomplete."));
    return key;
}

void VnDeserializeContext::CheckStoredIndex(int index)
{
    if (index < 0 || index > MaxStoredIndex)
        throw VnUserException(QStringLiteral("The stored object index %1 is out of range.").arg(index));
}

void VnDeserializeContext::MapStoredIndex(const QVector<int>& ids, int& index)
{
    if (index >= 0 && index < ids.size() && ids.at(index) != 0)
        index = ids.at(index);
}

void VnDeserializeContext::RegisterStoredIndex(QVector<int>& ids, int stored, const VnSerializable* object)
{
    if (!object || object->Id() == 0)
        return;
    CheckStoredIndex(stored);
    if (stored >= ids.size())
        ids.resize(stored + 1);
    ids[stored] = object->Id();
}

// --- reading side

VnDeserializer::~VnDeserializer() = default;

bool VnDeserializer::HasProperty(const QString&) const
{
    return false;
}

bool VnDeserializer::IsStoredProperty(const QString& name) const
{
    return name != QLatin1String("LSing") && name != QLatin1String("SSing") && name != QLatin1String("LPlu")
        && name != QLatin1String("SPlu");
}

void VnDeserializer::SetProperty(const QString& name, const QByteArray&, VnDeserializeContext&)
{
    if (HasProperty(name))
        throw VnSystemException(360, kSerializableSourceFile,
                                QStringLiteral("%1::SetProperty(%2) - Attempt to set read-only property")
                                    .arg(ClassName(*this), name));
    throw VnSystemException(362, kSerializableSourceFile,
                            QStringLiteral("%1::SetProperty(%2) - Unknown property").arg(ClassName(*this), name));
}

void VnDeserializer::Contents(const QString&)
{
    throw VnSystemException(395, kSerializableSourceFile,
                            QStringLiteral("%1::Contents() - no contents").arg(ClassName(*this)));
}

void VnDeserializer::EndElement(VnDeserializeContext&) {}

VnRCreator* VnDeserializer::Creator()
{
    throw VnSystemException(401, kSerializableSourceFile,
                            QStringLiteral("%1::Creator() - not implemented").arg(ClassName(*this)));
}

void VnDeserializer::OnUndeleted(bool) {}

bool VnDeserializer::CompletePaste(VnDeserializeContext&)
{
    OnUndeleted(true);
    return true;
}

void VnDeserializer::AfterPaste() {}

bool VnDeserializer::IsTransient() const
{
    return true;
}

bool VnDeserializer::MapsAddress() const
{
    return true;
}

VnDeserializer* VnDeserializer::CreateElement(const QString& tag, VnDeserializeContext&, const QXmlStreamAttributes&)
{
    throw VnSystemException(406, kSerializableSourceFile,
                            QStringLiteral("%1::CreateElement(%2) - No element with that name")
                                .arg(ClassName(*this), tag));
}

// --- creators and reading aids

VnRCreator::~VnRCreator() = default;

VnSerializable* VnRCreator::Create(const QString& tag, VnDeserializeContext&, void*)
{
    throw VnSystemException(508, "include/vnserializable",
                            VnSystemException::ClassMethodText(*this, "VnRCreator::Create",
                                                               QStringLiteral("Unknown tag: ") + tag));
}

void VnCollectionDeserializer::EndElement(VnDeserializeContext&)
{
    Commit();
    delete this;
}

void VnDiscardingDeserializer::SetProperty(const QString&, const QByteArray&, VnDeserializeContext&) {}

void VnDiscardingDeserializer::Contents(const QString&) {}

VnDeserializer* VnDiscardingDeserializer::CreateElement(const QString&, VnDeserializeContext&,
                                                        const QXmlStreamAttributes&)
{
    return this;
}

QString VnDiscardingDeserializer::Tag() const
{
    return QString();
}

bool VnDiscardingDeserializer::IsTransient() const
{
    return true;
}

bool VnDiscardingDeserializer::MapsAddress() const
{
    return false;
}

bool VnDiscardingDeserializer::RecordsPasteUndo() const
{
    return false;
}
