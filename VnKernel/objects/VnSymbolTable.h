#pragma once

#include "base/VnText.h"
#include "objects/VnNameEntry.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class VnLocaleInfo;
class VnLocaleCollection;
class VnModel;
class VnNamedObject;
class VnNameForms;
class VnNamedVariable;
class VnNamedUnit;
class VnTypeMap;
class VnType;

// The symbol table of one model: the name index through which written names reach objects,
// the scope roots, the model's predefined objects by kind and PredefinedId, and the ready-made
// name tokens of the predefined objects that the writers use most.
//
// Used only by the thread that changes the model.
class VnSymbolTable
{
public:
    // Entries of the scope-root table.
    enum ScopeRoot : int {
        ModelRoot = 0,     // the model's first root object
        BuiltInsRoot = 1,  // the parent of every keyword and function
        CurrentScope = 2,
    };
    static constexpr int ScopeRootCount = 8;

    // Sizes of the tables of predefined objects, by kind.
    static constexpr int DiagramCount = 2;
    static constexpr int KeywordCount = 86;
    static constexpr int TypeCount = 13;
    static constexpr int ElementCount = 28;
    static constexpr int UnitCount = 157;
    static constexpr int VariableCount = 42;

    static constexpr int KeywordTokenCount = 86;

    // Modes of QualificationNeeded.
    enum QualificationMode : int {
        AnyScope = 0,
        ParentScope = 1,  // the candidate's parent is the context
        UnderScope = 2,   // only objects below the scope object count
    };

    explicit VnSymbolTable(VnModel* model);
    VnSymbolTable(const VnSymbolTable&) = delete;
    VnSymbolTable& operator=(const VnSymbolTable&) = delete;
    ~VnSymbolTable();

    VnModel* Model() const { return mModel; }
    // The locales of the model's document, made with the table and owned by it.
    using LocaleCollection = VnLocaleCollection;
    LocaleCollection* Locales() const { return mLocaleCollection.get(); }
    // The reader of flat equation text into a target object (VnFlatEquationLoader.h).
    class FlatEquationLoader;
    // Whether the collection orders the primary locale by its own number (see
    // VnLocaleCollection::OrderingNumber); off by default.
    bool ListsPrimaryByOwnNumber() const { return mListsPrimaryByOwnNumber; }
    void SetListsPrimaryByOwnNumber(bool own) { mListsPrimaryByOwnNumber = own; }
    // The current locale changed: inside a model change the model's locale-changed mark is
    // set; the model's owner hears the code.
    void NotifyCurrentLocaleChanged(int code);
    // Every name in previous (name lists and the name index) passes to replacement, which
    // keeps the names it has of forms that previous lacks; the model's owner hears of it.
    void ReplaceLocaleEverywhere(const VnLocaleInfo* previous, const VnLocaleInfo* replacement);

    // Scope roots; null where none is set.
    VnNamedObject* ScopeRootAt(int index) const;
    void SetScopeRoot(int index, VnNamedObject* object);

    // The predefined object of that kind with that PredefinedId, as the object entered itself
    // in the model; null when there is none or the id lies outside the kind's table.
    VnNamedObject* PredefinedObject(int kind, int32_t id) const;

    // Name index. Entries are ordered by Vn::Kernel::NameLess, so all entries of equivalent
    // names are adjacent.
    struct IndexEntry {
        const VnLocaleInfo* locale;
        QString text;
        int form;
        VnNamedObject* object;
    };
    void InsertEntry(VnNamedObject* object, const VnNameEntry& entry);
    // Removes the one entry of that object with that locale, form and text.
    void RemoveEntry(VnNamedObject* object, const VnNameEntry& entry);
    // Removes the entries of the object's name list; an index object keeps none.
    void Unregister(VnNamedObject* object);

    // The parent-to-children index (kept by the model). A parent's sinks hear when it gains
    // its first child and when it loses its last one.
    // Enters the object under its parent.
    void AddToChildrenIndex(VnNamedObject* object);
    // Moves the object's entry from oldParent to newParent (either may be null).
    void MoveInChildrenIndex(VnNamedObject* object, VnNamedObject* oldParent, VnNamedObject* newParent);
    void RemoveFromChildrenIndex(VnNamedObject* object);
    // Takes the object out of the children index and its names out of the name index (names
    // first in the second form).
    void UnregisterObject(VnNamedObject* object);
    void UnregisterObjectNamesFirst(VnNamedObject* object);
    // The model's teardown: drops the cached tokens and every object definition's sources,
    // then destroys the model's objects kind by kind (components first, functions last); a
    // component function is left to its function.
    void DestroyAllObjects();

