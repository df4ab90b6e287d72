#include "types/VnType.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"

#include <QStringList>

#include <cstdint>

// The type's own member pointers are checked by the classes that hold them; VnType holds none.
void VnType::CheckPointers(QStringList&, QStringList&) const {}

void VnType::CheckTypePointer(const VnShared* pointer, QStringList& path, QStringList& findings)
{
    if (!pointer)
        return;
    const auto* type = dynamic_cast<const VnType*>(pointer);
    if (!type) {
        findings.append(QStringLiteral("%1: %2 Ptr:%3")
                            .arg(path.join(QLatin1Char('.')), QStringLiteral("pType is invalid"))
                            .arg(static_cast<qulonglong>(reinterpret_cast<uintptr_t>(pointer)), 8, 16, QLatin1Char(' ')));
        return;
    }
    type->CheckPointers(path, findings);
}

VnNamedObject* VnType::BuiltInNamedType(const VnModel* model, int id)
{
    return model ? model->PredefinedObject(VnNamedObject::TypeKind, id) : nullptr;
}
