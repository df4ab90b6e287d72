#include "types/VnType.h"

#include <cmath>

// ---- Shaping of real positions

VnReal VnType::ShapedPosition(VnReal position, int mode, int32_t count)
{
    if (count <= 0)
        return VnReal::Empty();
    const int inner = mode & 7;
    const int below = (mode >> 4) & 3;
    const int above = (mode >> 6) & 3;
    const double last = static_cast<double>(count) - 1.0;
    // The lower test counts an empty position as 0; the upper test does not, so an empty
    // position lies above the range.
    if (VnReal::Less(-0.000001, position).code == VnLogical::True) {
        if (!(position.value < static_cast<double>(count) - 0.999999)) {
            switch (above) {
            case 0: return inner == 2 ? VnReal(last) : VnReal::Empty();
            case 2: return last;
            case 3: return VnReal::Empty();
            default: break;  // 1: as inside
            }
        }
    } else {
        // Below the range, or a comparison with an error position.
        switch (below) {
        case 0: return inner == 3 ? VnReal(0.0) : VnReal::Empty();
        case 2: return 0.0;
        case 3: return VnReal::Empty();
        default: break;  // 1: as inside
        }
    }
    switch (inner) {
    case 1: return position;
    case 2: return std::floor(VnReal::Add(position, 0.000001).value);
    case 3: return std::ceil(VnReal::Subtract(position, 0.000001).value);
    default: break;
    }
    const double p = VnReal::IsEmpty(position.value) ? 0.0 : position.value;
    if (p < 0.000001)
        return 0.0;
    const double whole = std::floor(p);
    const double fraction = p - whole;
    if (fraction < 0.000001)
        return whole;
    if (fraction > 0.999999)
        return std::ceil(p);
    return VnReal::Empty();
}

// ---- Base answers: the forms a type does not support

VnReal VnType::RealOrdinalEx(VnEnumeration, int, int) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnEnumeration"); }
VnReal VnType::RealOrdinalEx(const QString&, int, int) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "QString"); }
VnReal VnType::RealOrdinalEx(VnLogical, int, int) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnLogical"); }
VnReal VnType::RealOrdinalEx(VnReal, int, int) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnReal"); }
VnReal VnType::RealOrdinalEx(VnInteger, int, int) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnInteger"); }
VnReal VnType::RealOrdinalEx(VnError, int, int) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnError"); }

VnReal VnType::RealOrdinalEx(const VnValue::RElement&, int, int) const
{
    RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnValueElement");
}

VnReal VnType::RealOrdinalEx(const VnValue&, int, int) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnValue"); }


VnValue VnType::ValueAt(double position, int) const
{
    // Truncated toward zero; a NaN or a position beyond the 32-bit range reads as a special code.
    return ElementValue(VnInteger::FromReal(position).code);
}
