#pragma once

#include "base/VnBlockPool.h"
#include "objects/VnNamedObjectSink.h"
#include "tokens/VnTokenlist.h"

#include <memory>
#include <vector>

class VnDefinition;
class VnLocaleInfo;
class VnNamedObject;

// Token sequences of definitions.
class VnTokens
{
public:
    class RTokens;
};

// The token sequence of one definition: a token list that also keeps one term for every
// distinct object its name tokens refer to, so that the object knows which definitions use
// it. Keywords and built-in functions get no term (functions with PredefinedId -2 do).
//
// Every item enters through AppendAt, where its term is made; the definition owns the
// sequence and replaces it wholesale rather than editing items in place.
class VnTokens::RTokens final : public VnTokenlist
{
public:
    class Term;

    // A new empty sequence of the definition (never null) in the locale of its text.
    explicit RTokens(VnDefinition* definition, const VnLocaleInfo* locale = nullptr);
    // Deletes the terms, each leaving its object.
    ~RTokens();

    VnDefinition* Definition() const { return mDefinition; }

    // A new sequence of the definition holding the items of a finished list (as
    // ReplaceKeepingDestroyedNames takes them over).
    static std::unique_ptr<RTokens> FromList(VnDefinition* definition, const VnTokenlist& list);
    // Calls fun(term) on every term, and fun(item) on every item, in order.
    template <typename Fun>
    void ForEachTerm(Fun&& fun) const
    {
        for (const std::unique_ptr<Term>& term : mTerms)
            fun(*term);
    }
    template <typename Fun>
    void ForEachTokenRef(Fun&& fun) const
    {
        for (const Item& item : Items())
            fun(item);
    }

    // Takes over the items of a finished list, layouts kept; a name token of an object that is
    // registered for later destruction becomes a destroyed name (kind 11) and gets no term.
    void ReplaceKeepingDestroyedNames(const VnTokenlist& sequence);

    Item AppendAt(Item item, int depth) override;
    // Deletes the terms, then empties the list.
    void Clear() override;

    int TermCount() const { return static_cast<int>(mTerms.size()); }
    // The term that observes the object; null when there is none.
    Term* FindTerm(const VnNamedObject* object) const;
    bool HasTerm(const VnNamedObject* object) const { return FindTerm(object) != nullptr; }
    // Deletes the term of the object and answers the object; null when it had no term. With
    // destroyedNames every name token of the object becomes a destroyed name, in place (the
    // records are shared, and no holder may reach the object any more).
    VnNamedObject* DropTerm(VnNamedObject* object, bool destroyedNames = false);

    // Whether a name token of the object gets a term.
    static bool NeedsTerm(const VnNamedObject* object);

private:
    VnDefinition* mDefinition;
    std::vector<std::unique_ptr<Term>> mTerms;
};

// The observer that a token sequence keeps on an object its name tokens refer to.
class VnTokens::RTokens::Term final : public VnNamedObjectSink, public VnPooled<Term>
{
public:
    Term(RTokens* sequence, VnNamedObject* object);

    RTokens* Sequence() const { return mSequence; }
    // The object whose definition holds the term.
    VnNamedObject* Owner() const;

    // The object goes away: the sequence drops the term (deleting it) and the object's name
    // tokens become destroyed names.
    void ObjectDestroyed() override;
    // A change inside the observed component: when the term's definition belongs to an
    // instance of that component, the change is replicated into the instance.
    void DefinitionChanged(const QVector<VnNamedObject*>& path, NotifyDefinitionFun& fun) override;

private:
    RTokens* mSequence;
};
