#include "VnNamedObject.h"

#include "base/VnException.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedVariable.h"
#include "objects/VnUnknownObject.h"
#include "tokens/VnKeyword.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"

#include <QCoreApplication>
#include <QDataStream>


namespace {

enum class Width { Int32, UInt32, UInt16, Byte };

enum class Key {
    PredefinedId,
    RoleInScenario,
    ExportAsReadOnly,
    Mutated,
    Extra,
    Locked,
    LockedChildren,
    Imported,
    ImportedAsReadOnly,
    ImportAsReadOnly,
    Created,
    Modified,
    Reviewed,
    Creator,
    Modificator,
    Reviewer,
    ReviewStatus,
};

struct StoredList
{
    const char* name;
    struct Entry
    {
        int value;
        const char* name;
    };
    Entry entries[4];
};

const StoredList RoleList = {"/RoleInScenario/", {{0, "None"}, {1, "Input"}, {2, "Output"}, {3, "Structure"}}};
// "Stucture" is the stored spelling.
const StoredList LockList = {"/LockSettingListTag/", {{0, "Off"}, {1, "Stucture"}, {3, "On"}, {4, "Auto"}}};
const StoredList ReviewList = {
    "/ReviewStatusList/", {{0, "NotReviewed"}, {1, "Approved"}, {2, "ApprovedWithNote"}, {3, "NotApproved"}}};
const StoredList* const StoredLists[] = {&RoleList, &LockList, &ReviewList};

struct StoredKey
{
    const char* name;
    Key key;
    Width width;
    // The value a store leaves out.
    int64_t defaultValue;
    const StoredList* list;
};

const StoredKey StoredKeys[] = {
    {"PredefinedId", Key::PredefinedId, Width::Int32, -1, nullptr},
    {"RoleInScenario", Key::RoleInScenario, Width::Int32, 0, &RoleList},
    {"ExportAsReadOnly", Key::ExportAsReadOnly, Width::Byte, 1, nullptr},
    {"Mutated", Key::Mutated, Width::Byte, 0, nullptr},
    {"Extra", Key::Extra, Width::Byte, 0, nullptr},
    {"Locked", Key::Locked, Width::Int32, VnNamedObject::LockSettingAuto, &LockList},
    {"LockedChildren", Key::LockedChildren, Width::Byte, 1, nullptr},
    {"Imported", Key::Imported, Width::Byte, 0, nullptr},
    {"ImportedAsReadOnly", Key::ImportedAsReadOnly, Width::Byte, 1, nullptr},
    {"ImportAsReadOnly", Key::ImportAsReadOnly, Width::Byte, 0, nullptr},
    {"Created", Key::Created, Width::UInt32, 0, nullptr},
    {"Modified", Key::Modified, Width::UInt32, 0, nullptr},
    {"Reviewed", Key::Reviewed, Width::UInt32, 0, nullptr},
    {"Creator", Key::Creator, Width::UInt16, 0, nullptr},
    {"Modificator", Key::Modificator, Width::UInt16, 0, nullptr},
    {"Reviewer", Key::Reviewer, Width::UInt16, 0, nullptr},
    {"ReviewStatus", Key::ReviewStatus, Width::Int32, 0, &ReviewList},
};

const StoredKey* FindKey(const QString& name)
{
    for (const StoredKey& key : StoredKeys) {
        if (name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}

const StoredList* FindList(const QString& name)
{
    for (const StoredList* list : StoredLists) {
        if (name == QLatin1String(list->name))
            return list;
    }
    return nullptr;
}

bool ListHolds(const StoredList& list, int64_t value)
{
    for (const StoredList::Entry& entry : list.entries) {
        if (entry.value == value)
            return true;
    }
    return false;
}

int ByteCount(Width width)
{
    switch (width) {
    case Width::Int32:
    case Width::UInt32:
        return 4;
    case Width::UInt16:
        return 2;
    case Width::Byte:
        return 1;
    }
    return 0;
}

QString ValueText(int64_t value, Width width)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        switch (width) {
        case Width::Int32:
            out << static_cast<qint32>(value);
            break;
        case Width::UInt32:
            out << static_cast<quint32>(value);
            break;
        case Width::UInt16:
            out << static_cast<quint16>(value);
            break;
        case Width::Byte:
            out << static_cast<qint8>(value);
            break;
        }
    }
    return QString::fromLatin1(bytes.toHex());
}

// The value of the bytes; the key's default when they are too short for its width.
int64_t ReadValue(const StoredKey& key, const QByteArray& bytes)
{
    if (bytes.size() < ByteCount(key.width))
        return key.defaultValue;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_15);
    switch (key.width) {
    case Width::Int32: {
        qint32 value = 0;
        in >> value;
        return value;
    }
    case Width::UInt32: {
        quint32 value = 0;
        in >> value;
        return value;
    }
    case Width::UInt16: {
        quint16 value = 0;
        in >> value;
        return value;
    }
    case Width::Byte: {
        qint8 value = 0;
        in >> value;
        return value != 0 ? 1 : 0;
    }
    }
    return key.defaultValue;
}

