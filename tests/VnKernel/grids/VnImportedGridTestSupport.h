#pragma once

#include "grids/VnGridModel.h"
#include "grids/VnImportedGridCollection.h"
#include "storage/VnOutputStorage.h"
#include "storage/VnTagTable.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>

// The part of the view vocabulary that the grid collection and the grid settings use.
inline VnTagTable& ImportedGridViewTags()
{
    static VnTagTable tags;
    static const bool filled = [] {
        using C = VnImportedGridCollection;
        using G = VnGridModel;
        constexpr uint16_t kGridBase = 18449;
        constexpr uint16_t kBook = 6159;
        tags.Insert(6000, "View");
        tags.Insert(C::ModelsElementId, "Models");
        tags.Insert(C::ModelElementId, "Model", VnTagTable::GlobalContext, C::ModelsElementId);
        tags.Insert(C::AutoReloadId, "AutoReload", C::ModelElementId);
        tags.Insert(C::UrlId, "Url", C::ModelElementId);
        tags.Insert(C::LastModifiedId, "LastModified", C::ModelElementId);
        tags.Insert(kGridBase, "/GridModelSuper/");
        tags.Insert(G::ParentId, "Parent", kGridBase);
        tags.Insert(G::ValueImportId, "ValueImport", kGridBase);
        tags.Insert(G::ImportToSubmodelId, "ImportToSubmodel", kGridBase);
        tags.Insert(G::RoleInScenarioId, "RoleInScenario", kGridBase);
        tags.Insert(G::LocaleId, "Locale", kGridBase);
        tags.Insert(G::BiffElementId, "ExcelBiffModel", VnTagTable::GlobalContext, kGridBase);
        tags.Insert(G::CsvElementId, "CsvModel", VnTagTable::GlobalContext, kGridBase);
        tags.Insert(G::ExcelXmlElementId, "ExcelOfficeXmlModel", VnTagTable::GlobalContext, kGridBase);
        tags.Insert(G::OpenXmlElementId, "ExcelOpenXmlModel", VnTagTable::GlobalContext, kGridBase);
        tags.Insert(kBook, "Book", VnTagTable::GlobalContext, kGridBase);
        tags.Insert(G::RoleInScenarioListId, "/RoleInScenarioList/");
        const char* roles[] = {"None", "Input", "Output", "InputOutput", "Beyond"};
        for (uint16_t v = 0; v < 5; ++v)
            tags.Insert(v, roles[v], G::RoleInScenarioListId);
        return true;
    }();
    Q_UNUSED(filled)
    return tags;
}

// A view part holding the collection element.
inline void WriteImportedGridView(VnOutputStorage& storage, const VnImportedGridCollection& grids)
{
    storage.StartDocument(QString(), true, false);
    storage.StartElement(6000);
    grids.Store(storage);
    storage.FinishElement();
    storage.FinishDocument();
}
