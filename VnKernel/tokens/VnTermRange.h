#pragma once

#include "tokens/VnTokenRef.h"

class VnNamedObject;
class VnTokenlist;

// The source range of a term of a definition: its first and its last token.
class VnTermRange
{
public:
    // What can write a term's tokens: the compiler's node of the term.
    class Node
    {
    public:
        virtual ~Node() = default;
        // The object whose definition holds the term.
        virtual VnNamedObject* OwnerObject() const = 0;
        virtual void WriteTokens(VnTokenlist& tokens) const = 0;
    };

    VnTermRange() = default;
    VnTermRange(VnTokenRef begin, VnTokenRef end) : mBegin(std::move(begin)), mEnd(std::move(end)) {}
    // A range resolved on demand from the node (not owned; it must outlive the range or the
    // resolution).
    explicit VnTermRange(const Node* node) : mNode(node) {}

    const VnTokenRef& Begin() const { return mBegin; }
    const VnTokenRef& End() const { return mEnd; }
    const Node* PendingNode() const { return mNode; }

    // Lets the node write its tokens into a list that keeps the first and last token, takes
    // them as begin and end and forgets the node; nothing once resolved.
    void Resolve();
    // Whether the begin or the end token is a name token of the object.
    bool RefersTo(const VnNamedObject* object) const;

private:
    VnTokenRef mBegin;
    VnTokenRef mEnd;
    const Node* mNode = nullptr;
};
