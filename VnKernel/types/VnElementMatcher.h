#pragma once

#include "objects/VnNameEntry.h"
#include "tokens/VnTokenRef.h"

#include <QSet>
#include <QVector>

#include <cstdint>

class VnListType;
class VnNamedObject;

// Pairs the positions of a list before and after its definition is compiled again, so that
// element objects that the new text still names keep their place in the model.
//
// The list compiler records candidates: a link joins an old and a new position and carries two
// flag bits, its quality being bit 1 × 2 + bit 0 (0 to 3). Match then resolves them, the best
// quality first, into one partner per position at most.
class VnElementMatcher
{
public:
    // The two flag bits of a link.
    enum LinkBit : int {
        LowBit = 1,
        HighBit = 2,
        BothBits = 3,
    };

    // matchingEnabled false: no resolution runs and each position takes its first candidate.
    explicit VnElementMatcher(bool matchingEnabled = true);

    bool MatchingEnabled() const { return mMatchingEnabled; }
    void SetMatchingEnabled(bool enabled) { mMatchingEnabled = enabled; }
    int OldCount() const { return mOldEntries.size(); }
    int NewCount() const { return mNewEntries.size(); }
    // The token that wrote a new position (the empty token where none was recorded).
    const VnTokenRef& NewToken(int newPosition) const { return mNewEntries[newPosition].token; }
    // The element object recorded at an old position; null where none was.
    VnNamedObject* OldElement(int oldPosition) const { return mOldEntries[oldPosition].element; }

    // Records that new position a (written by token) may be the existing element at old
    // position b; bits: the two flag bits of the link (BothBits from the list compiler).
    // Positions below 0 are ignored.
    void AddCandidate(const VnTokenRef& token, int a, int b, VnNamedObject* element, int bits);
    // Records new position a, written by token, that names no existing element.
    void AddNewPosition(int a, const VnTokenRef& token);

    // Resolves the candidates and fills both vectors, -1 where a position has no partner. Each
    // vector is made as long as its entries; a vector the caller made longer keeps its length,
    // its positions beyond the entries being -1.
    void Match(QVector<int32_t>& oldToNew, QVector<int32_t>& newToOld);

    // Whether every matched new position keeps the old position it stands at and some new
    // position brings a name that differs from what is there: the list may then keep its
    // element objects and take the new names in place (ApplyNewNames). Read after Match.
    bool KeepsPositions() const;
    // Gives each element of the list the names that its position's new-name token carries,
    // last position first; elements renamed are added to changed.
    void ApplyNewNames(const VnListType& list, QSet<VnNamedObject*>& changed) const;

    // When the element's names differ from names: adds it to changed and replaces its name
    // list by an undoable command in the model's current transaction.
    static void RenameIfChanged(VnNamedObject* element, const VnNameList& names, QSet<VnNamedObject*>& changed);
    // When the object's parent is not parent: adds it to changed and moves it by an undoable
    // command in the model's current transaction.
    static void ReparentIfChanged(VnNamedObject* object, VnNamedObject* parent, QSet<VnNamedObject*>& changed);
    // For each a[i] found in sorted (ascending) by binary search, out[i] = its index there;
    // other entries of out stay as they are (out grows with -1 to the length of a).
    static void MapSortedPositions(const QVector<int32_t>& a, const QVector<int32_t>& sorted,
                                   QVector<int32_t>& out);

private:
    struct Link {
        int32_t oldPosition;
        int32_t newPosition;
        int bits;
        bool removed;
    };
    struct OldEntry {
        VnNamedObject* element = nullptr;
        QVector<int> links;  // indexes into mLinks, in the order added
    };
    struct NewEntry {
        VnTokenRef token;
        QVector<int> links;
    };

    static int Quality(const Link& link) { return link.bits & BothBits; }
    // Grows the new entries to a and appends entry a with the token when it is the next one.
    void GrowNewEntries(int a, const VnTokenRef& token);
    // The first link of the list not removed; null when there is none.
    const Link* FirstLink(const QVector<int>& links) const;
    // Keeps the link and removes every other link of its old and of its new position.
    void Commit(int link);
    // Whether the token is a new-name token whose names differ from the element's (or the
    // element is missing).
    static bool BringsOtherNames(const VnTokenRef& token, const VnNamedObject* element);

    QVector<Link> mLinks;
    QVector<OldEntry> mOldEntries;
    QVector<NewEntry> mNewEntries;
    bool mMatchingEnabled;
};
