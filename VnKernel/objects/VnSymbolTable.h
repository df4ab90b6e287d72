#pragma once

#include "base/VnText.h"
#include "objects/VnNameEntry.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class VnLocaleInfo;
class VnModel;
class VnNamedObject;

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
    // The entries whose text is equivalent to the text (Vn::Kernel::SameNameIgnoringSpaces).
    template <typename Visitor>
    void VisitEntriesNamed(const QString& text, Visitor&& visit) const;
    int EntryCount() const { return static_cast<int>(mNameIndex.size()); }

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

    // Whether the name clashes with names of other objects, so that a name written for the
    // candidate needs a locale marker to be read back as the candidate. localeExact: only
    // entries of the entry's own locale count. ambiguous: another object of the name is at
    // least as near; hidden: another object of the name is found before the candidate.
    bool QualificationNeeded(const VnNameEntry& entry, bool localeExact, const VnLocaleInfo* locale,
                             const VnNamedObject* candidate, const VnNamedObject* scope,
                             const VnNamedObject* context, int mode, bool* ambiguous, bool* hidden) const;

private:
    struct NameOrder {
        bool operator()(const QString& a, const QString& b) const { return Vn::Kernel::NameLess(a, b); }
    };
    using NameIndex = std::multimap<QString, IndexEntry, NameOrder>;

    VnTokenRef ItemOf(int entry, uint32_t layout) const;

    VnModel* mModel;
    NameIndex mNameIndex;
    std::array<VnNamedObject*, ScopeRootCount> mScopeRoots{};
    std::unique_ptr<std::array<VnToken, KeywordTokenCount>> mKeywordTokens;
};

template <typename Visitor>
void VnSymbolTable::VisitEntriesNamed(const QString& text, Visitor&& visit) const
{
    for (auto it = mNameIndex.lower_bound(text);
         it != mNameIndex.end() && Vn::Kernel::SameNameIgnoringSpaces(it->first, text); ++it)
        visit(it->second);
}
