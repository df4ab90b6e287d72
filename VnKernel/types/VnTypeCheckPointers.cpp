#include "types/VnElementListType.h"
#include "types/VnLevelInListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnSubsetType.h"

#include <QStringList>

#include <cstdint>

namespace {

// Walks one member that holds a type: its name joins the path while the type is checked.
void CheckMember(const VnShared* pointer, const QString& member, QStringList& path, QStringList& findings)
{
    path.append(member);
    VnType::CheckTypePointer(pointer, path, findings);
    path.removeLast();
}

}  // namespace

void VnListSubrangeType::CheckPointers(QStringList& path, QStringList& findings) const
{
    CheckMember(mBase.get(), QStringLiteral("mBase"), path, findings);
}

void VnElementListType::CheckPointers(QStringList& path, QStringList& findings) const
{
    for (int k = 0; k < mLevels.size(); ++k)
        CheckMember(mLevels[k].get(), QStringLiteral("mLevels[%1]").arg(k), path, findings);
}

void VnLevelInListType::CheckPointers(QStringList& path, QStringList& findings) const
{
    const VnElementListType* list = List();
    if (!list)
        return;
    // The run-time type test of the type pointer check, without walking on into the list.
    const auto* shared = static_cast<const VnShared*>(list);
    if (dynamic_cast<const VnType*>(shared))
        return;
    path.append(QStringLiteral("mList"));
    findings.append(QStringLiteral("%1: %2 Ptr:%3")
                        .arg(path.join(QLatin1Char('.')), QStringLiteral("pType is invalid"))
                        .arg(static_cast<qulonglong>(reinterpret_cast<uintptr_t>(shared)), 8, 16, QLatin1Char(' ')));
    path.removeLast();
}

template <class T>
void VnSubsetType<T>::CheckPointers(QStringList& path, QStringList& findings) const
{
    CheckMember(mSuperset.get(), QStringLiteral("mSuperset"), path, findings);
}

template void VnSubsetType<VnEnumeration>::CheckPointers(QStringList&, QStringList&) const;
template void VnSubsetType<VnError>::CheckPointers(QStringList&, QStringList&) const;
template void VnSubsetType<VnInteger>::CheckPointers(QStringList&, QStringList&) const;
template void VnSubsetType<VnLogical>::CheckPointers(QStringList&, QStringList&) const;
template void VnSubsetType<VnReal>::CheckPointers(QStringList&, QStringList&) const;
template void VnSubsetType<QString>::CheckPointers(QStringList&, QStringList&) const;
template void VnSubsetType<VnValue>::CheckPointers(QStringList&, QStringList&) const;