    // Modes of RegisterName.
    enum RegistrationMode : int {
        SkipClash = 0,    // a clashing name is silently not registered
        RefuseClash = 1,  // a clashing name raises VnUserException "Name %1 already defined."
        NoClashCheck = 2, // undo or redo replays
    };
    // Gives the object the name (locale, form, text) in its name list and the index. Names
    // must be unique among the children of one parent within one locale (in the neutral
    // locale only character for character); another form of the object itself never clashes.
    // A new spelling of the object's own name of that locale and form (case, blanks) replaces
    // the old one. An unknown object of the name is taken over (its sinks move to the object,
    // it is marked for deletion); an unknown object renamed to the name of another unknown
    // object of its parent merges into it. While a change is replicated into an instance, a
    // clashing sibling gets a numbered name instead. The objects whose names are affected (the
    // object among them) are added to affected. Answers whether the name was registered.
    bool RegisterName(VnNamedObject* object, const VnNameEntry& entry, QSet<VnNamedObject*>& affected, int mode);
    // The name loader's claim of a built-in name: every other child of the object's parent
    // that carries it in the locale gets a numbered variant; then the object carries it.
    void ClaimName(VnNamedObject* object, const VnNameEntry& entry);
    void ClaimNames(VnNamedObject* object, const VnNameForms& forms);
    // How two sets of names collide: for every pair with equivalent non-empty texts, bit 4 when
    // the locales are the same, else bit 2 when the second's locale is neutral, else bit 1.
    static int ClassifyNameClash(const VnNameList& first, const VnNameList& second);
    static int ClassifyNamesClash(const VnNameForms& forms, const VnNameList& second);
    // The entries whose text is equivalent to the text (Vn::Kernel::SameNameIgnoringSpaces).
    template <typename Visitor>
    void VisitEntriesNamed(const QString& text, Visitor&& visit) const;
    int EntryCount() const { return static_cast<int>(mNameIndex.size()); }
    // The entries in index order from the first whose text is not less than text, while the
    // visitor answers true.
    template <typename Visitor>
    void VisitEntriesFrom(const QString& text, Visitor&& visit) const;
    // The chosen name entry of object written as context refers to it in the locale: quoted
    // where it needs quotes, with a locale tag ("_" language "_") where the name read in the
    // locale would not find the object, and, when the style asks for qualification, behind
    // its parent's name where even that would not. contextParent is the scope names are read
    // in. ownLength: the length of the own name with its tag; quoted: whether it needed quotes.
    QString ReferenceText(const VnNamedObject* object, const VnNameEntry& entry, const VnLocaleInfo* locale,
                          uint32_t style, const VnNamedObject* context, const VnNamedObject* contextParent,
                          int* ownLength = nullptr, bool* quoted = nullptr) const;

