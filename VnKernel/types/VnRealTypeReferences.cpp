#include "types/VnRealType.h"

#include "units/VnNamedUnit.h"
#include "units/VnUnit.h"

// Base units carry no named object of their own; the named units appear as written terms.
void VnRealType::VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const
{
    for (const VnUnit::WrittenTerm& term : mUnit->UnitTerms()) {
        if (term.Unit)
            visitor(const_cast<VnNamedUnit*>(term.Unit));
    }
}
