#pragma once

#include <cstdint>

class VnNamedObject;
class VnTokenlist;

// Base of everything that defines a named object or one part of it. A definition belongs to
// exactly one named object, its owner, and is a node of its model's compile graph from the
// concrete constructor's RegisterWithGraphs until Unregister, which every concrete destructor
// calls first.
class VnDefinition
{
public:
    // owner: never null.
    explicit VnDefinition(VnNamedObject* owner);
    VnDefinition(const VnDefinition&) = delete;
    VnDefinition& operator=(const VnDefinition&) = delete;
    virtual ~VnDefinition();

    VnNamedObject* Owner() const { return mOwner; }
    // The state word; 0 at construction. Its bits belong to the definition classes.
    uint32_t State() const { return mState; }
    void SetState(uint32_t state) { mState = state; }

    // Adds the definition to its model's compile graph; nothing without a model.
    void RegisterWithGraphs();
    // Removes the definition from the compile graph; nothing while the model closes, which
    // leaves its graphs alone.
    void Unregister();
    // Whether the compile graph holds the definition.
    bool IsInCompileGraph() const;

    // Writes the definition's tokens into the list.
    virtual void WriteTokens(VnTokenlist& tokens) const = 0;
    // Whether the token sequence is not empty.
    virtual bool HasTokens() const = 0;
    // Whether the first token is text that has not been parsed.
    virtual bool HasUnparsedText() const = 0;

private:
    VnNamedObject* const mOwner;
    uint32_t mState = 0;
};
