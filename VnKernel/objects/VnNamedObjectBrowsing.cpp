#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"

#include <QVector>

#include <algorithm>
#include <climits>

// The order, common parent and filter choices of the model browser, and the link filter of
// diagrams.

namespace {

constexpr uint32_t ShownOnDiagram = 0x2;   // display bit 1
constexpr uint32_t LinkFilterMark = 0x4;   // display bit 2

// 0 the built-ins root, 1 the model's first root object, 2 any other object.
int RootRank(const VnNamedObject* object)
{
    const VnModel* model = object->Model();
    const VnSymbolTable* table = model ? model->SymbolTable() : nullptr;
    if (!table)
        return 2;
    if (object == table->ScopeRootAt(VnSymbolTable::BuiltInsRoot))
        return 0;
    if (object == table->ScopeRootAt(VnSymbolTable::ModelRoot))
        return 1;
    return 2;
}

// The list position that orders an element or a type that stands for a run of a list (the
// position of its first element); INT_MIN for every other object.
int ListPosition(const VnNamedObject* object)
{
    auto* mutableObject = const_cast<VnNamedObject*>(object);
    switch (object->Kind()) {
    case VnNamedObject::ElementKind:
        return mutableObject->CastToElement()->Ordinal();
    case VnNamedObject::TypeKind:
        if (VnNamedObject* first = mutableObject->CastToType()->ElementObjectAt(0);
            first && first->Kind() == VnNamedObject::ElementKind)
            return first->CastToElement()->Ordinal();
        return INT_MIN;
    default:
        return INT_MIN;
    }
}

int CompareNumbers(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int Depth(const VnNamedObject* object)
{
    int depth = 0;
    for (const VnNamedObject* parent = object->Parent(); parent; parent = parent->Parent())
        ++depth;
    return depth;
}

bool IsParentAncestorOf(const VnNamedObject* ancestor, const VnNamedObject* object)
{
    for (const VnNamedObject* parent = object->Parent(); parent; parent = parent->Parent()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

int BrowserOrder(const VnNamedObject* self, const VnNamedObject* other)
{
    const int selfRank = RootRank(self);
    const int otherRank = RootRank(other);
    if (selfRank < 2 || otherRank < 2)
        return CompareNumbers(selfRank, otherRank);

    const bool selfDiagram = self->Kind() == VnNamedObject::DiagramKind;
    const bool otherDiagram = other->Kind() == VnNamedObject::DiagramKind;
    if (selfDiagram || otherDiagram)
        return CompareNumbers(selfDiagram ? 1 : 0, otherDiagram ? 1 : 0);

    const int selfPosition = ListPosition(self);
    const int otherPosition = ListPosition(other);
    if (selfPosition == INT_MIN || otherPosition == INT_MIN)
        return 0;
    return CompareNumbers(selfPosition, otherPosition);
}

}  // namespace

int VnNamedObject::CompareForBrowser(const VnNamedObject* other, bool ascending) const
{
    if (!other || other == this)
        return 0;
    const int order = BrowserOrder(this, other);
    return ascending ? order : -order;
}

VnNamedObject* VnNamedObject::CommonParent(const QSet<VnNamedObject*>& objects)
{
    if (objects.isEmpty())
        return nullptr;
    QVector<VnNamedObject*> parents;
    QVector<int> depths;
    for (VnNamedObject* object : objects) {
        parents.append(object->Parent());
        depths.append(object->Parent() ? Depth(object->Parent()) : -1);
    }
    if (parents.size() == 1)
        return parents.constFirst();
    // A parent-less object shares no ancestor with the others.
    const int lowest = *std::min_element(depths.cbegin(), depths.cend());
    if (lowest < 0)
        return nullptr;
    for (int i = 0; i < parents.size(); ++i) {
        for (int d = depths[i]; d > lowest; --d)
            parents[i] = parents[i]->Parent();
    }
    while (std::any_of(parents.cbegin(), parents.cend(),
                       [&parents](const VnNamedObject* parent) { return parent != parents.constFirst(); })) {
        for (VnNamedObject*& parent : parents) {
            parent = parent->Parent();
            if (!parent)
                return nullptr;
        }
    }
    return parents.constFirst();
}

bool VnNamedObject::BrowserFilterApplies(int code, int group) const
{
    const bool scenarios = mModel && mModel->HasArchivedModels();
    const auto state = [this](int filter) { return mModel && mModel->BrowserFilterState(filter); };
    switch (group) {
    case 0:
    case 2:
        return code == 12 || (code == 11 && scenarios);
    case 1:
        switch (code) {
        case 0:
        case 1:
        case 2:
        case 12:
            return true;
        case 11:
            return scenarios && state(code);
        case 5:
        case 6:
        case 7:
        case 13:
            return state(code);
        default:
            return false;
        }
    default:
        return false;
    }
}

bool VnNamedObject::TermVisitor::Excludes(const VnNamedObject* referred) const
{
    if ((mTarget->DisplayState() & LinkFilterMark) && referred->Parent() == mTarget
        && mTarget->Kind() != VariableKind)
        return true;
    if (!mPassingShownParent)
        return false;
    const VnNamedObject* targetParent = mTarget->Parent();
    return !(targetParent && (targetParent->DisplayState() & LinkFilterMark)
             && IsParentAncestorOf(targetParent, referred));
}

bool VnNamedObject::TermVisitor::VisitShownTerm(VnNamedObject* referring, VnNamedObject* referred, int level,
                                                bool first, bool second, bool third)
{
    if (!referred || !(referred->DisplayState() & ShownOnDiagram))
        return false;
    if (referred == mTarget && (mExcludeTarget || IsParentAncestorOf(mTarget, referring)))
        return false;
    if (Excludes(referred))
        return false;
    Report(referring, referred, mTarget, level == 0, first, second, third);
    return true;
}
