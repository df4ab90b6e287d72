#pragma once

#include "vnserializable.h"

#include <QString>
#include <QVector>

#include <cstdint>

class VnInputStorage;
class VnModel;
class VnNamedObject;
class VnOutputStorage;

// A workbook held for import: the settings that steer how its areas become objects of a model.
// The kinds (CSV, Excel 2003 XML, BIFF, Office Open XML) are subclasses told apart by their
// element tag, which is their class name, and in the view part by their element id. Books,
// sheets and cells are not held yet: a grid therefore feeds no model objects.
class VnGridModel : public VnSerializable
{
public:
    class ChildCreator;

    explicit VnGridModel(VnModel* model);
    // Objects are created under the parent; the model is the parent's.
    explicit VnGridModel(VnNamedObject* parent);
    ~VnGridModel() override;

    VnModel* Model() const { return mModel; }
    VnNamedObject* Parent() const { return mParent; }
    void SetParent(VnNamedObject* parent) { mParent = parent; }
    // The locale in which cell texts and names are read: language, "-" and dialect when any.
    const QString& LocaleName() const { return mLocaleName; }
    void SetLocaleName(const QString& name) { mLocaleName = name; }
    // Cell values imported as data (true) or cell formulas as definitions.
    bool ValueImport() const { return mValueImport; }
    void SetValueImport(bool on) { mValueImport = on; }
    // Each book's objects go into a submodel made for the book.
    bool ImportToSubmodel() const { return mImportToSubmodel; }
    void SetImportToSubmodel(bool on) { mImportToSubmodel = on; }
    // Role in scenario (0 to 3) given to the objects the grid creates.
    int RoleInScenario() const { return mRoleInScenario; }
    void SetRoleInScenario(int role);

    // The model objects the grid feeds, gathered over its books in order.
    virtual QVector<VnNamedObject*> Targets() const;
    // Whether the workbook was written by this system's own spreadsheet export.
    virtual bool IsOwnExport() const;
    // Writes the grid's element of the view part.
    virtual void Store(VnOutputStorage& storage) const = 0;
    // Reads the grid's element at which the storage stands, up to its end. A parent that names
    // no model object raises VnUserException; strangers become warnings.
    void Load(VnInputStorage& storage);

    // Ids of the view part's grid vocabulary.
    static constexpr uint16_t BiffElementId = 6156;         // gm:ExcelBiffModel
    static constexpr uint16_t CsvElementId = 6157;          // gm:CsvModel
    static constexpr uint16_t ExcelXmlElementId = 6158;     // gm:ExcelOfficeXmlModel
    static constexpr uint16_t OpenXmlElementId = 6160;      // gm:ExcelOpenXmlModel
    static constexpr uint16_t ParentId = 100;
    static constexpr uint16_t ValueImportId = 101;
    static constexpr uint16_t ImportToSubmodelId = 102;
    static constexpr uint16_t RoleInScenarioId = 103;
    static constexpr uint16_t LocaleId = 105;
    static constexpr uint16_t RoleInScenarioListId = 16391;

    bool WritesAddress() const override;
    bool HasChildren() const override;
    bool HasContents() const override;
    void WriteAttributes(QTextStream& stream) override;
    bool HasProperty(const QString& name) const override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    void EndElement(VnDeserializeContext& context) override;
    VnRCreator* Creator() override;

    // The grid of the kind named by the tag, for the model; null for any other tag.
    static VnGridModel* Create(const QString& tag, VnModel* model, void* memory = nullptr);
    // The grid of the kind stored as that view part element; null for any other element.
    static VnGridModel* CreateForElement(uint16_t elementId, VnModel* model);

protected:
    void StoreElement(VnOutputStorage& storage, uint16_t elementId) const;

private:
    VnModel* mModel;
    VnNamedObject* mParent = nullptr;
    QString mLocaleName;
    bool mValueImport = true;
    bool mImportToSubmodel = true;
    int16_t mRoleInScenario = 0;
    // The stored "parent" key, resolved when the element closes.
    QByteArray mStoredParent;
    bool mHasStoredParent = false;
};

// Makes the grid model of a stored tag for the reading context's model, in the block of a
// deleted grid when given one.
class VnGridModel::ChildCreator : public VnRCreator
{
public:
    VnSerializable* Create(const QString& tag, VnDeserializeContext& context, void* memory) override;
};
