#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnNameForms.h"
#include "objects/VnUnknownObject.h"
#include "undo/VnUndoManager.h"
#include "units/VnCurrency.h"
#include "units/VnNamedUnit.h"

#include <QHash>

#include <array>
#include <limits>

namespace {

// Categories of Resolve, best first; see Resolve.
enum Category : int {
    PreferredChildOfContext = 1,
    PreferredElsewhere = 2,
    ChildOfContext = 3,
    ChildOfModelRoot = 4,
    Unknown = 5,
    InAccessibleComponent = 6,
    Elsewhere = 7,
    ChildOfBuiltIns = 8,
    UnderBuiltIns = 9,
    OtherScenario = 10,
    // The same places for a name of another locale.
    OtherLocaleChildOfContext = 11,
    OtherLocaleChildOfModelRoot = 12,
    OtherLocaleUnknown = 13,
    OtherLocaleInAccessibleComponent = 14,
    OtherLocaleElsewhere = 15,
    OtherLocaleChildOfBuiltIns = 16,
    OtherLocaleUnderBuiltIns = 17,
    OtherLocaleScenario = 18,
    // Neutral names that match only when case and blanks are ignored.
    InexactNeutral = 19,
    CategoryCount = 20,
};

struct Candidates {
    VnNamedObject* last = nullptr;
    int count = 0;

    // Counts the object unless it is the one counted last.
    void CountOnce(VnNamedObject* object)
    {
        if (object != last) {
            last = object;
            ++count;
        }
    }
    void CountAlways(VnNamedObject* object)
    {
        last = object;
        ++count;
    }
};

VnNameEntry NeutralEntry(const QString& text)
{
    return VnNameEntry(nullptr, text);
}

// The undo manager replays (the model's own replay flag is not asked).
bool UndoManagerReplays(const VnModel* model)
{
    const VnUndoManager* manager = model->UndoManager();
    return manager && manager->IsReplaying();
}

// A code of the currency table, matched exactly.
bool IsListedCurrencyCode(const QString& text)
{
    const auto entry = VnCurrency::Lookup(text);
    return entry != VnCurrency::Currencies().end() && entry->first == text;
}

bool InScenario(const VnNamedObject* object)
{
    return object
        && (object->HasFlag(VnNamedObject::ScenarioCopy)
            || (object->Kind() == VnNamedObject::SubmodelKind && object->HasFlag(VnNamedObject::ScenarioSubmodel)));
}

// Whether object is inner or lies below it.
bool LiesIn(const VnNamedObject* object, const VnNamedObject* outer)
{
    return object && outer && (object == outer || Vn::Kernel::IsAncestorOf(outer, object));
}

// Whether the object can be seen from the context; component is set to the component function
// through which it is seen, or null.
bool IsVisible(const VnNamedObject* object, const VnNamedObject* context, const VnNamedObject** component)
{
    *component = nullptr;
    if (object->HasFlag(VnNamedObject::ChildOfTemplate))
        return LiesIn(context, object->TemplateRoot());
    if (!object->HasFlag(VnNamedObject::ChildOfComponent))
        return true;
    for (const VnNamedObject* outer = object->EnclosingComponent(); outer; outer = outer->EnclosingComponent()) {
        if (outer->HasFlag(VnNamedObject::ComponentFunction)) {
            if (!LiesIn(context, outer))
                return false;
            *component = outer;
            return true;
        }
    }
    return true;
}

// Answers agreed on by several lookups: null answers do not count; two different objects
// make the result ambiguous.
class Agreement
{
public:
    void Add(VnNamedObject* object, bool ambiguous)
    {
        mAmbiguous = mAmbiguous || ambiguous;
        if (!object)
            return;
        if (mObject && mObject != object)
            mDisagree = true;
        mObject = object;
    }
    VnNamedObject* Result(bool* flag) const
    {
        if (mDisagree) {
            if (flag)
                *flag = true;
            return nullptr;
        }
        if (!mObject && mAmbiguous && flag)
            *flag = true;
        return mObject;
    }

private:
    VnNamedObject* mObject = nullptr;
    bool mDisagree = false;
    bool mAmbiguous = false;
};

}  // namespace

// --- Resolve

