#pragma once

#include "types/VnType.h"

#include <QString>
#include <QVector>

// Base of the test types: every operation a concrete type must provide raises the never-called
// error, so a test type overrides only what its test uses.
class VnTestType : public VnType
{
public:
    using VnType::Contains;
    using VnType::CreateSubrange;
    using VnType::CreateValue;
    using VnType::LowerBound;
    using VnType::Ordinal;
    using VnType::OrdinalLowerBound;
    using VnType::RealOrdinalEx;
    using VnType::StepAt;
    using VnType::ValueAt;
    using VnType::ValueText;

    VnPtr<VnType> CreateLevelType(int) const override { RaiseNeverCalled(__LINE__, "CreateLevelType", "int"); }
    VnPtr<VnType> BaseType() const override { RaiseNeverCalled(__LINE__, "BaseType"); }
    bool Countable() const override { RaiseNeverCalled(__LINE__, "Countable"); }
    bool HasRegularSteps() const override { RaiseNeverCalled(__LINE__, "HasRegularSteps"); }
    bool Constrained() const override { RaiseNeverCalled(__LINE__, "Constrained"); }
    bool HasLowerBound() const override { RaiseNeverCalled(__LINE__, "HasLowerBound"); }
    bool HasUpperBound() const override { RaiseNeverCalled(__LINE__, "HasUpperBound"); }
    bool HasMinValue() const override { RaiseNeverCalled(__LINE__, "HasMinValue"); }
    bool HasMaxValue() const override { RaiseNeverCalled(__LINE__, "HasMaxValue"); }
    int Cardinality() const override { RaiseNeverCalled(__LINE__, "Cardinality"); }
    bool IsNumeric() const override { RaiseNeverCalled(__LINE__, "IsNumeric"); }
    VnValue operator[](int) const override { RaiseNeverCalled(__LINE__, "operator[]", "int"); }
    VnValue FirstValue() const override { RaiseNeverCalled(__LINE__, "FirstValue"); }
    VnValue LastValue() const override { RaiseNeverCalled(__LINE__, "LastValue"); }
    VnValue EndBound() const override { RaiseNeverCalled(__LINE__, "EndBound"); }
    VnValue StopValue() const override { RaiseNeverCalled(__LINE__, "StopValue"); }
    VnValue EndValue() const override { RaiseNeverCalled(__LINE__, "EndValue"); }
    void StepAt(int, VnValue::RValue&) const override { RaiseNeverCalled(__LINE__, "StepAt", "VnValue::RValue"); }
    void StepAt(int, VnValue&) const override { RaiseNeverCalled(__LINE__, "StepAt", "VnValue"); }
    void ValueAt(int, VnValue::RValue&) const override { RaiseNeverCalled(__LINE__, "ValueAt", "VnValue::RValue"); }
    void ValueAt(int, VnValue&) const override { RaiseNeverCalled(__LINE__, "ValueAt", "VnValue"); }
    VnPtr<VnType> DifferenceType() const override { RaiseNeverCalled(__LINE__, "DifferenceType"); }
    bool Equidistant() const override { RaiseNeverCalled(__LINE__, "Equidistant"); }
    bool StepEquals(const VnValue&) const override { RaiseNeverCalled(__LINE__, "StepEquals", "VnValue"); }
    int MatchExact(const VnValue&, const void*, int) const override { RaiseNeverCalled(__LINE__, "MatchExact", "VnValue"); }
    int MatchLower(const VnValue&, const void*, int) const override { RaiseNeverCalled(__LINE__, "MatchLower", "VnValue"); }
    int MatchUpper(const VnValue&, const void*, int) const override { RaiseNeverCalled(__LINE__, "MatchUpper", "VnValue"); }
    VnValue LowerBound(const VnValue&) const override { RaiseNeverCalled(__LINE__, "LowerBound", "VnValue"); }
    int OrdinalLowerBound(const VnValue&) const override { RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "VnValue"); }
    bool Contains(const void*, int) const override { RaiseNeverCalled(__LINE__, "Contains", "values, int"); }
    bool Contains(const VnValue::RElement&) const override { RaiseNeverCalled(__LINE__, "Contains", "VnValueElement"); }
    bool Contains(const VnValue&) const override { RaiseNeverCalled(__LINE__, "Contains", "VnValue"); }
    QVector<int> NotContained(const void*, int) const override { RaiseNeverCalled(__LINE__, "NotContained", "values, int"); }
    VnReal RealOrdinalEx(const VnValue&) const override { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnValue"); }
    VnReal RealOrdinalEx(const VnValue::RElement&) const override { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnValueElement"); }
    int Ordinal(const VnValue::RElement&) const override { RaiseNeverCalled(__LINE__, "Ordinal", "VnValueElement"); }
    int Ordinal(const VnValue&) const override { RaiseNeverCalled(__LINE__, "Ordinal", "VnValue"); }
    QString ElementName(int, const DisplayContext&) const override { RaiseNeverCalled(__LINE__, "ElementName", "int"); }
    QString ElementLabel(int, const DisplayContext&) const override { RaiseNeverCalled(__LINE__, "ElementLabel", "int"); }
    void GetTypeTokens(VnTokenlist&) const override { RaiseNeverCalled(__LINE__, "GetTypeTokens", "VnTokenlist"); }
    void InlineTokens(VnTokenlist&) const override { RaiseNeverCalled(__LINE__, "InlineTokens", "VnTokenlist"); }
    QString ValueText(const VnValue&, const DisplayContext&) const override { RaiseNeverCalled(__LINE__, "ValueText", "VnValue"); }
    VnValue CreateValue(const VnDimensions&) const override { RaiseNeverCalled(__LINE__, "CreateValue", "VnDimensions"); }
    VnValue CreateValue(const VnValue::RElement&) const override { RaiseNeverCalled(__LINE__, "CreateValue", "VnValueElement"); }
    VnValue CreateValue(const VnType&, const VnValue&) const override { RaiseNeverCalled(__LINE__, "CreateValue", "VnType, VnValue"); }
    VnValue CreateValue() const override { RaiseNeverCalled(__LINE__, "CreateValue"); }
    VnValue CreatePlusInfinityValue() const override { RaiseNeverCalled(__LINE__, "CreatePlusInfinityValue"); }
    VnValue CreateMinusInfinityValue() const override { RaiseNeverCalled(__LINE__, "CreateMinusInfinityValue"); }
    VnValue CreateErrorValue() const override { RaiseNeverCalled(__LINE__, "CreateErrorValue"); }
    VnValue CreateEmptyValue() const override { RaiseNeverCalled(__LINE__, "CreateEmptyValue"); }
    VnValue CreateValueFromReal(VnReal) const override { RaiseNeverCalled(__LINE__, "CreateValueFromReal", "VnReal"); }
    VnPtr<VnType> CreateSubrange(const VnValue&, const VnValue&, bool) const override { RaiseNeverCalled(__LINE__, "CreateSubrange", "VnValue, VnValue, bool"); }
    VnPtr<VnType> CreateSubrange(const VnValue&, const VnValue&) const override { RaiseNeverCalled(__LINE__, "CreateSubrange", "VnValue, VnValue"); }
    VnPtr<VnType> CreateSubrange(int, int) const override { RaiseNeverCalled(__LINE__, "CreateSubrange", "int, int"); }
    VnPtr<VnType> CreateSubset(const QVector<int>&) const override { RaiseNeverCalled(__LINE__, "CreateSubset", "QVector<int>"); }
    VnPtr<VnType> CreateSubset() const override { RaiseNeverCalled(__LINE__, "CreateSubset"); }
    VnPtr<VnType> AsSubset() const override { RaiseNeverCalled(__LINE__, "AsSubset"); }
    VnPtr<VnType> ToCompatible(const VnType&) const override { RaiseNeverCalled(__LINE__, "ToCompatible", "VnType"); }
    VnPtr<VnType> operator|(const VnType&) const override { RaiseNeverCalled(__LINE__, "operator|", "VnType"); }
    VnPtr<VnType> UnionWith(const VnType&) const override { RaiseNeverCalled(__LINE__, "UnionWith", "VnType"); }
    VnPtr<VnType> operator&(const VnType&) const override { RaiseNeverCalled(__LINE__, "operator&", "VnType"); }
    VnPtr<VnType> IntersectionWith(const VnType&) const override { RaiseNeverCalled(__LINE__, "IntersectionWith", "VnType"); }
    bool IsLess(const VnType&) const override { RaiseNeverCalled(__LINE__, "IsLess", "VnType"); }
};
