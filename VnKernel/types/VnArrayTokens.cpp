#include "types/VnType.h"

#include "base/VnException.h"
#include "tokens/VnTokenlist.h"
#include "tokens/VnTruncateException.h"
#include "types/VnRealType.h"
#include "types/VnSparseArrayElementVisitor.h"
#include "values/VnDimensions.h"
#include "values/VnValue.h"

#include <algorithm>
#include <cstring>

namespace {

// Sets an option of the list for the lifetime of the guard, restoring it on every path.
class OptionGuard
{
public:
    OptionGuard(VnTokenlist& list, VnTokenlist::Option option, bool on)
        : mList(list), mOption(option), mWasOn(list.HasOption(option))
    {
        mList.SetOption(mOption, on);
    }
    ~OptionGuard() { mList.SetOption(mOption, mWasOn); }
    OptionGuard(const OptionGuard&) = delete;
    OptionGuard& operator=(const OptionGuard&) = delete;

private:
    VnTokenlist& mList;
    VnTokenlist::Option mOption;
    bool mWasOn;
};

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The dimensions separated by the list separator, the first carrying no layout.
void WriteDimensionList(VnTokenlist& list, const VnDimensions& dimensions)
{
    for (int i = 0; i < dimensions.Count(); ++i) {
        if (i > 0)
            list.AppendListSeparator(VnTokenRef::Null);
        dimensions.At(i).WriteTokens(list, i > 0 ? VnTokenRef::One : VnTokenRef::Null);
    }
}

bool IsOneBasedIndex(const VnDimension& dimension)
{
    return dimension.Type() && dimension.Type()->IsOneBased() && !dimension.HasSelection();
}

}  // namespace

bool VnValue::RValue::IsPackedArray() const
{
    const VnDimensions& dimensions = Dimensions();
    if (dimensions.Count() == 0 || dimensions.Representation().HasKeyIndex() || !Type())
        return false;
    switch (Type()->Kind()) {
    case VnType::ErrorKind:
    case VnType::IntegerKind:
    case VnType::RealKind:
    case VnType::LogicalKind:
    case VnType::ListKind:
        return true;
    default:
        return false;
    }
}

bool VnValue::IsPackedArray(const VnValue& value)
{
    return value && value->IsPackedArray();
}

namespace {

// A null mixed value: with words the empty token and the mixed type tag, which is written
// even when the list omits type tags; nothing without words.
void WriteNullMixed(VnTokenlist& tokens, const VnType& mixed)
{
    if (!tokens.EquationForm())
        return;
    tokens.AppendEmptyName(VnTokenRef::Null);
    if (tokens.HasOption(VnTokenlist::TypedElements))
        return;
    tokens.AppendBuiltIn(VnTokenlist::OpenParenToken, VnTokenRef::Null);
    mixed.InlineTokens(tokens);
    tokens.AppendBuiltIn(VnTokenlist::CloseParenToken, VnTokenRef::Null);
}

}  // namespace

// Arrays go to the array writer; a scalar is read in the type's element kind (a null handle as
// the kind's empty value) and written by the typed form. A mixed type writes what a mixed value
// holds, and any other value, by the value's own type.
void VnType::ToTokens(VnTokenlist& tokens, const VnValue& value, int layout) const
{
    const VnTokenRef context(static_cast<uint32_t>(layout));
    if (VnValue::IsArray(value)) {
        AppendArrayTokens(tokens, context, value);
        return;
    }
    const int first = tokens.Count();
    switch (Kind()) {
    case IntegerKind:
        ToTokens(tokens, value ? value->ToInteger() : VnInteger());
        break;
    case RealKind:
        ToTokens(tokens, value ? value->ToReal() : VnReal::Empty());
        break;
    case ListKind:
        ToTokens(tokens, value ? value->ToEnumeration() : VnEnumeration());
        break;
    case LogicalKind:
        ToTokens(tokens, value ? value->ToLogical() : VnLogical());
        break;
    case TextKind:
        ToTokens(tokens, VnValue::Text(value));
        break;
    case ErrorKind:
        ToTokens(tokens, value ? value->ToError() : VnError());
        break;
    case MixedKind: {
        // What a mixed value holds; one that holds nothing counts as a null handle.
        VnValue inner = value;
        if (value && value->Type() && value->Type()->Kind() == MixedKind) {
            inner = VnValue::Inner(value);
            if (inner.get() == value.get())
                inner = VnValue();
        }
        if (inner && inner->Type()) {
            inner->Type()->ToTokens(tokens, inner, layout);
            return;
        }
        WriteNullMixed(tokens, *this);
        break;
    }
    default:
        throw VnSystemException(__LINE__, __FILE__, Vn::Kernel::InvalidCaseText().arg(QStringLiteral("VnType::ToTokens")));
    }
    // The typed forms start without layout.
    if (tokens.Count() > first)
        tokens.SetLayoutAt(first, static_cast<uint32_t>(layout));
}

