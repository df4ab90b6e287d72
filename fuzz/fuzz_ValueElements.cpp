// Element storage byte forms of every element kind: the first byte picks the kind, the rest is
// the stored form. Fixed-width kinds read any bytes; text entries cut short raise. What was read
// writes and reads back unchanged.
#include "values/VnValueElementVector.h"

#include "base/VnException.h"
#include "base/VnPtr.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"

#include "VnFuzzInput.h"

#include <cstdlib>

namespace {

const VnType* ElementType(uint8_t selector)
{
    static const VnPtr<VnElementListType> list(new VnElementListType(8, nullptr));
    switch (selector % 6) {
    case 0: return VnErrorType::Instance();
    case 1: return VnIntegerType::Instance();
    case 2: return VnRealType::Instance();
    case 3: return VnStringType::Instance();
    case 4: return VnLogicalType::Instance();
    default: return list.get();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray stored = FuzzBytes(data + 1, size - 1);
    VnValueElementVector elements(ElementType(data[0]), 0);
    try {
        elements.FromBytes(stored);
    } catch (const VnSystemException&) {
        return 0;
    }
    const QByteArray written = elements.ToBytes();
    VnValueElementVector again(ElementType(data[0]), 0);
    again.FromBytes(written);
    if (again.ToBytes() != written || again.Count() != elements.Count())
        std::abort();
    return 0;
}
