#pragma once

#include "editor/VnEditorScanner.h"
#include "objects/VnNameEntry.h"

#include <QString>
#include <QVector>

#include <optional>

class QTextCursor;
class VnDefinition;
class VnLocaleInfo;
class VnNamedObject;
class VnSymbolTable;

// Completion of the word before the cursor in the definition editors. Stateless, GUI thread
// only.

// One name offered: the object, the text that replaces the prefix, and the token class the
// list shows as its icon.
struct CompletionEntry {
    VnNamedObject* object;
    QString text;
    int tokenClass;
};

// The text a chosen entry replaces and the entries, sorted by their names.
struct CompletionResult {
    QString prefix;
    QVector<CompletionEntry> entries;
};

// The completion for the cursor's line up to the cursor, the highlighter's state of the line
// before it giving the scanner state. Empty for a script function's definition, outside design
// mode and when the cursor has a selection.
CompletionResult CompletionAtCursor(const QTextCursor& cursor, const VnDefinition* definition, bool includeDiagrams);

// The completion at the end of text, written in owner's definition. declarationStart: the text
// begins where a temporary object's text declares its name.
CompletionResult CompletionCandidates(const QString& text, VnNamedObject* owner, bool declarationStart,
                                      bool cellReferencesAllowed, bool afterBracket, bool insideMultiLineText,
                                      bool includeDiagrams);

// Of an object's names, the one a completion offers for a typed text: among the names whose
// first significant characters (all but "_", the soft hyphen and white space) equal the typed
// text ignoring case, the cheapest; a name in another locale costs 5 (with localeTag it is not
// considered), the form as the form preference of the object's kind group ranks it (1: short
// forms first; form 4 costs 4). Nothing costs 8 or more; on equal cost the earlier name wins.
std::optional<VnNameEntry> BestNameForm(int formPreference, const QString& typed, const VnLocaleInfo* locale,
                                        bool localeTag, const VnNameList& names);
// The same with the form preference that the symbol table keeps for the kind's group.
std::optional<VnNameEntry> BestNameForm(const VnSymbolTable& table, const QString& typed, const VnLocaleInfo* locale,
                                        bool localeTag, const VnNameList& names, int kind);

// Where a temporary object's text stands in its declaration "name = ...": at its start, after
// the name, after the "=", or past the declaration.
enum class DeclarationState : int {
    Start,
    Name,
    Equals,
    Done,
};
// The state after the token: a name (resolved or not) follows the start, the function "="
// follows the start or the name; anything else ends the declaration.
DeclarationState NextDeclarationState(DeclarationState state, const VnEditorScanner::Token& token);

