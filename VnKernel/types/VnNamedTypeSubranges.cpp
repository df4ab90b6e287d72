#include "types/VnNamedType.h"

#include "model/VnModel.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"
#include "types/VnTypeDefinition.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"

#include <memory>

// The named subranges of a list: the named types below the list's named type whose
// definitions name a first element, "to" and a last element.

namespace {

// x <= y; an operand that is a special code compares exactly, and only a true answer counts.
bool LessOrEqual(int64_t x, int64_t y)
{
    constexpr int64_t bound = 2147483646;
    if (x > -bound && x < bound && y > -bound && y < bound)
        return x <= y;
    const auto code = [](int64_t v) {
        return VnInteger(static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v));
    };
    return VnInteger::LessOrEqualExact(code(x), code(y)) == VnLogical::True;
}

// The named types directly below the object, in the order of the model's index.
QVector<VnNamedType*> NamedTypesBelow(const VnNamedObject* object)
{
    QVector<VnNamedType*> types;
    for (VnNamedObject* child : object->Children()) {
        if (child->Kind() == VnNamedObject::TypeKind)
            if (auto* type = dynamic_cast<VnNamedType*>(child))
                types.append(type);
    }
    return types;
}

// Which references of the old element a replacement takes.
enum class Reference { Any, First, Last };

// The definition's tokens with the name tokens of oldElement that the selection takes
// replaced by name tokens of newElement (same layout words); null when nothing changed. In a
// definition with "to" the first element is the name before it and the last the name after
// it; a definition without "to" has every reference taken.
std::unique_ptr<VnTokenlist> Replaced(VnNamedType& type, VnNamedObject* oldElement, VnNamedObject* newElement,
                                      Reference which)
{
    const VnTypeDefinition* definition = type.Definition();
    if (!definition)
        return nullptr;
    const QVector<VnTokenRef>& items = definition->Tokens().Items();
    int to = -1;
    for (int i = 0; i < items.size() && to < 0; ++i) {
        if (items[i].Kind() == VnToken::RToken::NameKind && items[i].IsKeyword(VnReservedWords::To))
            to = i;
    }
    auto copy = std::make_unique<VnTokenlist>(&type, definition->Tokens().Locale());
    bool changed = false;
    for (int i = 0; i < items.size(); ++i) {
        const VnTokenRef& item = items[i];
        const bool taken = to < 0 || which == Reference::Any || (which == Reference::First && i < to)
                           || (which == Reference::Last && i > to);
        if (taken && item.Kind() == VnToken::RToken::NameKind && item.Record().Object() == oldElement) {
            copy->AppendItem(VnTokenRef(item.Layout(), new VnToken::RToken(newElement, false)));
            changed = true;
        } else {
            copy->AppendItem(item);
        }
    }
    if (!changed)
        return nullptr;
    copy->Finish();
    return copy;
}

void ReplaceBelow(VnNamedObject* parent, VnNamedObject* oldElement, VnNamedObject* newElement, Reference which)
{
    for (VnNamedType* subrange : NamedTypesBelow(parent)) {
        if (std::unique_ptr<VnTokenlist> tokens = Replaced(*subrange, oldElement, newElement, which))
            subrange->Definition()->SetTokens(std::move(tokens));
        ReplaceBelow(subrange, oldElement, newElement, which);
    }
}

// The removal adjustment for the subranges below parent; the run [a, o) lies inside the list.
void AdjustForRemoval(VnNamedObject* parent, const VnListType& list, int64_t a, int64_t o)
{
    for (VnNamedType* subrange : NamedTypesBelow(parent)) {
        const VnType* compiled = subrange->CompiledType();
        // Only a list subrange answers the cast; every other type raises.
        const VnListSubrangeType* run = compiled && compiled->Kind() == VnType::ListKind && !compiled->IsList()
                                            && !compiled->IsSubset()
                                            ? compiled->CastToListSubrange()
                                            : nullptr;
        if (!run)
            continue;
        const int64_t f = run->Start();
        const int64_t t = int64_t(run->Start()) + run->Count() - 1;
        if (!LessOrEqual(a, t) || LessOrEqual(o, f)) {
            // Ends before the removed positions or begins after them.
        } else if (LessOrEqual(a, f) && !LessOrEqual(o, t)) {
            subrange->RemoveFromModel();
            continue;
        } else if (!LessOrEqual(a, f) && !LessOrEqual(o, t)) {
            subrange->SetSubrangeDefinition(list.ElementObjectAt(int(f)), list.ElementObjectAt(int(a - 1)));
        } else if (LessOrEqual(a, f) && LessOrEqual(o, t)) {
            subrange->SetSubrangeDefinition(list.ElementObjectAt(int(o)), list.ElementObjectAt(int(t)));
        }
        // Subranges nested in a subrange that stays hold positions of the same list.
        AdjustForRemoval(subrange, list, a, o);
    }
}

}  // namespace

void VnNamedType::SetSubrangeDefinition(VnNamedObject* first, VnNamedObject* last)
{
    if (!mDefinition)
        return;
    auto tokens = std::make_unique<VnTokenlist>(this);
    tokens->Add(VnTokenRef::Null, first);
    tokens->AppendKeywordTo(VnTokenRef::One);
    tokens->Add(VnTokenRef::One, last);
    tokens->AppendItem(VnTokenRef(VnTokenRef::One.Layout(), VnTokenRef::FromEmptyToken().Token()));
    tokens->Finish();
    mDefinition->SetTokens(std::move(tokens));
}

void VnNamedType::AdjustSubrangesForRemoval(int32_t first, int32_t count)
{
    const VnType* compiled = CompiledType();
    if (!compiled || !compiled->IsList())
        return;
    const VnListType& list = *compiled->CastToList();
    // The run is clamped to the list: positions outside it remove nothing.
    const int64_t size = list.ElementObjects().size();
    const int64_t a = qBound<int64_t>(0, first, size);
    const int64_t o = qBound<int64_t>(a, int64_t(first) + count, size);
    if (o <= a)
        return;
    AdjustForRemoval(this, list, a, o);
}

void VnNamedType::AdjustSubrangesForInsertion(int32_t first, int32_t count, bool after)
{
    const VnType* compiled = CompiledType();
    if (!compiled || !compiled->IsList() || count <= 0)
        return;
    const VnListType& list = *compiled->CastToList();
    const int64_t size = list.ElementObjects().size();
    const int64_t a = first;
    const int64_t end = a + count;  // just past the new elements
    if (a < 0 || end > size)
        return;
    // The new elements join the subranges that end just before them (after) or begin just
    // after them; a subrange that merely contains the neighbour keeps its ends.
    if (after) {
        if (a >= 1)
            ReplaceBelow(this, list.ElementObjectAt(int(a - 1)), list.ElementObjectAt(int(end - 1)), Reference::Last);
    } else if (end < size) {
        ReplaceBelow(this, list.ElementObjectAt(int(end)), list.ElementObjectAt(int(a)), Reference::First);
    }
}

void VnNamedType::ReplaceElementInSubranges(int32_t, int32_t, VnNamedObject* oldElement, VnNamedObject* newElement)
{
    ReplaceBelow(this, oldElement, newElement, Reference::Any);
}
