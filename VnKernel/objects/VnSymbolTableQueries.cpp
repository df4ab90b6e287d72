#include "objects/VnSymbolTable.h"

#include "model/VnModel.h"
#include "model/VnNamedVariable.h"
#include "units/VnBaseUnit.h"
#include "units/VnNamedUnit.h"

bool VnSymbolTable::AnyFlaggedUnitReferenced() const
{
    if (!mModel)
        return false;
    for (VnNamedObject* object : mModel->ObjectsOfKind(VnNamedObject::UnitKind)) {
        auto* unit = dynamic_cast<VnNamedUnit*>(object);
        if (unit && unit->UnitTest() && unit->IsReferenced())
            return true;
    }
    return false;
}

VnNamedVariable* VnSymbolTable::FirstVariableWithDefinition() const
{
    if (!mModel)
        return nullptr;
    for (VnNamedObject* object : mModel->ObjectsOfKind(VnNamedObject::VariableKind)) {
        // Kind 6 objects that are not variables of this class have no definition member.
        auto* variable = dynamic_cast<VnNamedVariable*>(object);
        if (variable && variable->VariableDefinition())
            return variable;
    }
    return nullptr;
}

VnNamedUnit* VnSymbolTable::FindCurrencyUnit(const QString& code) const
{
    if (!mModel)
        return nullptr;
    const QString wanted = QString::fromLatin1(code.toLatin1());
    for (VnNamedObject* object : mModel->ObjectsOfKind(VnNamedObject::UnitKind)) {
        auto* unit = dynamic_cast<VnNamedUnit*>(object);
        const VnBaseUnit* base = nullptr;
        int32_t power = 0;
        if (!unit || !unit->OwnUnit() || unit->OwnUnit()->Terms().size() != 1
            || !VnUnit::CurrencyTerm(*unit->OwnUnit(), &base, &power) || power != 1)
            continue;
        if (QString::fromLatin1(base->CurrencyCode()).compare(wanted, Qt::CaseInsensitive) == 0)
            return unit;
    }
    return nullptr;
}
