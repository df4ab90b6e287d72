#pragma once

#include "base/VnPtr.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokens.h"
#include "types/VnTypeClient.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class VnListType;
class VnLocaleInfo;
class VnNamedObject;
class VnNamedType;
class VnTokenlist;
class VnType;
class VnUndoManager;
class VnUndoUnit;

// The definition of a named type: the tokens of its definition text and the type that
// compiling them produced (the compiled type, null until there is one). As a type client it
// follows the replacement of the list its compiled type is built on.
//
// The token sequence is a token list owned by the definition; it is replaced wholesale, never
// edited in place, and never null (an empty sequence holds no token other than end tokens).
class VnTypeDefinition : public VnDefinition, public VnTypeClient
{
public:
    // Bits of the state word.
    enum StateBit : uint32_t {
        TokensSetBit = 0x8,          // tokens set since the last compile
        TypeChangedBit = 0x40,       // the compiled type changed in the last compile
        DetachSuppressedBit = 0x4000,  // no detach command; cleared when sources are released
        BuiltInListBit = 0x8000000,  // defines a built-in list
    };
    // The most elements the role list may have.
    static constexpr int MaxRoleCount = 63;

    // Registers itself with the owner's model (compile graph and type clients).
    explicit VnTypeDefinition(VnNamedType* owner);
    ~VnTypeDefinition() override;

    VnNamedType* OwnerType() const;
    const VnTokenlist& Tokens() const { return *mTokens; }
    const VnType* CompiledType() const { return mCompiledType.get(); }

    // ---- VnDefinition

    void WriteTokens(VnTokenlist& tokens) const override;
    bool HasTokens() const override;
    bool HasUnparsedText() const override;
    // Releases the sources and keeps the definition as stored text, so that it survives the
    // objects it named.
    void ClearSources() override;
    // Compiles the tokens (or follows a list defined without tokens), runs the checks of the
    // built-in horizon, sample and role list, repairs a subtype and runs the owner's queued
    // commands.
    void Compile(unsigned pass) override;
    // A definition of one text token in that locale, or of one stored-text token.
    void SetTextInLocale(QString text, const VnLocaleInfo* locale) override;
    void SetStoredText(const QString& text) override;
    // Takes over the sequence (a finished token list); a list definition goes to the list
    // compiler.
    void SetTokens(std::unique_ptr<VnTokenlist> tokens) override;
    // The tokens, or the compiled type's definition tokens when there are none.
    void WriteText(VnTokenlist& tokens) const override;
    // Text not yet parsed as it was given, else as WriteText writes it.
    QString Text() const override;
    const VnLocaleInfo* TextLocale() const override;
    // The objects of the tokens; with ElementDefinitionsFlag, for a list-kind compiled type,
    // then each element's definition from the last element to the first.
    void WalkReferencedObjects(Walker& walker) const override;
    // Whether a name token refers to a variable (kind 6).
    bool RefersToVariable() const override;

    // ---- Further operations

    // Clears errors, tokens and sources and makes the type the compiled type (built-in lists
    // and the sample type).
    void SetCompiledType(VnPtr<VnType> type);
    // The type becomes the compiled type; tokens, errors and sources stay.
    void ReplaceCompiledType(VnPtr<VnType> type);
    // Tells every dependant definition that the horizon changed.
    void NotifyHorizonDependants();
    // The type compiler's compile of the token sequence: sets the compiled type, and
    // TypeChangedBit when it changed.
    void CompileTokens();
    // The list compiler of a list definition ("[" or "object list").
    void CompileObjectList(const VnTokenlist& tokens, bool flag);
    // Removes count elements at position of the list that the compiled type views (a
    // subrange's positions count from its first element): a new list without them keeps the
    // other element objects, everything that uses the list follows through a type map, and
    // the removal is recorded for undo.
    void RemoveElements(int32_t position, int32_t count);

    // The named type whose list the list compiler is compiling now; null when none.
    static const VnNamedType* CompilingList();
    static void SetCompilingList(const VnNamedType* type);

    class DetachElementsCommand;
    class AdjustInsertListElementsCommand;
    class RemoveListElementsCommand;

    // ---- VnTypeClient: the definition follows whole types; element runs change nothing.

    const VnType* Type(void* target, const QVector<int>& newToOld, const QVector<int>& oldToNew) override;
    bool FollowsWholeLists() const override { return false; }
    void InsertElements(void*, int, int, bool, int, const QByteArray&) override {}
    void MoveElements(void*, int, int, int) override {}
    void DeleteElements(void*, int, int) override {}
    void ResetElements(void*, int, int) override {}
    void TypeChanged(void*) override {}
    void BeginTypeReplacement(void*, const VnType*, const VnType*) override {}
    // Follows a list that the compiled type is built on: a plain list is replaced by the new
    // list, a subrange or subset moves onto it; a type that cannot follow is dropped.
    void TypeReplaced(void* target, const VnType* oldType, const VnType* newType, int windowOffset,
                      int windowCount) override;

private:
    // The list a list-kind type is built on: a list itself, a subrange's list, a subset's
    // superset list; null for other types.
    static const VnListType* BasicList(const VnType* type);
    // Replaces the compiled list by a new list of the same class holding the element objects
    // in that order: the objects move to it, everything that uses the list follows through a
    // type map (newToOld and oldToNew as a type map takes them), the inverse goes to the
    // manager when it records, and the old list's remaining elements are detached.
    void ReplaceListElements(const QVector<VnNamedObject*>& elements, const QVector<int>& newToOld,
                             const QVector<int>& oldToNew, VnUndoManager* manager, VnPtr<VnUndoUnit> inverse);
    // A new empty token sequence for the owner.
    void ResetTokens();
    // The checks of the built-in horizon, sample type and role list.
    void CheckBuiltIn();
    // Repairs a subtype whose compiled subrange does not span the elements below it.
    void RepairSubtype();

    std::unique_ptr<VnTokens::RTokens> mTokens;
    VnPtr<VnType> mCompiledType;
};
