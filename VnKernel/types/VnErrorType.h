#pragma once

#include "types/VnType.h"

// The type of error literals. One shared instance exists; it keeps one shared error scalar
// per code 0 to 8, one for the empty code and one for the error code 0x7FFFFFFF ("#N/A"),
// and hands them out by code. The shared values are returned shared, never copied.
class VnErrorType : public VnType
{
public:
    // The shared error type; made once, never null.
    static VnErrorType* Instance();
    // The shared scalar of a code: 0 to 8, the empty code; any other code the error code.
    static VnValue ValueOfCode(VnError code);
    static VnValue UndefinedValue();
    static VnValue EmptyValue();
    static VnValue ValueErrorValue();
    static VnValue UnitErrorValue();
    static VnValue DimensionErrorValue();
    static VnValue DivisionErrorValue();

    int Kind() const override { return ErrorKind; }
    int Cardinality() const override { return VnError::CodeCount; }
    bool Countable() const override { return true; }
    bool IsPrimitive() const override { return true; }
    VnPtr<VnType> UnboundedType() const override;
    VnPtr<VnType> BaseType() const override;
    VnPtr<VnType> CreateLevelType(int level) const override;
    // The shared value of an ordinal (a code).
    VnValue operator[](int ordinal) const override;
    const VnErrorType* CastToError() const override { return this; }

private:
    VnErrorType();
    ~VnErrorType() override;

    VnValue mCodes[VnError::CodeCount];
    VnValue mEmpty;
    VnValue mUndefined;
};