VnNamedObject* VnSymbolTable::Resolve(const VnNameEntry& name, const VnNamedObject* context, bool strict,
                                      const ObjectSet& exclusions, bool* flag) const
{
    if (flag)
        *flag = false;
    const VnLocaleInfo* locale = name.Locale();
    const QString& text = name.Text();
    const bool neutral = locale == nullptr;
    const bool contextInScenario = InScenario(context);
    const VnNamedObject* modelRoot = ScopeRootAt(ModelRoot);
    const VnNamedObject* builtIns = ScopeRootAt(BuiltInsRoot);
    std::array<Candidates, CategoryCount> categories{};

    VisitEntriesNamed(text, [&](const IndexEntry& entry) {
        VnNamedObject* object = entry.object;
        if (object->IsMarkedForDeletion() || exclusions.contains(object))
            return;
        if (!entry.locale && entry.text != text) {
            categories[InexactNeutral].CountAlways(object);
            return;
        }
        if (object->HasFlag(VnNamedObject::ComponentFunction))
            return;
        const VnNamedObject* component = nullptr;
        if (!IsVisible(object, context, &component))
            return;

        const VnNamedObject* parent = object->Parent();
        const bool unknown = object->Kind() == VnNamedObject::UnknownKind;
        const bool otherScenario = InScenario(object) != contextInScenario;
        const bool childOfBuiltIns = builtIns && parent == builtIns;
        const bool underBuiltIns = builtIns && Vn::Kernel::IsAncestorOf(builtIns, object);
        if (entry.locale == locale) {
            if (unknown) {
                categories[Unknown].last = object;
            } else if (context && parent == context) {
                categories[ChildOfContext].last = object;
                if (object->IsPreferred())
                    categories[PreferredChildOfContext].last = object;
            } else if (modelRoot && parent == modelRoot) {
                categories[ChildOfModelRoot].last = object;
            } else {
                int category;
                if (otherScenario)
                    category = OtherScenario;
                else if (childOfBuiltIns)
                    category = ChildOfBuiltIns;
                else if (underBuiltIns)
                    category = UnderBuiltIns;
                else if (component)
                    category = InAccessibleComponent;
                else
                    category = Elsewhere;
                const int before = categories[category].count;
                categories[category].CountOnce(object);
                if (category != InAccessibleComponent && object->IsPreferred() && categories[category].count != before)
                    categories[PreferredElsewhere].CountOnce(object);
            }
        } else if (!strict) {
            int category;
            if (unknown)
                category = OtherLocaleUnknown;
            else if (context && parent == context)
                category = OtherLocaleChildOfContext;
            else if (modelRoot && parent == modelRoot)
                category = OtherLocaleChildOfModelRoot;
            else if (otherScenario)
                category = OtherLocaleScenario;
            else if (childOfBuiltIns)
                category = OtherLocaleChildOfBuiltIns;
            else if (underBuiltIns)
                category = OtherLocaleUnderBuiltIns;
            else if (component)
                category = OtherLocaleInAccessibleComponent;
            else
                category = OtherLocaleElsewhere;
            if (category == OtherLocaleUnknown)
                categories[category].CountAlways(object);
            else
                categories[category].CountOnce(object);
        }
    });

    if (categories[PreferredChildOfContext].last)
        return categories[PreferredChildOfContext].last;
    if (categories[PreferredElsewhere].count == 1)
        return categories[PreferredElsewhere].last;
    for (int category : {ChildOfContext, ChildOfModelRoot, Unknown}) {
        if (categories[category].last)
            return categories[category].last;
    }
    for (int category = InAccessibleComponent; category <= OtherScenario; ++category) {
        if (categories[category].count == 1)
            return categories[category].last;
    }
    if (strict || neutral) {
        for (int category = OtherLocaleChildOfContext; category <= OtherLocaleScenario; ++category) {
            const Candidates& candidates = categories[category];
            if (candidates.count == 0)
                continue;
            if (candidates.count == 1)
                return candidates.last;
            if (flag)
                *flag = true;
            return nullptr;
        }
        return categories[InexactNeutral].count == 1 ? categories[InexactNeutral].last : nullptr;
    }
    return Resolve(NeutralEntry(text), context, false, exclusions, flag);
}

VnNamedObject* VnSymbolTable::ResolveAny(const VnNameList& names, const VnNamedObject* context, bool strict,
                                         const ObjectSet& exclusions, bool* flag) const
{
    for (const VnNameEntry& name : names) {
        if (VnNamedObject* object = Resolve(name, context, strict, exclusions, flag))
            return object;
    }
    return nullptr;
}

VnNamedObject* VnSymbolTable::ResolveOrCreate(const VnNameEntry& name, const VnNamedObject* context, bool strict,
                                              bool* flag)
{
    if (VnNamedObject* object = Resolve(name, context, strict, ObjectSet(), flag))
        return object;
    // A currency code names a new currency unit under the built-ins root.
    const VnNamedObject* builtIns = ScopeRootAt(BuiltInsRoot);
    if (context && (!name.Locale() || !strict) && !UndoManagerReplays(mModel)
        && (VnModel::AllowCreateByName(0) || VnModel::AllowCreateByName(1)) && builtIns
        && builtIns->Model() == mModel && IsListedCurrencyCode(name.Text()))
        return mModel->CreateNamedObject(VnModel::CurrencyUnit{name.Text()});
    auto* unknown = new VnUnknownObject(mModel);
    mModel->AdoptObject(unknown);
    unknown->ApplyName(VnNameEntry(name.Locale(), name.Text(), 0), 0);
    return unknown;
}

