#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>

class VnLocaleInfo;
class VnNamedObject;
class VnDefinitionWriter;
class VnTokenlist;
class VnType;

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

    // 0 for the definition of a whole object; the parts of a definition (element and
    // dimension definitions, inline types) answer their own non-zero id.
    virtual int PartId() const { return 0; }
    // Whether the definition holds a value in the slot that its owner's has-value test reads
    // (a variable defined by a constant); false in the base.
    virtual bool HoldsValue() const { return false; }
    // For an element definition of a variable: the type of its values (its own type, else the
    // type declared for the variable); null for every other definition.
    virtual const VnType* ElementValueType() const { return nullptr; }

    // Writes the definition's tokens into the list.
    virtual void WriteTokens(VnTokenlist& tokens) const = 0;
    // Whether the token sequence is not empty.
    virtual bool HasTokens() const = 0;
    // Whether the first token is text that has not been parsed.
    virtual bool HasUnparsedText() const = 0;

    // Detaches the definition from its sources: when it has any, the model is marked for
    // recompilation; the definition leaves each source's dependants and forgets its sources.
    virtual void ClearSources();
    // Compiles the definition in a compile pass.
    virtual void Compile(unsigned pass);
    // Replaces the definition by a text in a locale, by a stored text, or by a finished token
    // list that the definition takes over.
    virtual void SetTextInLocale(QString text, const VnLocaleInfo* locale);
    virtual void SetStoredText(const QString& text);
    virtual void SetTokens(std::unique_ptr<VnTokenlist> tokens);
    // The definition's text written into the list.
    virtual void WriteText(VnTokenlist& tokens) const;
    // The definition's text (WriteText for the owner in the default locale), and the locale a
    // text not yet parsed is written in (null for none).
    virtual QString Text() const;
    virtual const VnLocaleInfo* TextLocale() const;
    // The horizon changed; nothing in the base.
    virtual void HorizonChanged();
    // The text written for the owner in the locale (null: the default locale) with the name
    // style as the list's format word; options: the caller's format word, of which the
    // special-words bit is read. Text not yet parsed is answered as Text() answers it.
    QString TextWithOptions(const VnLocaleInfo* locale, uint32_t nameStyle, uint32_t options) const;
    // Writes the definition as rich text through the writer, for the owner in the model's
    // current locale with the options as name style; a text cut at the writer's limit ends
    // with the writer's WriteMore and sets its truncated flag, which is cleared otherwise.
    void WriteTo(VnDefinitionWriter& writer, uint32_t options) const;

    // Receives the named objects that definitions refer to.
    class Walker
    {
    public:
        // Flag bit: the walk of a list's definition goes on into its elements' definitions.
        static constexpr uint32_t ElementDefinitionsFlag = 0x100;

        explicit Walker(uint32_t flags = 0) : mFlags(flags) {}
        virtual ~Walker() = default;
        uint32_t Flags() const { return mFlags; }
        bool WantsElementDefinitions() const { return (mFlags & ElementDefinitionsFlag) != 0; }
        // Called once per name token, in token order.
        virtual void Visit(VnNamedObject* object) = 0;

    private:
        uint32_t mFlags;
    };
    // Passes the object of every name token of the definition (as WriteTokens writes them)
    // to the walker; keywords and built-in functions are left out, as a token sequence keeps
    // no term of them.
    virtual void WalkReferencedObjects(Walker& walker) const;
    // Whether an object the definition refers to is a variable; the definition classes that
    // answer it override it (the base raises VnSystemException).
    virtual bool RefersToVariable() const;

    // The definitions this one refers to, and those that refer to it.
    const QSet<VnDefinition*>& Sources() const { return mSources; }
    const QSet<VnDefinition*>& Dependants() const { return mDependants; }
    // Recomputes the sources from the definitions of the objects the tokens name, and
    // registers the definition as their dependant.
    void SetSources(const VnTokenlist& tokens);
    // The definition of a named object that has one (named types and list elements); null
    // for the others.
    static VnDefinition* DefinitionOf(VnNamedObject* object);
    // Removes the definition's error records from the model; adds one (with an empty term
    // range) to the model's error collection.
    void ClearErrors();
    void ReportError(const QString& message);

private:
    VnNamedObject* const mOwner;
    uint32_t mState = 0;
    QSet<VnDefinition*> mSources;
    QSet<VnDefinition*> mDependants;
};
