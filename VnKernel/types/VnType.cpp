#include "types/VnType.h"

#include "base/VnException.h"
#include "values/VnDimensions.h"
#include "values/VnValue.h"

namespace {

[[noreturn]] void RaiseNeverCalled(int line, const char* function)
{
    throw VnSystemException(line, "VnKernel/VnType", Vn::Kernel::NeverCalledText(QString::fromLatin1(function)));
}

}  // namespace

VnType::~VnType() = default;

int VnType::Flags() const
{
    return 0;
}

int VnType::ListKindCode() const
{
    return 0;
}

bool VnType::IsSubset() const
{
    return false;
}

bool VnType::IsSameType(const VnType* a, const VnType* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->Kind() == b->Kind() && a->IsSubset() == b->IsSubset() && a->Equals(*b);
}

bool VnType::Equals(const VnType&) const
{
    return false;
}

bool VnType::IsCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "VnType::IsCompatible");
}

bool VnType::Accepts(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "VnType::Accepts");
}

int32_t VnType::ElementCount() const
{
    RaiseNeverCalled(__LINE__, "VnType::ElementCount");
}

VnValue VnType::ElementValue(int32_t) const
{
    RaiseNeverCalled(__LINE__, "VnType::ElementValue");
}

QString VnType::ElementTextAt(int32_t) const
{
    RaiseNeverCalled(__LINE__, "VnType::ElementTextAt");
}

int32_t VnType::OrdinalOf(const VnValue&) const
{
    RaiseNeverCalled(__LINE__, "VnType::OrdinalOf");
}

double VnType::PositionOfValue(const VnValue&, int) const
{
    RaiseNeverCalled(__LINE__, "VnType::PositionOfValue");
}

VnPtr<VnType> VnType::SubsetOfOrdinals(const QVector<int32_t>&) const
{
    RaiseNeverCalled(__LINE__, "VnType::SubsetOfOrdinals");
}

uint32_t VnType::ByteSize() const
{
    return sizeof(VnType);
}

void VnType::ToTokens(VnTokenlist&, const VnValue&, int) const
{
    RaiseNeverCalled(__LINE__, "VnType::ToTokens");
}

VnValue VnType::CreateValue() const
{
    RaiseNeverCalled(__LINE__, "VnType::CreateValue()");
}

VnValue VnType::CreateValue(const VnDimensions&) const
{
    RaiseNeverCalled(__LINE__, "VnType::CreateValue(VnDimensions)");
}

VnValue VnType::CreateValue(VnReal) const
{
    RaiseNeverCalled(__LINE__, "VnType::CreateValue(VnReal)");
}

VnValue VnType::CreateValue(VnInteger) const
{
    RaiseNeverCalled(__LINE__, "VnType::CreateValue(VnInteger)");
}

VnValue VnType::CreateValue(VnLogical) const
{
    RaiseNeverCalled(__LINE__, "VnType::CreateValue(VnLogical)");
}

VnValue VnType::CreateValue(VnEnumeration) const
{
    RaiseNeverCalled(__LINE__, "VnType::CreateValue(VnEnumeration)");
}

VnValue VnType::CreateValue(VnError) const
{
    RaiseNeverCalled(__LINE__, "VnType::CreateValue(VnError)");
}

VnValue VnType::CreateValue(const QString&) const
{
    RaiseNeverCalled(__LINE__, "VnType::CreateValue(QString)");
}

VnValue VnType::Convert(const VnValue&) const
{
    return VnValue();
}

VnType::Registry::~Registry()
{
    for (auto& slot : mSlots)
        ReleaseShared(slot.exchange(nullptr, std::memory_order_acq_rel));
}

bool VnType::Registry::Register(VnType* type)
{
    if (!type)
        throw VnSystemException(__LINE__, "VnKernel/VnType", VnSystemException::ClassMethodText(*this, "Register", QStringLiteral("null type")));
    const int kind = type->Kind();
    if (kind < 0 || kind >= KindCount)
        throw VnSystemException(__LINE__, "VnKernel/VnType", Vn::Kernel::InvalidCaseText().arg(kind));
    // The slot's reference is taken before publishing, so a reader never sees an unowned type.
    AddShared(type);
    VnType* expected = nullptr;
    if (mSlots[kind].compare_exchange_strong(expected, type, std::memory_order_acq_rel))
        return true;
    ReleaseShared(type);
    return expected == type;
}

VnType* VnType::Registry::Find(int kind) const
{
    if (kind < 0 || kind >= KindCount)
        throw VnSystemException(__LINE__, "VnKernel/VnType", Vn::Kernel::InvalidCaseText().arg(kind));
    return mSlots[kind].load(std::memory_order_acquire);
}

VnType::Registry& VnType::BuiltIns()
{
    // Never destroyed: built-in types outlive every value, including those released at exit.
    static Registry* const builtIns = new Registry;
    return *builtIns;
}