VnNamedObject* VnSymbolTable::ResolveAnyOrCreate(const VnNameList& names, const VnNamedObject* context,
                                                 bool strict, bool* flag)
{
    if (VnNamedObject* object = ResolveAny(names, context, strict, ObjectSet(), flag))
        return object;
    auto* unknown = new VnUnknownObject(mModel);
    mModel->AdoptObject(unknown);
    unknown->ApplyNameList(names, 0);
    return unknown;
}

// --- lookups in one scope

VnNamedObject* VnSymbolTable::FindInScope(const VnNamedObject* scope, const VnNameEntry& name, bool strict,
                                          bool* flag) const
{
    const VnLocaleInfo* locale = name.Locale();
    const QString& text = name.Text();
    const bool neutral = locale == nullptr;
    Candidates candidates;
    VnNamedObject* found = nullptr;

    for (auto it = mNameIndex.lower_bound(text);
         it != mNameIndex.end() && Vn::Kernel::SameNameIgnoringSpaces(it->first, text); ++it) {
        const IndexEntry& entry = it->second;
        VnNamedObject* object = entry.object;
        if (object->Parent() != scope || object->IsMarkedForDeletion())
            continue;
        if (entry.locale == locale) {
            if (!neutral || entry.text == text) {
                found = object;
                break;
            }
            candidates.CountOnce(object);
        } else if (!strict) {
            candidates.CountOnce(object);
        }
    }
    if (found)
        return found;
    if (strict || neutral) {
        if (candidates.count == 1)
            return candidates.last;
        if (candidates.count > 1 && flag)
            *flag = true;
        return nullptr;
    }
    return FindInScope(scope, NeutralEntry(text), false, flag);
}

VnNamedObject* VnSymbolTable::FindByAnyName(const VnNamedObject* scope, const VnNameList& names, bool* flag) const
{
    Agreement agreement;
    for (const VnNameEntry& name : names) {
        bool ambiguous = false;
        agreement.Add(FindInScope(scope, name, true, &ambiguous), ambiguous);
    }
    return agreement.Result(flag);
}

VnNamedObject* VnSymbolTable::FindByNameOfKind(const VnNamedObject* scope, const VnNameList& names, int kind,
                                               bool* flag) const
{
    for (const VnNameEntry& name : names) {
        VnNamedObject* object = FindInScope(scope, name, true, flag);
        if (!object)
            continue;
        if (object->Kind() == kind)
            return object;
        if (flag)
            *flag = true;
        return nullptr;
    }
    return nullptr;
}

VnNamedObject* VnSymbolTable::FindPath(const VnNamedObject* start, const QVector<VnNamedObject*>& path, bool byKind,
                                       bool* flag) const
{
    const VnNamedObject* current = start;
    VnNamedObject* found = const_cast<VnNamedObject*>(start);
    for (const VnNamedObject* step : path) {
        found = byKind ? FindByNameOfKind(current, step->Names(), step->Kind(), flag)
                       : FindByAnyName(current, step->Names(), flag);
        if (!found)
            return nullptr;
        current = found;
    }
    return found;
}

VnNamedObject* VnSymbolTable::FindInScopeByForms(const VnNamedObject* scope, const VnNameForms& forms, bool strict,
                                                 bool* flag) const
{
    Agreement agreement;
    for (int form = 0; form < VnNameForms::FormCount; ++form) {
        if (forms.Form(form).isEmpty())
            continue;
        bool ambiguous = false;
        agreement.Add(FindInScope(scope, forms.NameOfForm(form), strict, &ambiguous), ambiguous);
    }
    return agreement.Result(flag);
}

// --- the nearest object of a name

