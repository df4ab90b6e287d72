#pragma once

#include "objects/VnStoreEquationsOptions.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class QTextStream;
class VnFormattingTokenlist;
class VnLocaleCollection;
class VnLocaleInfo;
class VnNamedObject;
class VnSymbolTable;
class VnTokenRef;
class VnType;

namespace eqs {

// Writes the equations of a model, or of a selection of its objects, as the structured
// equation text that the equation loader reads, or as an HTML page of the same content. Tokens
// carry the style classes of the HTML equation export (EquationHtmlClassName).
class EquationStorer
{
public:
    // The output: lines of text and styled tokens. The column counts the characters written
    // since the current line began.
    class Document
    {
    public:
        // The stream is not owned and must outlive the document.
        explicit Document(QTextStream& out) : mOut(out) {}
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;
        virtual ~Document();

        virtual void BeginDocument() = 0;
        virtual void EndDocument() = 0;
        virtual void BeginParagraph(int level) = 0;
        virtual void EndParagraph() = 0;
        virtual void WriteText(const QString& text) = 0;
        virtual void WriteSpace() = 0;
        // A text in a style class (an index of EquationHtmlClassName).
        virtual void WriteToken(const QString& text, int classCode) = 0;

        int32_t Column() const { return mColumn; }

    protected:
        QTextStream& mOut;
        int32_t mColumn = 0;
    };

    // Plain text: a line is indented by one tab per level.
    class TextDocument : public Document
    {
    public:
        using Document::Document;
        void BeginDocument() override {}
        void EndDocument() override {}
        void BeginParagraph(int level) override;
        void EndParagraph() override;
        void WriteText(const QString& text) override;
        void WriteSpace() override;
        void WriteToken(const QString& text, int classCode) override;
    };

    // HTML: a page whose tokens carry CSS classes. Every text of the model or of the user is
    // escaped; only the document's own markup is written as it is.
    class HtmlDocument : public Document
    {
    public:
        HtmlDocument(QTextStream& out, const VnStoreEquationsOptions& options) : Document(out), mOptions(options) {}
        // Raises VnStoreEquationsOptions::CssReadException when the style sheet to embed
        // cannot be opened; what was written stays written.
        void BeginDocument() override;
        void EndDocument() override;
        void BeginParagraph(int level) override;
        void EndParagraph() override;
        void WriteText(const QString& text) override;
        void WriteSpace() override;
        void WriteToken(const QString& text, int classCode) override;

    private:
        VnStoreEquationsOptions mOptions;
    };

    // Writes to the stream as HTML when the options' document kind is HtmlFormat, else as
    // plain text; the output locale starts as the collection's current locale. The stream
    // stays open.
    EquationStorer(VnSymbolTable* table, QTextStream& out, const VnStoreEquationsOptions& options);
    EquationStorer(const EquationStorer&) = delete;
    EquationStorer& operator=(const EquationStorer&) = delete;
    ~EquationStorer();

    // Restricts the listing to the objects: the walk starts at their common ancestor and
    // passes only through the objects and their ancestors.
    void SetSelection(const QVector<VnNamedObject*>& selected);
    // Writes the whole listing.
    void Store();

    Document& Output() { return *mDocument; }
    const VnStoreEquationsOptions& Options() const { return mOptions; }
    // The locale names and texts are written in; the translation blocks change it for a while.
    const VnLocaleInfo* Locale() const { return mLocale; }
    // Set while definitions are written when a scenario copy of a variable holds values: the
    // values section is then written even when the options do not ask for it.
    bool ValuesWanted() const { return mValuesFlag || mOptions.includeValues; }

    // "7" with label texts, else "6" with lock settings, else "5".
    QString FormatVersion() const;
    // The four header lines: vendor, product, format version and language.
    void WriteHeader();
    // A section's opening line at indent 0: the keyword, a blank and "{"; a translated
    // section starts with "trans" and the output locale.
    void BeginSection(const QString& keyword, bool translated = false);
    // The closing "}" line of a section.
    void EndSection();
    // Ends the line and begins a continuation line at the depth: "_" and a blank.
    void WriteContinuation(int depth);
    // The line that opens the block of an object: type keyword, written name and "{".
    void WriteScopeLine(int depth, const VnNamedObject& object);
    // Whether a translated name block is worth writing: always without a selection, else
    // when a selected object has a name list in the output locale.
    bool HasNamesInLocale() const;

    // The entries of the definition and value sections; each ends its line.
    void WriteEntry(VnNamedObject& object, int depth);
    void WriteDefinitionTokens(VnNamedObject& object, int depth);
    void WriteValueTokens(VnNamedObject& object, int depth);
    void WriteValues(VnNamedObject& object, int depth);
    // Writes the list's tokens at the depth, continuing lines at the token and list widths.
    void WriteTokens(VnFormattingTokenlist& list, int depth);