    // Name resolution. A name record is a VnNameEntry whose form is not read; the neutral
    // locale is null. flag, where given, reports ambiguity as each lookup says. No lookup
    // returns an object that carries the deletion mark.
    using ObjectSet = QSet<const VnNamedObject*>;
    // The object a name written in the context stands for; never one of exclusions. Clears
    // the flag and sets it only when an answer among names of other locales is ambiguous.
    VnNamedObject* Resolve(const VnNameEntry& name, const VnNamedObject* context, bool strict,
                           const ObjectSet& exclusions = ObjectSet(), bool* flag = nullptr) const;
    // The first record that Resolve resolves.
    VnNamedObject* ResolveAny(const VnNameList& names, const VnNamedObject* context, bool strict,
                              const ObjectSet& exclusions = ObjectSet(), bool* flag = nullptr) const;
    // Resolve; when nothing is found a new unknown object of the model with the name as its
    // form 0 (the model owns it).
    VnNamedObject* ResolveOrCreate(const VnNameEntry& name, const VnNamedObject* context, bool strict,
                                   bool* flag = nullptr);
    // ResolveAny; when nothing is found a new unknown object that carries every name.
    VnNamedObject* ResolveAnyOrCreate(const VnNameList& names, const VnNamedObject* context, bool strict,
                                      bool* flag = nullptr);
    // The child of scope that carries the name; the flag is set when several candidates remain.
    VnNamedObject* FindInScope(const VnNamedObject* scope, const VnNameEntry& name, bool strict,
                               bool* flag = nullptr) const;
    // FindInScope (strict) for every record; two different answers set the flag and give null.
    VnNamedObject* FindByAnyName(const VnNamedObject* scope, const VnNameList& names, bool* flag = nullptr) const;
    // The first record that FindInScope (strict) resolves decides; an object of another kind
    // sets the flag and gives null.
    VnNamedObject* FindByNameOfKind(const VnNamedObject* scope, const VnNameList& names, int kind,
                                    bool* flag = nullptr) const;
    // From start down along the objects of path (topmost first), each step the child that
    // carries the names (and with byKind the kind) of the path's object; null at the first miss.
    VnNamedObject* FindPath(const VnNamedObject* start, const QVector<VnNamedObject*>& path, bool byKind,
                            bool* flag = nullptr) const;
    // FindInScope for each non-empty form; the answers must agree, else the flag and null.
    VnNamedObject* FindInScopeByForms(const VnNamedObject* scope, const VnNameForms& forms, bool strict,
                                      bool* flag = nullptr) const;
    // The object of the name nearest below scope (anywhere when scope is null); two at the
    // same smallest distance give none. The flag tells whether the answer is null.
    VnNamedObject* FindNearest(const VnNamedObject* scope, const VnNameEntry& name, bool strict, bool skipElements,
                               bool* flag = nullptr) const;
    // FindNearest for each non-empty form; the answers must agree, else the flag and null.
    VnNamedObject* FindNearestByForms(const VnNamedObject* scope, const VnNameForms& forms, bool strict,
                                      bool skipElements, bool* flag = nullptr) const;
    // As FindNearestByForms over several records; records after the first are looked up strict.
    VnNamedObject* FindNearestByFormSets(const VnNamedObject* scope, const QVector<VnNameForms>& sets, bool strict,
                                         bool skipElements, bool* flag = nullptr) const;
    // Every object without the deletion mark that carries a name, in any locale, equivalent to
    // one of the non-empty forms and whose type (a list element's list, a named type's compiled
    // type) has the same base list as the list type.
    QSet<VnNamedObject*> CollectByForms(const VnNameForms& forms, const VnType& listType) const;
    // The object strictly below root that corresponds to object by its names, preferring
    // matches in the object's own locales and among them in the preferred locale; null when
    // no single best match exists.
    VnNamedObject* FindCounterpart(const VnNamedObject* object, const VnNamedObject* root,
                                   const VnLocaleInfo* preferred) const;
    // For the equation scanner: looks the name up among the built-ins and stores the object;
    // 2 when the name with the next character appended is a built-in name too (the
    // character belongs to the name; that object is stored), else 1 when the name was found,
    // else 0.
    int FindWithSuffix(const QString& name, QChar next, const VnLocaleInfo* locale, bool strict,
                       VnNamedObject** object) const;

    // Unique names. A clash is an entry of the same locale whose text is equivalent (in the
    // neutral locale: equal) and whose object carries no deletion mark.
    // Numbers one name of the object when a sibling clashes with it: the first digit run of
    // the name, or " %1" appended, counts from 1. Updates the entry, the object's name list
    // and the index; true when the name changed.
    bool MakeNameUnique(VnNamedObject* object, VnNameEntry& entry);
    // A name from the pattern that no sibling of object carries (the object itself counts):
    // the pattern as it is first (a "%1" in it numbered from 1), then numbered by its last
    // digit run.
    VnNameEntry UniqueName(const VnNameEntry& pattern, const VnNamedObject* object) const;
    // As UniqueName for a new child of scope; a plain name continues with the number 2.
    VnNameEntry UniqueNameInScope(const VnNameEntry& pattern, const VnNamedObject* scope) const;
    // As UniqueNameInScope among the siblings of object and of other.
    VnNameEntry UniqueNameBeside(const VnNameEntry& pattern, const VnNamedObject* object,
                                 const VnNamedObject* other) const;