VnNamedObject* VnSymbolTable::FindNearest(const VnNamedObject* scope, const VnNameEntry& name, bool strict,
                                          bool skipElements, bool* flag) const
{
    const VnLocaleInfo* locale = name.Locale();
    const QString& text = name.Text();
    const bool neutral = locale == nullptr;

    struct Best {
        VnNamedObject* object = nullptr;
        int distance = std::numeric_limits<int>::max();
        bool seen = false;

        void Compare(VnNamedObject* candidate, int candidateDistance)
        {
            seen = true;
            if (candidate == object)
                return;
            if (candidateDistance < distance) {
                object = candidate;
                distance = candidateDistance;
            } else if (candidateDistance == distance) {
                object = nullptr;  // a tie: only a strictly nearer object can still win
            }
        }
    };
    Best sameLocale;
    Best otherLocale;

    VisitEntriesNamed(text, [&](const IndexEntry& entry) {
        VnNamedObject* object = entry.object;
        if (object->IsMarkedForDeletion())
            return;
        if (skipElements && object->Kind() == VnNamedObject::ElementKind)
            return;
        if (scope && !Vn::Kernel::IsAncestorOf(scope, object))
            return;
        if (entry.locale != locale && strict)
            return;
        int distance = 0;
        for (const VnNamedObject* outer = object->Parent(); outer && outer != scope; outer = outer->Parent())
            ++distance;
        (entry.locale == locale ? sameLocale : otherLocale).Compare(object, distance);
    });

    VnNamedObject* result;
    if (sameLocale.seen) {
        result = sameLocale.object;
    } else if (strict || neutral) {
        if (!otherLocale.seen)
            return nullptr;
        result = otherLocale.object;
    } else {
        return FindNearest(scope, NeutralEntry(text), false, skipElements, flag);
    }
    if (flag)
        *flag = result == nullptr;
    return result;
}

VnNamedObject* VnSymbolTable::FindNearestByForms(const VnNamedObject* scope, const VnNameForms& forms, bool strict,
                                                 bool skipElements, bool* flag) const
{
    return FindNearestByFormSets(scope, QVector<VnNameForms>{forms}, strict, skipElements, flag);
}

VnNamedObject* VnSymbolTable::FindNearestByFormSets(const VnNamedObject* scope, const QVector<VnNameForms>& sets,
                                                    bool strict, bool skipElements, bool* flag) const
{
    Agreement agreement;
    bool first = true;
    for (const VnNameForms& forms : sets) {
        for (int form = 0; form < VnNameForms::FormCount; ++form) {
            if (forms.Form(form).isEmpty())
                continue;
            bool none = false;
            VnNamedObject* object = FindNearest(scope, forms.NameOfForm(form), first ? strict : true, skipElements,
                                                &none);
            agreement.Add(object, none);
        }
        first = false;
    }
    return agreement.Result(flag);
}

// --- counterparts under another root

VnNamedObject* VnSymbolTable::FindCounterpart(const VnNamedObject* object, const VnNamedObject* root,
                                              const VnLocaleInfo* preferred) const
{
    enum Score : int {
        OtherLocale = 1,
        NeutralLocale = 2,
        OwnLocale = 4,
        PreferredLocale = 8,
    };
    QHash<VnNamedObject*, int> scores;
    QVector<VnNamedObject*> order;  // candidates in the order found
    for (const VnNameEntry& name : object->Names()) {
        VisitEntriesNamed(name.Text(), [&](const IndexEntry& entry) {
            VnNamedObject* candidate = entry.object;
            if (candidate->IsMarkedForDeletion() || !root || !Vn::Kernel::IsAncestorOf(root, candidate))
                return;
            int score;
            if (entry.locale == name.Locale())
                score = name.Locale() == preferred ? PreferredLocale : OwnLocale;
            else
                score = entry.locale ? OtherLocale : NeutralLocale;
            if (!scores.contains(candidate))
                order.append(candidate);
            scores[candidate] |= score;
        });
    }
    if (order.isEmpty())
        return nullptr;
    if (order.size() == 1)
        return order.first();
    // The best score class that holds exactly one candidate decides.
    int mask = 0;
    for (int bit : {PreferredLocale, OwnLocale, NeutralLocale}) {
        VnNamedObject* single = nullptr;
        int count = 0;
        for (VnNamedObject* candidate : qAsConst(order)) {
            const int score = scores.value(candidate);
            if ((score & bit) && !(score & mask)) {
                single = candidate;
                ++count;
            }
        }
        if (count == 1)
            return single;
        mask |= bit;
    }
    return nullptr;
}

// --- the equation scanner's lookup of built-in names

int VnSymbolTable::FindWithSuffix(const QString& name, QChar next, const VnLocaleInfo* locale, bool strict,
                                  VnNamedObject** object) const
{
    const VnNamedObject* builtIns = ScopeRootAt(BuiltInsRoot);
    VnNamedObject* found = FindInScope(builtIns, VnNameEntry(locale, name), strict);
    if (object)
        *object = found;
    if (!next.isNull() && !next.isSpace() && next != QLatin1Char('_')) {
        if (VnNamedObject* longer = FindInScope(builtIns, VnNameEntry(locale, name + next), strict)) {
            if (object)
                *object = longer;
            return 2;
        }
    }
    return found ? 1 : 0;
}
