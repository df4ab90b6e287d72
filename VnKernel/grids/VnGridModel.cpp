#include "grids/VnGridModel.h"

#include "grids/VnGridModelBiff.h"
#include "grids/VnGridModelCsv.h"
#include "grids/VnGridModelExcelXml.h"
#include "grids/VnGridModelOfficeOpenXmlExcelText.h"
#include "base/VnException.h"
#include "storage/VnInputStorage.h"
#include "storage/VnOutputStorage.h"
#include "undo/VnDataStreamHex.h"

#include "VnNamedObject.h"

#include <QDataStream>
#include <QTextStream>

#include <new>

namespace {

const QString kParent = QStringLiteral("parent");
const QString kLocale = QStringLiteral("locale");
const QString kValueImport = QStringLiteral("valimp");
const QString kImportToSubmodel = QStringLiteral("intosub");
const QString kRoleInScenario = QStringLiteral("inclarc");

template <class Grid>
VnGridModel* MakeGrid(VnModel* model, void* memory)
{
    return memory ? new (memory) Grid(model) : new Grid(model);
}

}  // namespace

VnGridModel::VnGridModel(VnModel* model) : mModel(model) {}

VnGridModel::VnGridModel(VnNamedObject* parent) : mModel(parent ? parent->Model() : nullptr), mParent(parent) {}

VnGridModel::~VnGridModel() = default;

void VnGridModel::SetRoleInScenario(int role)
{
    mRoleInScenario = int16_t(role);
}

QVector<VnNamedObject*> VnGridModel::Targets() const
{
    return {};
}

bool VnGridModel::IsOwnExport() const
{
    return false;
}

bool VnGridModel::WritesAddress() const
{
    return true;
}

bool VnGridModel::HasChildren() const
{
    return false;
}

bool VnGridModel::HasContents() const
{
    return false;
}

void VnGridModel::WriteAttributes(QTextStream& stream)
{
    if (mParent)
        WriteXmlAttribute(kParent, AddressText(*mParent), stream);
    WriteXmlAttribute(kLocale, VnDataStreamHex::ToHex(mLocaleName), stream);
    WriteXmlAttribute(kValueImport, VnDataStreamHex::ToHex(qint8(mValueImport)), stream);
    WriteXmlAttribute(kImportToSubmodel, VnDataStreamHex::ToHex(qint8(mImportToSubmodel)), stream);
    WriteXmlAttribute(kRoleInScenario, VnDataStreamHex::ToHex(qint8(mRoleInScenario)), stream);
}

bool VnGridModel::HasProperty(const QString& name) const
{
    return name == kParent || name == kLocale || name == kValueImport || name == kImportToSubmodel ||
           name == kRoleInScenario;
}

void VnGridModel::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == kParent) {
        mStoredParent = value;
        mHasStoredParent = true;
    } else if (name == kLocale) {
        mLocaleName = VnDataStreamHex::ReadString(value);
    } else if (name == kValueImport) {
        mValueImport = VnDataStreamHex::ReadInt8(value) != 0;
    } else if (name == kImportToSubmodel) {
        mImportToSubmodel = VnDataStreamHex::ReadInt8(value) != 0;
    } else if (name == kRoleInScenario) {
        const int role = VnDataStreamHex::ReadInt8(value);
        mRoleInScenario = int16_t(role > 3 ? 2 : role);
    } else {
        VnSerializable::SetProperty(name, value, context);
    }
}

void VnGridModel::EndElement(VnDeserializeContext& context)
{
    if (!mHasStoredParent)
        return;
    mHasStoredParent = false;
    QDataStream stream(mStoredParent);
    const quint64 key = VnDeserializeContext::ReadAddressKey(stream);
    // A key that names no live named object leaves the grid without parent.
    mParent = stream.status() == QDataStream::Ok ? dynamic_cast<VnNamedObject*>(context.MapAddress(key)) : nullptr;
}

VnRCreator* VnGridModel::Creator()
{
    return new ChildCreator;
}

VnGridModel* VnGridModel::Create(const QString& tag, VnModel* model, void* memory)
{
    if (tag == QLatin1String("VnGridModelCsv"))
        return MakeGrid<VnGridModelCsv>(model, memory);
    if (tag == QLatin1String("VnGridModelExcelXml"))
        return MakeGrid<VnGridModelExcelXml>(model, memory);
    if (tag == QLatin1String("VnGridModelBiff"))
        return MakeGrid<VnGridModelBiff>(model, memory);
    if (tag == QLatin1String("VnGridModelOfficeOpenXmlExcelText"))
        return MakeGrid<VnGridModelOfficeOpenXmlExcelText>(model, memory);
    return nullptr;
}

VnGridModel* VnGridModel::CreateForElement(uint16_t elementId, VnModel* model)
{
    switch (elementId) {
    case CsvElementId:
        return new VnGridModelCsv(model);
    case ExcelXmlElementId:
        return new VnGridModelExcelXml(model);
    case BiffElementId:
        return new VnGridModelBiff(model);
    case OpenXmlElementId:
        return new VnGridModelOfficeOpenXmlExcelText(model);
    default:
        return nullptr;
    }
}

void VnGridModel::StoreElement(VnOutputStorage& storage, uint16_t elementId) const
{
    storage.StartElement(elementId);
    storage.WriteStringAttribute(LocaleId, mLocaleName);
    if (mParent)
        storage.WriteIdAttribute(ParentId, uint32_t(mParent->ObjectId()), QStringLiteral("obj"));
    storage.WriteBoolAttribute(ValueImportId, mValueImport, true);
    storage.WriteBoolAttribute(ImportToSubmodelId, mImportToSubmodel, true);
    storage.WriteEnumAttribute(RoleInScenarioId, RoleInScenarioListId, uint16_t(mRoleInScenario), 0);
    storage.FinishElement();
}

void VnGridModel::Load(VnInputStorage& storage)
{
    const uint16_t element = storage.CurrentElementId();
    for (uint16_t id = VnInputStorage::FirstAttributeId; id <= VnInputStorage::LastAttributeId; ++id)
        if ((id < ParentId || id > LocaleId || id == LocaleId - 1) && storage.FindAttribute(id))
            storage.UnexpectedAttribute(element, id);
    if (storage.FindAttribute(ParentId)) {
        VnNamedObject* parent = storage.ReadReferencedObject(element, ParentId);
        if (!parent)
            storage.CannotMapToModelObject(element, ParentId);
        mParent = parent;
    }
    mValueImport = storage.ReadBoolAttribute(ValueImportId, mValueImport);
    mImportToSubmodel = storage.ReadBoolAttribute(ImportToSubmodelId, mImportToSubmodel);
    const uint16_t role = storage.ReadEnumAttribute(RoleInScenarioId, RoleInScenarioListId, uint16_t(mRoleInScenario));
    mRoleInScenario = int16_t(role > 3 ? 2 : role);
    mLocaleName = storage.ReadStringAttribute(LocaleId, mLocaleName);
    // Books are not held yet.
    storage.ReadEmptyElement();
}

VnSerializable* VnGridModel::ChildCreator::Create(const QString& tag, VnDeserializeContext& context, void* memory)
{
    if (VnGridModel* grid = VnGridModel::Create(tag, context.Model(), memory))
        return grid;
    return VnRCreator::Create(tag, context, memory);
}
