#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

class QTextCursor;
class VnLocaleInfo;
class VnNamedObject;

// The text services the definition editors call on their documents. Bracket matching reads
// the bracket records that VnSyntaxHighlighter leaves on each line; re-indentation is
// VnSyntaxHighlighter::Reindent. GUI thread only.

// A bracket to mark: its position in the document, its length, its keyword and the mark kind.
struct BracketMark {
    enum Kind : int32_t {
        Unmatched = 2,
        AroundCursor = 3,  // the two brackets of the innermost-first pair around the cursor
    };
    int32_t position;
    int32_t length;
    VnNamedObject* keyword;
    int32_t kind;
};

// The brackets of the document to mark, in the order the marks were made: every bracket
// without a partner, and (only without a selection) the first pair found, walking from the
// top, whose opening bracket lies before the cursor and whose closing bracket at or after it.
QVector<BracketMark> BracketMarks(const QTextCursor& cursor);

// The document positions of the quoted text or quoted name that holds the cursor (from its
// opening mark to one past its closing mark); false with a selection or when none does.
bool QuotedRangeAtCursor(const QTextCursor& cursor, int* start, int* end);
// The same within one line (VnLocaleInfo::QuotedRange).
bool QuotedRangeInLine(const QString& line, int position, int* start, int* end);

// Selects the token around the cursor by the locale's token rule: the cursor moves to the
// token's start and, when the token is not empty, the selection extends to its end. Nothing
// when the cursor has a selection. locale null: the default rules.
void SelectTokenAtCursor(QTextCursor& cursor, const VnLocaleInfo* locale);
