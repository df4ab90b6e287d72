#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"

#include <algorithm>

VnSymbolTable::TimeStamps VnSymbolTable::StampRange() const
{
    TimeStamps stamps;
    if (!mModel)
        return stamps;
    const auto take = [&stamps](const VnNamedObject* object) {
        stamps.firstCreated = std::min(stamps.firstCreated, object->Created());
        stamps.lastCreated = std::max(stamps.lastCreated, object->Created());
        stamps.firstModified = std::min(stamps.firstModified, object->Modified());
        stamps.lastModified = std::max(stamps.lastModified, object->Modified());
        stamps.firstReviewed = std::min(stamps.firstReviewed, object->Reviewed());
        stamps.lastReviewed = std::max(stamps.lastReviewed, object->Reviewed());
    };
    for (int kind : {VnNamedObject::TypeKind, VnNamedObject::VariableKind, VnNamedObject::SubmodelKind,
                     VnNamedObject::ComponentKind, VnNamedObject::ElementKind, VnNamedObject::UnitKind}) {
        for (const VnNamedObject* object : mModel->ObjectsOfKind(kind)) {
            if (object->IsUserObject())
                take(object);
        }
    }
    for (const VnNamedObject* object : mModel->ObjectsOfKind(VnNamedObject::FunctionKind)) {
        if (object->IsSpecialFunction())
            take(object);
    }
    return stamps;
}

void VnSymbolTable::ResetEvaluationCounters()
{
    mEvaluationCounter = 0;
    if (!mModel)
        return;
    for (int kind = 0; kind < VnNamedObject::KindCount; ++kind) {
        for (VnNamedObject* object : mModel->ObjectsOfKind(kind))
            object->SetEvaluationCounter(0);
    }
}
