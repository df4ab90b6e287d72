#include "types/VnType.h"

#include "base/VnException.h"
#include "types/VnElementOrder.h"

namespace {

[[noreturn]] void RaiseInvalidKind(int line, const char* method)
{
    throw VnSystemException(line, "VnKernel/VnType", Vn::Kernel::InvalidCaseText().arg(QString::fromLatin1(method)));
}

}  // namespace

// The element kind of a type follows from its kind code, so one body serves every type; subsets
// and list subranges sort as their superset, whose kind they share.

void VnType::Sort(void* values, int count) const
{
    if (count <= 0)
        return;
    const auto n = static_cast<uint32_t>(count);
    switch (Kind()) {
    case ErrorKind: Vn::Kernel::SortElements(static_cast<VnError*>(values), n); return;
    case MixedKind: Vn::Kernel::SortElements(static_cast<VnValue*>(values), n); return;
    case IntegerKind: Vn::Kernel::SortElements(static_cast<VnInteger*>(values), n); return;
    case RealKind: Vn::Kernel::SortElements(static_cast<VnReal*>(values), n); return;
    case TextKind: Vn::Kernel::SortElements(static_cast<QString*>(values), n); return;
    case LogicalKind: Vn::Kernel::SortElements(static_cast<VnLogical*>(values), n); return;
    case ListKind: Vn::Kernel::SortElements(static_cast<VnEnumeration*>(values), n); return;
    default: RaiseInvalidKind(__LINE__, "VnType::Sort");
    }
}

void VnType::SortList(QVector<int>& positions, const void* values, bool ascending) const
{
    switch (Kind()) {
    case ErrorKind: Vn::Kernel::SortPositions(positions, static_cast<const VnError*>(values), ascending); return;
    case MixedKind: Vn::Kernel::SortPositions(positions, static_cast<const VnValue*>(values), ascending); return;
    case IntegerKind: Vn::Kernel::SortPositions(positions, static_cast<const VnInteger*>(values), ascending); return;
    case RealKind: Vn::Kernel::SortPositions(positions, static_cast<const VnReal*>(values), ascending); return;
    case TextKind: Vn::Kernel::SortPositions(positions, static_cast<const QString*>(values), ascending); return;
    case LogicalKind: Vn::Kernel::SortPositions(positions, static_cast<const VnLogical*>(values), ascending); return;
    case ListKind: Vn::Kernel::SortPositions(positions, static_cast<const VnEnumeration*>(values), ascending); return;
    default: RaiseInvalidKind(__LINE__, "VnType::SortList");
    }
}