uint32_t LockBits(int setting)
{
    switch (setting) {
    case VnNamedObject::LockSettingStructure:
        return VnNamedObject::LockStructure;
    case VnNamedObject::LockSettingOn:
        return VnNamedObject::LockStructure | VnNamedObject::LockOn;
    case VnNamedObject::LockSettingAuto:
        return VnNamedObject::LockAuto;
    default:
        return 0;
    }
}

struct ElementTag
{
    const char* tag;
    int kind;
};

// The element tags of the classes that have predefined objects.
const ElementTag PredefinedTags[] = {
    {"VnNamedUnit", VnNamedObject::UnitKind},         {"VnNamedElement", VnNamedObject::ElementKind},
    {"VnNamedSubmodel", VnNamedObject::SubmodelKind}, {"VnNamedVariable", VnNamedObject::VariableKind},
    {"VnNamedType", VnNamedObject::TypeKind},         {"VnNamedDiagram", VnNamedObject::DiagramKind},
};

}  // namespace

bool VnNamedObject::HasProperty(const QString& name) const
{
    return FindKey(name) != nullptr || VnSerializable::HasProperty(name);
}

void VnNamedObject::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    const StoredKey* key = FindKey(name);
    if (!key) {
        VnSerializable::SetProperty(name, value, context);
        return;
    }
    const int64_t read = ReadValue(*key, value);
    if (key->list && !ListHolds(*key->list, read))
        throw VnUserException(QCoreApplication::translate("VnNamedObject", "Invalid value %1 of the stored property %2")
                                  .arg(read)
                                  .arg(name));
    const bool on = read != 0;
    switch (key->key) {
    case Key::PredefinedId:
        if (read != mPredefinedId) {
            // A class that entered the object in the model's table takes it out by its current id.
            const bool registered = mModel && mModel->PredefinedObject(Kind(), mPredefinedId) == this;
            if (registered)
                mModel->UnregisterPredefinedObject(this);
            mPredefinedId = static_cast<int32_t>(read);
            if (registered && mPredefinedId >= 0)
                mModel->RegisterPredefinedObject(this);
        }
        break;
    case Key::RoleInScenario:
        mRoleInScenario = static_cast<int32_t>(read);
        break;
    case Key::ExportAsReadOnly:
        mExportAsReadOnly = on ? 1 : 0;
        break;
    case Key::Mutated:
        mMutated = on ? 1 : 0;
        break;
    case Key::Extra:
        mExtra = on ? 1 : 0;
        break;
    case Key::Locked:
        if (mModel && mModel->IsLoading())
            mDefinitionLockOverride = static_cast<int32_t>(read);
        else
            mFlags = (mFlags & ~uint32_t(LockStructure | LockOn | LockAuto)) | LockBits(static_cast<int>(read));
        break;
    case Key::LockedChildren:
        SetFlag(ChildrenLocked, on);
        break;
    case Key::Imported:
        SetFlag(Imported, on);
        break;
    case Key::ImportedAsReadOnly:
        mImportedAsReadOnly = on ? 1 : 0;
        break;
    case Key::ImportAsReadOnly:
        mImportAsReadOnly = on ? 1 : 0;
        break;
    case Key::Created:
        mCreated = static_cast<uint32_t>(read);
        break;
    case Key::Modified:
        mModified = static_cast<uint32_t>(read);
        break;
    case Key::Reviewed:
        mReviewed = static_cast<uint32_t>(read);
        break;
    case Key::Creator:
        mCreator = static_cast<uint16_t>(read);
        break;
    case Key::Modificator:
        mModificator = static_cast<uint16_t>(read);
        break;
    case Key::Reviewer:
        mReviewer = static_cast<uint16_t>(read);
        break;
    case Key::ReviewStatus:
        mReviewStatus = static_cast<int32_t>(read);
        break;
    }
}