    // The locale as the listing names it: language and region joined, or "neutral".
    static QString LocaleText(const VnLocaleInfo* locale);
    // The style class of an object's name.
    static int NameClass(const VnNamedObject& object, const QString& name);
    // The object's five name forms of its chosen name list joined with "&"; "_", the list's
    // locale and "_" before them when that list is not in the preferred locale. The chosen
    // list: the preferred locale's, else the last one of a locale without a name, else the
    // one of the lowest ordering number in the collection (the first of equal ones).
    static QString WrittenName(const VnNamedObject& object, const VnLocaleInfo* preferred,
                               const VnLocaleCollection* locales);
    // The locale of the chosen name list (the preferred locale when there is none).
    static const VnLocaleInfo* NameListLocale(const VnNamedObject& object, const VnLocaleInfo* preferred,
                                              const VnLocaleCollection* locales);
    // WrittenName with the collection's current locale as the preferred locale.
    QString NameOf(const VnNamedObject& object) const;
    // The variable's current value holds values, or the list type's elements do.
    static bool HoldsValues(const VnNamedObject& object);

private:
    using Filter = bool (EquationStorer::*)(VnNamedObject&);
    using ValueWriter = void (EquationStorer::*)(VnNamedObject&, int);

    // Kind masks: bit k for object kind k.
    uint32_t DefinitionKinds() const;
    uint32_t LockKinds() const;
    void WriteSections();
    // The locales of the document: the primary locale first when the list lacks it.
    QVector<const VnLocaleInfo*> DocumentLocales() const;
    void WriteTranslations();
    void WriteSection(const QString& keyword, bool translated, Filter filter, ValueWriter writer, uint32_t kinds);
    void Walk(int depth, VnNamedObject* parent, Filter filter, ValueWriter writer, uint32_t kinds);
    // The object blocks of the by-object layout.
    void WalkObjects(int depth, VnNamedObject* parent);
    void WriteObjectBlock(VnNamedObject& object, int depth);
    bool HasObjectLines(VnNamedObject& object);
    // The parent's children that the walk lists, in the walk's order.
    QVector<VnNamedObject*> SortedChildren(VnNamedObject* parent) const;
    // Opens the scope lines of the object and of its enclosing objects below the root that
    // are not open yet, outermost first.
    void OpenScopes(VnNamedObject* object, int depth);
    bool Qualifies(VnNamedObject& object);
    bool MayHoldQualifying(VnNamedObject& object) const;
    // Whether some object of the kinds passes the filter and qualifies.
    bool AnyQualifies(Filter filter, uint32_t kinds);

    // Filters.
    bool HasDefinitionFilter(VnNamedObject& object);
    bool HasLabelTextFilter(VnNamedObject& object);
    bool HasValuesFilter(VnNamedObject& object);
    bool HasLockFilter(VnNamedObject& object);
    bool HasDescriptionFilter(VnNamedObject& object);
    bool HasScenarioDescriptionFilter(VnNamedObject& object);
    bool HasNoteFilter(VnNamedObject& object);
    bool HasTranslatedNamesFilter(VnNamedObject& object);
    // Value writers.
    void WriteLabelTextValue(VnNamedObject& object, int depth);
    void WriteDescriptionValue(VnNamedObject& object, int depth);
    void WriteScenarioDescriptionValue(VnNamedObject& object, int depth);
    void WriteNoteValue(VnNamedObject& object, int depth);
    void WriteLockValue(VnNamedObject& object, int depth);
    void WriteNamesValue(VnNamedObject& object, int depth);

    // The text of a kind (0 description, 1 note, 2 scenario description, -1 label text) in
    // the output locale; empty when there is none.
    QString DocumentationText(const VnNamedObject& object, int kind) const;
    // Writes the text cut at its line feeds, then ends the line.
    void WriteTextLines(const QString& text, int depth);
    // Writes pieces of a text in a class, a continuation line ("_") between them.
    void WritePieces(const QString& text, int classCode, int depth);
    // The elements of a value-array token, continued at the list width.
    void WriteLiteralList(const VnFormattingTokenlist& list, const VnTokenRef& item, int depth);

    VnSymbolTable* mTable;
    VnLocaleCollection* mLocales;
    VnStoreEquationsOptions mOptions;
    const VnLocaleInfo* mLocale;
    const VnLocaleInfo* mCurrentLocale;
    std::unique_ptr<Document> mDocument;
    QSet<VnNamedObject*> mSelected;
    QSet<VnNamedObject*> mAncestors;
    VnNamedObject* mRoot = nullptr;
    // The objects whose scope line is open in the current walk.
    QSet<const VnNamedObject*> mOpenScopes;
    // The list type of the value being written: the ordinals of literal lists are its elements.
    const VnType* mLiteralListType = nullptr;
    bool mValuesFlag = false;
};

// Writes the equations of the whole model.
void StoreEquations(VnSymbolTable* table, QTextStream& out, const VnStoreEquationsOptions& options);
// Writes the equations of the selected objects, inside the scope lines of their ancestors.
void StoreSelectedEquations(VnSymbolTable* table, QTextStream& out, const VnStoreEquationsOptions& options,
                            const QVector<VnNamedObject*>& selected);

}  // namespace eqs
