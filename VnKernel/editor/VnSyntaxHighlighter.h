#pragma once

#include <QSyntaxHighlighter>
#include <QTextBlockUserData>
#include <QVector>

#include <cstdint>

class QTextCursor;
class VnDefinition;
class VnNamedObject;
class VnSyntaxFormats;

// Colours the lines of a definition editor's document by token class and leaves behind, for
// the editor services, a state word per line (bracket depth and the scanner state that
// crosses line ends) and a BlockInfo with the brackets of each line that has any.
//
// Used on the GUI thread only.
class VnSyntaxHighlighter : public QSyntaxHighlighter
{
public:
    // Bits of the line state word; -1 is no state (the first line's previous state, and lines
    // not scanned).
    enum StateBits : int {
        DepthMask = 0xFFFF,                    // nesting depth at the end of the line
        BeginsWithClosing = 1 << 16,           // the line begins with a closing token
        AfterBracket = 1 << 20,                // a "[" was seen in this or an earlier line
        InsideMultiLineText = 1 << 21,         // the line ends inside a multi-line text
        CellReferencesAllowed = 1 << 24,       // at the end of the line
        InDeclaration = 1 << 28,               // the line ends while still at a name declaration
    };

    // One bracket of a line: its position in the line, its length and its keyword (codes 0
    // "(", 1 ")", 2 "{", 3 "}", 4 "[", 5 "]").
    struct Bracket {
        int32_t position;
        int32_t length;
        VnNamedObject* keyword;
        int code;
    };
    class BlockInfo : public QTextBlockUserData
    {
    public:
        QVector<Bracket> brackets;
    };
    // The bracket records of a line; null for a line without brackets.
    static const BlockInfo* InfoOf(const QTextBlock& block);

    // On the editor's document, with the application's style sheet unless another is given
    // (which must outlive the highlighter). Target null, both flags clear.
    explicit VnSyntaxHighlighter(QTextDocument* document, const VnSyntaxFormats* formats = nullptr);

    // The definition edited. Text-valued is set when the target is an element definition of a
    // variable whose values are texts and the model is not in design mode (user mode 0), and
    // cleared otherwise. Changing the target does not rehighlight.
    void SetTarget(VnDefinition* target);
    // Only the target is cleared; the flags stay.
    void ClearTarget() { mTarget = nullptr; }
    VnDefinition* Target() const { return mTarget; }
    bool IsTextValued() const { return mTextValued; }
    // While set, lines are scanned and their state and brackets recorded, but not coloured.
    bool ColouringSuppressed() const { return mColouringSuppressed; }
    void SetColouringSuppressed(bool suppressed) { mColouringSuppressed = suppressed; }
    // The time spent highlighting, in performance-counter ticks (diagnostics).
    int64_t Ticks() const { return mTicks; }
    void ResetTicks() { mTicks = 0; }

    // Re-indents the cursor's line and the lines after it that need it: each line gets as many
    // leading tabs as the depth at the end of the previous line, one less when it begins with
    // a closing token. The walk stops at the first later line that is right already. Nothing
    // without a target or for a script function's definition.
    void Reindent(const QTextCursor& cursor);

protected:
    void highlightBlock(const QString& text) override;

private:
    void HighlightLine(const QString& text);
    bool IsInactive() const;

    int64_t mTicks = 0;
    VnDefinition* mTarget = nullptr;
    const VnSyntaxFormats* mFormats;
    bool mColouringSuppressed = false;
    bool mTextValued = false;
};
