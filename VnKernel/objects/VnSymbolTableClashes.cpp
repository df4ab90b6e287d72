#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"

#include <array>

namespace {

// Locale classes.
constexpr int LocaleUnderTest = 0;
constexpr int NeutralLocale = 1;
constexpr int OtherLocale = 2;
constexpr int LocaleClassCount = 3;

// Relation classes of a matching object, seen from the context.
constexpr int RelationChildOfContext = 0;
constexpr int RelationChildOfModelRoot = 1;
constexpr int RelationInComponentFunction = 2;
constexpr int RelationElsewhere = 3;
constexpr int RelationChildOfBuiltIns = 4;
constexpr int RelationUnderBuiltIns = 5;
constexpr int RelationOtherScenario = 6;
constexpr int RelationClassCount = 7;

struct Cell {
    int own = 0;
    int others = 0;
};
using Counters = std::array<std::array<Cell, RelationClassCount>, LocaleClassCount>;

// The nearest ancestor that is a component, for an object inside a component; else null.
const VnNamedObject* EnclosingComponent(const VnNamedObject* object)
{
    if (!object->HasFlag(VnNamedObject::ChildOfComponent))
        return nullptr;
    for (const VnNamedObject* outer = object->Parent(); outer; outer = outer->Parent()) {
        if (outer->Kind() == VnNamedObject::ComponentKind)
            return outer;
    }
    return nullptr;
}

// The scenario an object belongs to: the first object that is no scenario copy, walking up
// from the object itself, when that is a scenario submodel; else null.
const VnNamedObject* ScenarioOf(const VnNamedObject* object)
{
    while (object && object->HasFlag(VnNamedObject::ScenarioCopy))
        object = object->Parent();
    if (object && object->Kind() == VnNamedObject::SubmodelKind && object->HasFlag(VnNamedObject::ScenarioSubmodel))
        return object;
    return nullptr;
}

}  // namespace

bool VnSymbolTable::QualificationNeeded(const VnNameEntry& entry, bool localeExact, const VnLocaleInfo* locale,
                                        const VnNamedObject* candidate, const VnNamedObject* scope,
                                        const VnNamedObject* context, int mode, bool* ambiguous,
                                        bool* hidden) const
{
    Counters counters{};
    bool isAmbiguous = false;
    bool isHidden = false;

    if (mode == ParentScope)
        context = candidate->Parent();
    const VnNamedObject* contextScenario = ScenarioOf(context);
    const VnNamedObject* modelRoot = ScopeRootAt(ModelRoot);
    const VnNamedObject* builtInsRoot = ScopeRootAt(BuiltInsRoot);
    int matches = 0;

    VisitEntriesNamed(entry.Text(), [&](const IndexEntry& indexed) {
        // Names in the neutral locale match only character for character.
        if (!indexed.locale && indexed.text != entry.Text())
            return;
        int localeClass;
        if (localeExact) {
            if (indexed.locale != entry.Locale())
                return;
            localeClass = LocaleUnderTest;
        } else if (indexed.locale == locale) {
            localeClass = LocaleUnderTest;
        } else {
            localeClass = indexed.locale ? OtherLocale : NeutralLocale;
        }

        const VnNamedObject* object = indexed.object;
        if (object->IsMarkedForDeletion())
            return;
        if (mode == UnderScope && !(scope && Vn::Kernel::IsAncestorOf(scope, object)))
            return;

        // An object inside a component function is seen only from within that function.
        const VnNamedObject* function = nullptr;
        if (object->HasFlag(VnNamedObject::ChildOfComponent) && !object->HasFlag(VnNamedObject::ChildOfTemplate)) {
            const VnNamedObject* component = EnclosingComponent(object);
            while (component && !component->HasFlag(VnNamedObject::ComponentFunction))
                component = EnclosingComponent(component);
            if (component) {
                if (!Vn::Kernel::IsAtOrAbove(component, context))
                    return;
                function = component;
            }
        }

        const VnNamedObject* parent = object->Parent();
        int relation;
        if (parent == context)
            relation = RelationChildOfContext;
        else if (parent == modelRoot)
            relation = RelationChildOfModelRoot;
        else if (ScenarioOf(object) != contextScenario)
            relation = RelationOtherScenario;
        else if (function)
            relation = RelationInComponentFunction;
        else if (builtInsRoot && parent == builtInsRoot)
            relation = RelationChildOfBuiltIns;
        else if (builtInsRoot && Vn::Kernel::IsAncestorOf(builtInsRoot, object))
            relation = RelationUnderBuiltIns;
        else
            relation = RelationElsewhere;

        Cell& cell = counters[static_cast<size_t>(localeClass)][static_cast<size_t>(relation)];
        if (object == candidate)
            ++cell.own;
        else
            ++cell.others;
        ++matches;
    });

    const auto answer = [&](bool clash) {
        if (ambiguous)
            *ambiguous = isAmbiguous;
        if (hidden)
            *hidden = isHidden;
        return clash;
    };

    if (matches <= 1)
        return answer(false);

    if (mode == ParentScope) {
        for (const auto& row : counters) {
            if (row[RelationChildOfContext].others > 0) {
                isAmbiguous = true;
                return answer(true);
            }
            if (row[RelationChildOfContext].own > 0)
                return answer(false);
        }
        return answer(false);
    }

    int rememberedLocale = -1;
    int rememberedRelation = -1;
    for (int localeClass = 0; localeClass < LocaleClassCount; ++localeClass) {
        for (int relation = 0; relation < RelationClassCount; ++relation) {
            const Cell& cell = counters[static_cast<size_t>(localeClass)][static_cast<size_t>(relation)];
            if (cell.others > 0 && rememberedLocale < 0) {
                rememberedLocale = localeClass;
                rememberedRelation = relation;
            }
            if (cell.own == 0)
                continue;
            if (rememberedLocale < 0)
                return answer(false);
            if (rememberedLocale < localeClass || rememberedLocale == OtherLocale)
                isAmbiguous = true;
            if (rememberedRelation > relation || rememberedLocale > localeClass)
                return answer(false);
            isHidden = true;
            return answer(true);
        }
    }
    return answer(false);
}