QString VnNamedObject::PropertyToString(const QString& name) const
{
    const StoredKey* key = FindKey(name);
    if (!key)
        return VnSerializable::PropertyToString(name);
    int64_t value = 0;
    switch (key->key) {
    case Key::PredefinedId:
        value = mPredefinedId;
        break;
    case Key::RoleInScenario:
        value = mRoleInScenario;
        break;
    case Key::ExportAsReadOnly:
        value = mExportAsReadOnly;
        break;
    case Key::Mutated:
        value = mMutated;
        break;
    case Key::Extra:
        value = mExtra;
        break;
    case Key::Locked:
        value = EffectiveLockSetting();
        break;
    case Key::LockedChildren:
        value = HasFlag(ChildrenLocked) ? 1 : 0;
        break;
    case Key::Imported:
        value = HasFlag(Imported) ? 1 : 0;
        break;
    case Key::ImportedAsReadOnly:
        value = mImportedAsReadOnly;
        break;
    case Key::ImportAsReadOnly:
        value = mImportAsReadOnly;
        break;
    case Key::Created:
        value = mCreated;
        break;
    case Key::Modified:
        value = mModified;
        break;
    case Key::Reviewed:
        value = mReviewed;
        break;
    case Key::Creator:
        value = mCreator;
        break;
    case Key::Modificator:
        value = mModificator;
        break;
    case Key::Reviewer:
        value = mReviewer;
        break;
    case Key::ReviewStatus:
        value = mReviewStatus;
        break;
    }
    return ValueText(value, key->width);
}

QString VnNamedObject::PropertyValueText(const QString& name) const
{
    const StoredKey* key = FindKey(name);
    return key ? ValueText(key->defaultValue, key->width) : VnSerializable::PropertyValueText(name);
}

int VnNamedObject::StoredListValue(const QString& list, const QString& name)
{
    if (const StoredList* found = FindList(list)) {
        for (const StoredList::Entry& entry : found->entries) {
            if (name == QLatin1String(entry.name))
                return entry.value;
        }
    }
    return -1;
}

QString VnNamedObject::StoredListName(const QString& list, int value)
{
    if (const StoredList* found = FindList(list)) {
        for (const StoredList::Entry& entry : found->entries) {
            if (entry.value == value)
                return QLatin1String(entry.name);
        }
    }
    return QString();
}

VnDeserializer* VnNamedObject::CreateElement(const QString& tag, VnDeserializeContext& context,
                                             const QXmlStreamAttributes& attributes)
{
    const QStringRef id = attributes.value(QLatin1String("_ID"));
    // Malformed decimal text reads as 0, as the text conversion gives it.
    const int32_t predefinedId = id.isEmpty() ? -1 : id.toInt();
    if (predefinedId >= 0) {
        int kind = -1;
        for (const ElementTag& entry : PredefinedTags) {
            if (tag == QLatin1String(entry.tag))
                kind = entry.kind;
        }
        if (kind < 0)
            throw VnSystemException(__LINE__, "VnKernel/VnSerializeNamedObject",
                                    QStringLiteral("VnNamedObject::CreateElement: No element with name %1").arg(tag));
        if (VnNamedObject* object = mModel ? mModel->PredefinedObject(kind, predefinedId) : nullptr)
            return object;
    }
    // Objects that do not exist yet are made by the model storage's factory.
    return VnSerializable::CreateElement(tag, context, attributes);
}

// --- element tags

QString VnKeyword::Tag() const
{
    // Keywords are never written as elements.
    throw VnSystemException(__LINE__, "VnKernel/VnSerializeNamedObject",
                            QStringLiteral("VnKeyword::Tag not supposed to be called"));
}

QString VnNamedType::Tag() const
{
    return QStringLiteral("VnNamedType");
}

QString VnNamedElement::Tag() const
{
    return QStringLiteral("VnNamedElement");
}

QString VnNamedVariable::Tag() const
{
    return QStringLiteral("VnNamedVariable");
}

QString VnNamedComponent::Tag() const
{
    return QStringLiteral("VnNamedComponent");
}

QString VnUnknownObject::Tag() const
{
    return QStringLiteral("VnNamedUnknown");
}
