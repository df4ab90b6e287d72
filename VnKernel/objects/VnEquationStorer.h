#pragma once

#include "objects/VnStoreEquationsOptions.h"

#include <QString>

#include <cstdint>
#include <memory>

class QTextStream;
class VnLocaleInfo;
class VnModel;
class VnNamedObject;

namespace eqs {

// Writes a model's equations listing as plain text or as HTML: the document layer, the header
// and the openers and closers of the sections and object blocks. The walk over the model's
// objects that fills the sections calls these operations in the listing's order.
class EquationStorer
{
public:
    // The CSS class codes of WriteToken.
    enum TokenClass : int {
        Unknown = 0,
        Number = 1,
        String = 2,
        Element = 3,
        PredefinedElement = 4,
        Unit = 5,
        PredefinedUnit = 6,
        Type = 7,
        PredefinedType = 8,
        Constant = 9,
        PredefinedConstant = 10,  // also the version number and locale names
        Variable = 11,
        PredefinedVariable = 12,
        Index = 13,
        Subscript = 14,
        Model = 15,
        Component = 16,
        PredefinedComponent = 17,
        Function = 18,
        Keyword = 19,
        Separator = 20,  // section words
        Operator = 21,   // braces and the continuation mark
        Reference = 22,
        NoClass = 23,
    };
    static constexpr int TokenClassCount = 24;
    // The CSS class name of a code; raises for a code outside the table.
    static QString ClassName(int code);

    // The output: paragraphs of text and tokens. The column counts the characters written
    // since the current paragraph began.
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
        // User text: descriptions, notes, label texts.
        virtual void WriteText(const QString& text) = 0;
        virtual void WriteSpace() = 0;
        virtual void WriteToken(const QString& text, int classCode) = 0;

        int32_t Column() const { return mColumn; }

    protected:
        QTextStream& mOut;
        int32_t mColumn = 0;
    };

    // Plain text: a paragraph is a line indented by one tab per level.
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

    // The sections of a listing.
    enum Section : int {
        Definitions,
        LabelTexts,
        Values,
        LockSettings,
        Descriptions,
        ScenarioDescriptions,
        Notes,
        Names,  // translated names only
    };

    // Writes to the stream as HTML when the options' format is HtmlFormat, else as plain text;
    // the locale being written starts as the model's current locale. The stream stays open.
    EquationStorer(VnModel* model, QTextStream& out, const VnStoreEquationsOptions& options);
    EquationStorer(const EquationStorer&) = delete;
    EquationStorer& operator=(const EquationStorer&) = delete;
    ~EquationStorer();

    Document& Output() { return *mDocument; }
    const VnStoreEquationsOptions& Options() const { return mOptions; }
    const VnLocaleInfo* Locale() const { return mLocale; }
    void SetLocale(const VnLocaleInfo* locale) { mLocale = locale; }
    // Asks for the values section even when the options do not.
    bool ValuesWanted() const { return mValuesWanted || mOptions.includeValues; }
    void SetValuesWanted(bool wanted) { mValuesWanted = wanted; }

    // "7" with label texts, else "6" with lock settings, else "5".
    QString FormatVersion() const;
    // The four header paragraphs: vendor, product, format version and language.
    void WriteHeader();
    // The paragraph that opens a section.
    void OpenSection(Section section);
    // The paragraph that opens a section translated into a locale.
    void OpenTranslatedSection(Section section, const VnLocaleInfo* locale);
    // The paragraph that opens an object's block: its tag, its name and "{".
    void OpenObject(const VnNamedObject& object, int level);
    // Closes a section: the definitions, values and lock sections with a paragraph of their
    // own, the others at the end of the paragraph in progress.
    void CloseSection(Section section);
    // Breaks a long expression: a new paragraph at the level, starting with "_".
    void Continue(int level);

    // The locale as the listing names it: language and region joined, or "neutral".
    static QString LocaleText(const VnLocaleInfo* locale);
    // The class code for the name of an object.
    static int NameClass(const VnNamedObject& object, const QString& name);
    // The object's name in the locale being written, quoted where equations need it.
    QString NameOf(const VnNamedObject& object) const;

private:
    VnModel* mModel;
    VnStoreEquationsOptions mOptions;
    const VnLocaleInfo* mLocale;
    std::unique_ptr<Document> mDocument;
    bool mValuesWanted = false;
};

}  // namespace eqs