void VnType::SparseArrayElementVisitor::operator()(const VnDimensions::Key& keys, uint32_t index)
{
    VnTokenlist& list = *mList;
    list.AppendDimensionListTerminator(VnTokenRef::One);
    const VnDimensions& dimensions = mArray->Dimensions();
    for (int d = 0; d < dimensions.Count() && d < keys.size(); ++d) {
        if (d > 0)
            list.AppendListSeparator(VnTokenRef::Null);
        const VnType* type = dimensions.At(d).Type();
        VnValue key = type ? type->CreateValue(keys[d]) : VnValue();
        if (!key)
            key = keys[d];
        if (key)
            key->WriteTokens(list, static_cast<int>(VnToken::Space));
    }
    list.AppendKeyTerminator(VnTokenRef::One);
    const OptionGuard typed(list, VnTokenlist::TypedElements, mArray->ElementKind() != MixedKind);
    mArray->WriteElementAt(list, &VnTokenRef::One, index);
}

void VnType::AppendArrayTokens(VnTokenlist& list, const VnTokenRef& context, VnValue value)
{
    if (!value)
        return;
    const uint32_t n = value->ElementCount();
    if (!list.HasOption(VnTokenlist::TypeAnnotation) && n == 0) {
        list.AppendArrayOpen(context);
        list.AppendArrayClose(VnTokenRef::Null);
        return;
    }
    const VnDimensions dimensions = value->Dimensions();
    VnConstPtr<VnType> type(value->Type());
    VnConstPtr<VnUnit> unit = type->Unit();
    const bool packed = list.HasOption(VnTokenlist::PackedArrays) && value->IsPackedArray();

    // Real arrays are written in their unit's normalised form.
    if (type->Kind() == RealKind) {
        VnConstPtr<VnUnit> normal = VnUnit::Normalized(*unit, 0);
        const auto* realType = dynamic_cast<const VnRealType*>(type.get());
        if (realType && (!SameBits(normal->Scale(), unit->Scale()) || !SameBits(normal->Offset(), unit->Offset()))) {
            const VnPtr<VnType> retyped = VnRealType::WithUnit(*realType, normal.get());
            VnValue copy = retyped->CreateValue(dimensions);
            if (copy && copy->ElementCount() == n) {
                copy->Assign(*value);
                value = copy;
                type = VnConstPtr<VnType>(retyped.get());
            }
        }
        unit = normal;
    }
    const VnUnit* packedUnit = type->Kind() == RealKind ? unit.get() : nullptr;
    const bool typedElements = value->ElementKind() != MixedKind;

    if (list.HasOption(VnTokenlist::BareElements)) {
        try {
            if (packed) {
                value->WritePacked(list, &context, packedUnit);
            } else {
                const uint32_t k = dimensions.Count() > 0 ? std::min(dimensions.At(0).ElementCount(), n) : n;
                const OptionGuard typed(list, VnTokenlist::TypedElements, typedElements);
                value->WriteElementRange(list, &context, 0, k);
            }
        } catch (const VnTruncateException&) {
            // No bracket was opened: the ellipsis alone marks the cut.
            list.ResetLimit();
            list.AppendEllipsis(VnTokenRef::One);
        }
        list.ResetLimit();
        return;
    }

    try {
        VnTokenRef open = context;
        if (packed && list.HasOption(VnTokenlist::AssignmentPrefix)) {
            list.AppendKeywordData(context);
            open = VnTokenRef::One;
        }
        list.AppendArrayOpen(open);
        const bool shortcuts = n > 0 && !list.HasOption(VnTokenlist::DimensionsSuppressed);
        if (packed) {
            WriteDimensionList(list, dimensions);
            list.AppendDimensionListTerminator(VnTokenRef::One);
            value->WritePacked(list, &VnTokenRef::Null, packedUnit);
        } else if (shortcuts && dimensions.Count() == 1 && IsOneBasedIndex(dimensions.At(0))) {
            const OptionGuard typed(list, VnTokenlist::TypedElements, typedElements);
            value->WriteElementRange(list, &VnTokenRef::Null, 0, dimensions.At(0).ElementCount());
        } else if (shortcuts && dimensions.Count() == 2 && IsOneBasedIndex(dimensions.At(0)) &&
                   IsOneBasedIndex(dimensions.At(1))) {
            const uint32_t rows = dimensions.At(0).ElementCount();
            const uint32_t columns = dimensions.At(1).ElementCount();
            for (uint32_t i = 0; i < rows; ++i) {
                if (i > 0)
                    list.AppendRowSeparator(VnTokenRef::One);
                value->WriteElementRange(list, i > 0 ? &VnTokenRef::One : &VnTokenRef::Null, columns * i,
                                         columns * (i + 1));
            }
        } else if (dimensions.Representation().HasKeyIndex()) {
            WriteDimensionList(list, dimensions);
            SparseArrayElementVisitor visitor(*value, list);
            dimensions.VisitKeys(visitor);
        } else {
            WriteDimensionList(list, dimensions);
            list.AppendDimensionListTerminator(VnTokenRef::One);
            const OptionGuard typed(list, VnTokenlist::TypedElements, typedElements);
            const uint32_t total = std::min(dimensions.ElementCount(), n);
            const uint32_t row = dimensions.Count() == 1 ? total : dimensions.At(dimensions.Count() - 1).ElementCount();
            for (uint32_t w = 0; row > 0 && w < total; w += row) {
                if (w > 0)
                    list.AppendListSeparator(VnTokenRef::Null);
                value->WriteElementRange(list, &VnTokenRef::One, w, std::min(w + row, total));
            }
        }
        list.ResetLimit();
        list.AppendArrayClose(VnTokenRef::Null);
    } catch (const VnTruncateException&) {
        list.ResetLimit();
        list.AppendEllipsis(VnTokenRef::One);
        list.AppendArrayClose(VnTokenRef::Null);
    }
    list.ResetLimit();

    if (list.HasOption(VnTokenlist::TypeAnnotation)) {
        const VnPtr<VnType> unbounded = type->UnboundedType();
        const VnType* t = list.HasOption(VnTokenlist::ConstrainedTypesKept) && type->Constrained() ? type.get()
                                                                                                  : unbounded.get();
        if (!t)
            return;
        const VnValue firstElement = n > 0 ? value->ElementAt(0) : VnValue();
        const bool implicit = !list.HasOption(VnTokenlist::AssignmentPrefix) && !packed && t->Kind() != MixedKind &&
                              t == unbounded.get() && n > 0 && firstElement && firstElement->IsFinite() &&
                              t->HasPlainUnit();
        if (!implicit) {
            list.AppendKeywordAs(VnTokenRef::One);
            const int first = list.Count();
            t->ReferenceTokens(list);
            if (list.Count() > first)
                list.SetLayoutAt(first, VnToken::Space);
        }
        return;
    }
    if (type->Kind() == RealKind && unit.get() != VnUnit::One() && !VnUnit::IsPureNumber(*unit) &&
        (!list.HasOption(VnTokenlist::CalendarUnitsImplicit) || !VnUnit::IsCalendarUnit(*unit))) {
        list.MarkSuffix();
        unit->WriteTokens(list, VnTokenRef::One);
    }
}
