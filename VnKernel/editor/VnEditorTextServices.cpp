#include "editor/VnEditorTextServices.h"

#include "editor/VnSyntaxHighlighter.h"
#include "formats/VnLocaleInfo.h"
#include "tokens/VnReservedWords.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

QVector<BracketMark> BracketMarks(const QTextCursor& cursor)
{
    QVector<BracketMark> marks;
    const QTextDocument* document = cursor.document();
    if (!document)
        return marks;
    const int cursorPosition = cursor.hasSelection() ? -1 : cursor.position();
    bool reported = false;
    struct Open {
        BracketMark mark;
        int code;
    };
    QVector<Open> stack;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const VnSyntaxHighlighter::BlockInfo* info = VnSyntaxHighlighter::InfoOf(block);
        if (!info)
            continue;
        for (const VnSyntaxHighlighter::Bracket& bracket : info->brackets) {
            const BracketMark mark{block.position() + bracket.position, bracket.length, bracket.keyword,
                                   BracketMark::Unmatched};
            if (bracket.code == VnReservedWords::OpenParen || bracket.code == VnReservedWords::OpenBrace
                || bracket.code == VnReservedWords::OpenBracket) {
                stack.append({mark, bracket.code});
            } else if (stack.isEmpty() || stack.last().code + 1 != bracket.code) {
                marks.append(mark);
            } else {
                const BracketMark open = stack.takeLast().mark;
                if (!reported && cursorPosition != -1 && open.position < cursorPosition
                    && mark.position >= cursorPosition) {
                    reported = true;
                    marks.append({open.position, open.length, open.keyword, BracketMark::AroundCursor});
                    marks.append({mark.position, mark.length, mark.keyword, BracketMark::AroundCursor});
                }
            }
        }
    }
    while (!stack.isEmpty())
        marks.append(stack.takeLast().mark);
    return marks;
}

bool QuotedRangeInLine(const QString& line, int position, int* start, int* end)
{
    return VnLocaleInfo::QuotedRange(line, position, start, end);
}

bool QuotedRangeAtCursor(const QTextCursor& cursor, int* start, int* end)
{
    *start = *end = -1;
    if (cursor.hasSelection())
        return false;
    const QTextBlock block = cursor.block();
    if (!QuotedRangeInLine(block.text(), cursor.positionInBlock(), start, end))
        return false;
    *start += block.position();
    *end += block.position();
    return true;
}

void SelectTokenAtCursor(QTextCursor& cursor, const VnLocaleInfo* locale)
{
    if (cursor.hasSelection())
        return;
    const QTextBlock block = cursor.block();
    int start = cursor.positionInBlock();
    int end = start;
    const VnLocaleInfo defaults;
    (locale ? locale : &defaults)->TokenRange(block.text(), &start, &end);
    cursor.setPosition(block.position() + start);
    if (end > start)
        cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
}
