#pragma once

#include <QHash>
#include <QPair>

#include <limits>

class VnTokenlist;
class VnTokenRef;

// Character positions of the tokens of a definition's text, keyed by token identity: the
// error marking turns a term's first and last token into a character range with it.
class VnTokenPositions
{
public:
    // Writes each item's token text in the definition name style, in the list's locale for its
    // owner, and notes where it starts and ends (each space, line feed and tab before it
    // counts one character). A token met twice maps to (-1, -1).
    void Build(const VnTokenlist& tokens);
    // The begin token's start and the end token's end; a token not in the map, or met twice,
    // gives the smallest start or the largest end instead.
    QPair<int, int> Range(const VnTokenRef& begin, const VnTokenRef& end) const;

    int SmallestStart() const { return mSmallestStart; }
    int LargestEnd() const { return mLargestEnd; }

private:
    QHash<const void*, QPair<int, int>> mPositions;
    int mSmallestStart = std::numeric_limits<int>::max();
    int mLargestEnd = std::numeric_limits<int>::min();
};
