#include "types/VnErrorType.h"

#include "values/VnScalarValue.h"

namespace {

VnValue SharedErrorValue(const VnType* type, int32_t code)
{
    VnValue value(new VnScalarValue<VnError>(type, VnError(code)));
    value->MakePermanent();
    return value;
}

}  // namespace

VnErrorType::VnErrorType()
{
    for (int32_t code = 0; code < VnError::CodeCount; ++code)
        mCodes[code] = SharedErrorValue(this, code);
    mEmpty = SharedErrorValue(this, VnError::Empty);
    mUndefined = SharedErrorValue(this, VnError::Error);
}

VnErrorType::~VnErrorType() = default;

VnErrorType* VnErrorType::Instance()
{
    static VnErrorType* const instance = [] {
        auto* type = new VnErrorType;
        // Permanent before it is registered, so a refused registration cannot release it.
        type->MakePermanent();
        BuiltIns().Register(type);
        return type;
    }();
    return instance;
}

VnValue VnErrorType::ValueOfCode(VnError code)
{
    const VnErrorType* type = Instance();
    if (code.code >= 0 && code.code < VnError::CodeCount)
        return type->mCodes[code.code];
    return code.code == VnError::Empty ? type->mEmpty : type->mUndefined;
}

VnValue VnErrorType::UndefinedValue() { return Instance()->mUndefined; }
VnValue VnErrorType::EmptyValue() { return Instance()->mEmpty; }
VnValue VnErrorType::ValueErrorValue() { return ValueOfCode(VnError::Value); }
VnValue VnErrorType::UnitErrorValue() { return ValueOfCode(VnError::Unit); }
VnValue VnErrorType::DimensionErrorValue() { return ValueOfCode(VnError::Dimension); }
VnValue VnErrorType::DivisionErrorValue() { return ValueOfCode(VnError::DivideByZero); }

VnPtr<VnType> VnErrorType::UnboundedType() const { return Instance(); }
VnPtr<VnType> VnErrorType::BaseType() const { return Instance(); }
VnPtr<VnType> VnErrorType::CreateLevelType(int level) const { return level == 0 ? Self() : nullptr; }
VnValue VnErrorType::operator[](int ordinal) const { return ValueOfCode(ordinal); }
