#pragma once

#include "editor/VnTokenClass.h"

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <array>

// The style sheet of equation text: a character format per token class, the block format of
// paragraph breaks, the editor font and the editor colours. The application object owns the
// one instance and installs it; highlighters, writers and tips refer to it and never copy it.
// Used on the GUI thread only.
class VnSyntaxFormats
{
public:
    static constexpr int EditorColourCount = 7;
    // Indexes of the editor colours that mark error ranges with wave underlines.
    static constexpr int ErrorColour = 1;
    static constexpr int WarningColour = 2;

    // Makes the formats empty and calls Setup.
    VnSyntaxFormats();
    VnSyntaxFormats(const VnSyntaxFormats&) = delete;
    VnSyntaxFormats& operator=(const VnSyntaxFormats&) = delete;

    // Sets the editor colours, the font family "Arial", the base size 10 points, the editor
    // setting 24 and the format of each class (point size, colour, weight, no italics,
    // underline for the built-in classes).
    void Setup();

    // The format of a token class; outside 0 to 24 the Plain format.
    const QTextCharFormat& Format(int tokenClass) const;
    const QTextBlockFormat& BlockFormat() const { return mBlockFormat; }
    const QString& FontFamily() const { return mFontFamily; }
    double BaseSize() const { return mBaseSize; }
    // Handed by the editor controller to each definition editor.
    int EditorSetting() const { return mEditorSetting; }
    // Outside 0 to 6 the first colour.
    const QColor& EditorColour(int index) const;

    // The text, HTML-escaped, in a span that spells out the format's size, style, weight,
    // colour and decoration.
    static QString Span(const QString& text, const QTextCharFormat& format);
    // The text, HTML-escaped (its first character upper-cased when capitalise is set), in a
    // span styled by the class: its colour and, where they differ from the plain text, its
    // weight, italics and underline.
    QString ClassSpan(const QString& text, int tokenClass, bool capitalise) const;

    // The application's style sheet: the installed one, else one made on first use.
    static const VnSyntaxFormats& Application();
    // Installed by the application object for its lifetime; null removes it.
    static void InstallApplicationFormats(const VnSyntaxFormats* formats);

private:
    std::array<QTextCharFormat, VnTokenClass::Count> mFormats;
    QTextBlockFormat mBlockFormat;
    QString mFontFamily;
    double mBaseSize = 0.0;
    int mEditorSetting = 0;
    std::array<QColor, EditorColourCount> mEditorColours;
};

// The text inside an html element; every tip text is wrapped so.
QString WrapHtml(const QString& text);
// The CSS class that the HTML equation export puts on a token's span, by the index the export
// chooses from the token's object kind; empty for 23 (no class) and 24 (documentation and
// label texts). Raises VnSystemException outside 0 to 24.
QString EquationHtmlClassName(int index);