    // Removal. Removes the object's entries of that locale and form from the name index and
    // from its name list; first adds every unmarked object that carries an equivalent name
    // (the object itself included) to affected.
    void RemoveNameEntries(VnNamedObject* object, const VnLocaleInfo* locale, int form,
                           QSet<VnNamedObject*>& affected);
    // Applies the type map to every object of the model that holds types: the variables
    // that are no scenario copies, then the scenario copies and the objects of an active
    // VnModel::FurtherTypeMapObjects, then the type objects. Objects with the deletion mark
    // are left out.
    void ReplaceTypes(VnTypeMap& map);

    // Keyword tokens: a name token for each of 86 fixed predefined objects. Building twice
    // keeps the first table.
    void BuildKeywordTokens();
    // Drops the table; the model's teardown does so before it destroys the objects the tokens
    // refer to.
    void ReleaseKeywordTokens() { mKeywordTokens.reset(); }
    bool HasKeywordTokens() const { return mKeywordTokens != nullptr; }
    // The token of an entry; the empty token before the table is built or outside it.
    VnToken KeywordToken(int entry) const;
    // Token-list items with the layout word and the token of "(", "," or ")".
    VnTokenRef OpenParenItem(uint32_t layout) const { return ItemOf(4, layout); }
    VnTokenRef SeparatorItem(uint32_t layout) const { return ItemOf(3, layout); }
    VnTokenRef CloseParenItem(uint32_t layout) const { return ItemOf(5, layout); }

    // Read-write marks of the predefined units and variables, computed after the model cleared
    // the read-write list: a unit or variable whose sinks count uses (VnNamedObjectSink::UseCount)
    // is marked; then each unit and each variable computes its mark
    // (VnNamedObject::ComputeReadWriteMark).
    void ComputePredefinedReadWriteMarks();

    // Name styles: the 32-bit word that controls the name formatter.
    enum NameStyleBits : uint32_t {
        QualificationMask = 0xF0,    // 0 the bare name; 0x10 up to a stop object; else as needed
        QualifyToStop = 0x10,
        FormMask = 0xF00,            // 0 full, 1 short, 2 and 3 automatic (FormPreference)
        ProgressMask = 0xF000,
        OwnNameChosen = 0x1000,
        WriteAlias = 0x2000,
        PluralForms = 0x10000,
        EquationForm = 0x40000,
        DotPrefix = 0x100000,
    };
    // Kind groups of FormPreference: keywords and functions, units and elements, the rest.
    static int FormGroup(int kind);
    // The preferred name form of a kind group: 1 short names, anything else full names.
    int FormPreference(int group) const { return group >= 0 && group < 3 ? mFormPreference[group] : 0; }
    void SetFormPreference(int group, int preference)
    {
        if (group >= 0 && group < 3)
            mFormPreference[group] = preference;
    }
    // The name of object written so that reading it in context (and, where given, in the
    // second context) finds the object again: the best name for the locale and the style's
    // form, qualified by enclosing objects or a relative prefix only as far as needed. The
    // prefixes: "#" the globals submodel (built-in submodel 1), "#." the model submodel
    // (built-in submodel 0), "#.." the top, "." the second context, ".." the context. The
    // style is updated as the formatter goes (OwnNameChosen).
    QString FormatName(const VnNamedObject* object, const VnLocaleInfo* locale, uint32_t& style,
                       const VnNamedObject* secondContext, const VnNamedObject* context) const;
    // The object's own name, unqualified; ownLength its length, quoted whether it needed quotes.
    QString FormatOwnName(const VnNamedObject* object, const VnLocaleInfo* locale, uint32_t& style,
                          int* ownLength = nullptr, bool* quoted = nullptr) const;
    // The names from first up to stop (excluded) joined by "." outermost first; the walk ends
    // as soon as the partial name identifies first in the context (not with QualifyToStop),
    // else the prefix goes in front.
    QString FormatQualifiedName(const VnLocaleInfo* locale, uint32_t& style, const VnNamedObject* secondContext,
                                const VnNamedObject* context, const VnNamedObject* first, const VnNamedObject* stop,
                                const QString& prefix, int* ownLength = nullptr) const;
    // The name for rich-text links: "(%1,%2,%3,%4)%5", %5 the name written relative to the
    // context and %1 to %4 the lengths of its leading dots, root part, enclosing path and own name.
    QString FormatNameWithPartLengths(const VnNamedObject* object, const VnLocaleInfo* locale, uint32_t style,
                                      const VnNamedObject* context) const;
    // Built-in submodel 0 ("model") and 1 ("globals"): the model's predefined submodels.
    VnNamedObject* BuiltInSubmodel(int id) const;

