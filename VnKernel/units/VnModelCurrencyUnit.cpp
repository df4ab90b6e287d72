#include "model/VnModel.h"

#include "base/VnException.h"
#include "objects/VnSymbolTable.h"
#include "units/VnBaseUnit.h"
#include "units/VnNamedUnit.h"
#include "units/VnUnit.h"

#include <QByteArray>

#include <utility>

VnNamedUnit* VnModel::CreateNamedObject(const CurrencyUnit& currency)
{
    VnNamedObject* builtIns = SymbolTable()->ScopeRootAt(VnSymbolTable::BuiltInsRoot);
    if (!builtIns || builtIns->Model() != this)
        throw VnSystemException(QStringLiteral("VnModel::CreateNamedObject(): No built-ins root."));
    auto* unit = new VnNamedUnit(builtIns, 0);
    AdoptObject(unit);
    // The currency is a base unit of the model, identified by the unit's object id.
    const QByteArray code = currency.code.toLatin1();
    const VnConstPtr<VnBaseUnit> base(new VnBaseUnit(unit->ObjectId(), code.constData(), false, this));
    VnUnit::BaseTerms terms;
    terms.push_back(VnUnit::BaseTerm{1, base});
    unit->SetOwnUnit(VnConstPtr<VnUnit>(new VnUnit(std::move(terms))));
    unit->ApplyName(VnNameEntry(nullptr, currency.code, 0), 0);
    return unit;
}
