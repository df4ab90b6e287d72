#include "vnserializable.h"

#include "base/VnException.h"
#include "undo/VnUndoManager.h"

#include <typeinfo>


namespace {

// Read on the thread that reads documents only.
int gCurrentReadVersion = VnDeserializeContext::NewestVersion;

const char* const kSerializableSourceFile = "include/vnserializable";

QString ClassName(const VnDeserializer& object)
{
    return Vn::Kernel::DemangledTypeName(typeid(object));
}

}  // namespace

// --- reading context

VnDeserializeContext::VnDeserializeContext(VnUndoManager& manager, int readVersion)
    : mSavedReadVersion(gCurrentReadVersion)
{
    SetUndoManager(manager);
    gCurrentReadVersion = readVersion;
}

VnDeserializeContext::~VnDeserializeContext()
{
    gCurrentReadVersion = mSavedReadVersion;
}

void VnDeserializeContext::SetUndoManager(VnUndoManager& manager)
{
    mUndoManager = &manager;
    mModel = manager.Model();
}

int VnDeserializeContext::CurrentReadVersion()
{
    return gCurrentReadVersion;
}

void VnDeserializeContext::SetCurrentReadVersion(int version)
{
    gCurrentReadVersion = version;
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
        throw VnSystemException(__LINE__, kSerializableSourceFile,
                                QStringLiteral("%1::SetProperty(%2) - Attempt to set read-only property")
                                    .arg(ClassName(*this), name));
    throw VnSystemException(__LINE__, kSerializableSourceFile,
                            QStringLiteral("%1::SetProperty(%2) - Unknown property").arg(ClassName(*this), name));
}

VnDeserializer* VnDeserializer::CreateElement(const QString& tag, VnDeserializeContext&, const QXmlStreamAttributes&)
{
    throw VnSystemException(__LINE__, kSerializableSourceFile,
                            QStringLiteral("%1::CreateElement(%2) - No element with that name")
                                .arg(ClassName(*this), tag));
}

// --- writing side

QString VnSerializable::Tag() const
{
    throw VnSystemException(__LINE__, kSerializableSourceFile,
                            Vn::Kernel::NeverCalledText(ClassName(*this) + QStringLiteral("::Tag")));
}

QString VnSerializable::PropertyToString(const QString& name) const
{
    throw VnSystemException(__LINE__, kSerializableSourceFile,
                            QStringLiteral("%1::PropertyToString(%2) - No property with that name")
                                .arg(ClassName(*this), name));
}

QString VnSerializable::PropertyValueText(const QString&) const
{
    return QString();
}