    // Whether the name clashes with names of other objects, so that a name written for the
    // candidate needs a locale marker to be read back as the candidate. localeExact: only
    // entries of the entry's own locale count. ambiguous: another object of the name is at
    // least as near; hidden: another object of the name is found before the candidate.
    bool QualificationNeeded(const VnNameEntry& entry, bool localeExact, const VnLocaleInfo* locale,
                             const VnNamedObject* candidate, const VnNamedObject* scope,
                             const VnNamedObject* context, int mode, bool* ambiguous, bool* hidden) const;

    // Whether a definition term refers to a unit of the model whose unit test answers true
    // (VnNamedUnit::UnitTest).
    bool AnyFlaggedUnitReferenced() const;
    // The first variable on the model's list of kind 6 whose variable definition member is
    // set; null when none.
    VnNamedVariable* FirstVariableWithDefinition() const;
    // The first unit on the model's list of kind 2 that is a currency whose code equals code,
    // compared case-insensitively as Latin-1 text; null when none.
    VnNamedUnit* FindCurrencyUnit(const QString& code) const;

    // Reads a built-in names file; see VnBaseBuiltInNamesHandler.h.
    class BaseBuiltInNamesHandler;
    static constexpr int FunctionCount = 428;
    static constexpr int SubmodelCount = 8;
    // The tables of predefined objects a built-in names file covers, in file order: the id
    // prefix, the kind and the size of the table.
    struct BuiltInNamesCategory {
        char prefix;
        int kind;
        int count;
    };
    static const QVector<BuiltInNamesCategory>& BuiltInNamesCategories();

    // The earliest and latest creation, modification and reviewed times over the user objects
    // of kinds 8, 6, 5, 4, 3 and 2 and the special functions; minima 0xFFFFFFFF and maxima 0
    // when there are none.
    struct TimeStamps {
        uint32_t firstCreated = 0xFFFFFFFFu;
        uint32_t lastCreated = 0;
        uint32_t firstModified = 0xFFFFFFFFu;
        uint32_t lastModified = 0;
        uint32_t firstReviewed = 0xFFFFFFFFu;
        uint32_t lastReviewed = 0;
    };
    TimeStamps StampRange() const;
    // The table's own evaluation counter; ResetEvaluationCounters sets it and that of every
    // object of the model to 0.
    uint32_t EvaluationCounter() const { return mEvaluationCounter; }
    void SetEvaluationCounter(uint32_t count) { mEvaluationCounter = count; }
    void ResetEvaluationCounters();

private:
    struct NameOrder {
        bool operator()(const QString& a, const QString& b) const { return Vn::Kernel::NameLess(a, b); }
    };
    using NameIndex = std::multimap<QString, IndexEntry, NameOrder>;

    VnTokenRef ItemOf(int entry, uint32_t layout) const;

    VnModel* mModel;
    bool mListsPrimaryByOwnNumber = false;
    int mFormPreference[3] = {0, 0, 0};
    NameIndex mNameIndex;
    std::array<VnNamedObject*, ScopeRootCount> mScopeRoots{};
    std::unique_ptr<std::array<VnToken, KeywordTokenCount>> mKeywordTokens;
    uint32_t mEvaluationCounter = 0;
    struct LocaleCollectionDeleter {
        void operator()(VnLocaleCollection* collection) const;
    };
    static VnLocaleCollection* NewLocaleCollection(VnSymbolTable* owner);
    // Last: made once the table knows its model, destroyed first.
    std::unique_ptr<VnLocaleCollection, LocaleCollectionDeleter> mLocaleCollection{NewLocaleCollection(this)};
};

template <typename Visitor>
void VnSymbolTable::VisitEntriesFrom(const QString& text, Visitor&& visit) const
{
    for (auto it = mNameIndex.lower_bound(text); it != mNameIndex.end() && visit(it->second); ++it) {
    }
}

template <typename Visitor>
void VnSymbolTable::VisitEntriesNamed(const QString& text, Visitor&& visit) const
{
    for (auto it = mNameIndex.lower_bound(text);
         it != mNameIndex.end() && Vn::Kernel::SameNameIgnoringSpaces(it->first, text); ++it)
        visit(it->second);
}
