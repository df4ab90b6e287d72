#pragma once

#include <QString>
#include <QStringList>

class QKeySequence;

namespace Vn::Kernel {

// Quoting for messages.

// The label in « and », a » inside doubled, then every "&" and the markers "< " and " >" removed.
QString QuotedCommandName(const QString& label);
// The labels joined with " | ", quoted as one command name.
QString QuotedCommandPath(const QStringList& labels);
// The text in « and », a » inside doubled.
QString GuillemetQuote(const QString& text);
// The native text of the keys in guillemets; HTML-escaped afterwards when asked.
QString KeySequenceText(const QKeySequence& keys, bool htmlEscaped = false);
// A text literal for messages: "…" with each " doubled, or §…§ with each § doubled when the
// text holds a line feed.
QString QuoteText(const QString& text);

// Prose.

// "", the one item, "a and b", or "a, b, and c" (translated separators).
QString JoinForReading(const QStringList& items);
// The text with its first character in upper case.
QString Capitalized(const QString& text);
// A duration in seconds with the given decimals: "0" for x <= 0, then μs, ms, s or min.
QString DurationText(double seconds, int decimals);

// HTML.

// "<tag>content</name>", name being the tag up to its first blank (the whole tag when the
// blank is missing or leads).
QString HtmlElement(const QString& tag, const QString& content, bool escape);
// A paragraph element "P".
QString XmlElementText(const QString& text, bool escape);
// A whole document; the head with the style sheet only when the style sheet is not empty.
QString HtmlDocument(const QString& body, const QString& styleSheet);
// A borderless one-row table with one cell per fragment.
QString HtmlTableRow(const QStringList& cells);
QString HtmlEscaped(const QString& text);
// Replaces the entities quot, apos, amp, lt, gt and decimal "#n" ("#" alone is the character 0);
// other names, and codes that are no Unicode scalar value, stay as written. Replaced text is
// not decoded again.
QString DecodeHtmlEntities(const QString& text);

// Names: compared ignoring case, "_", the soft hyphen and white space.

// U+00AD, allowed in names and ignored when they are compared.
inline constexpr QChar SoftHyphen(0x00AD);
bool IsIgnorableNameCharacter(QChar c);
bool SameNameIgnoringSpaces(const QString& a, const QString& b);
QString StripIgnorableCharacters(const QString& text);
// The order of the name index; consistent with SameNameIgnoringSpaces.
bool NameLess(const QString& a, const QString& b);
inline bool NameLessThan(const QString& a, const QString& b) { return NameLess(a, b); }
// The number of characters that are not ignorable.
int SignificantLength(const QString& name);
// The shortest beginning of the name that holds its first n significant characters (the whole
// name when it has fewer).
QString SignificantPrefix(const QString& name, int n);

}  // namespace Vn::Kernel

// Lower-case hex, two digits a byte, of the text's data-stream form: a 4-byte big-endian byte
// length (0xFFFFFFFF for a null text), then UTF-16 big-endian code units.
QString VnStringToHex(const QString& text);

// A process-wide empty text for interfaces that hand out references.
const QString& VnEmptyString();
