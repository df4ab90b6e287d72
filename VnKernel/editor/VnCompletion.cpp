#include "editor/VnCompletion.h"

#include "VnNamedObject.h"
#include "base/VnText.h"
#include "editor/VnSyntaxHighlighter.h"
#include "editor/VnTokenClass.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnReservedWords.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>

#include <map>

namespace {

constexpr int EqualsFunctionId = 114;

// The cost of a name form: preferShort ranks short forms (1 and 3) first.
int CompletionFormCost(int form, bool preferShort)
{
    switch (form) {
    case 0: return preferShort ? 1 : 0;
    case 1: return preferShort ? 0 : 1;
    case 2: return preferShort ? 2 : 0;
    case 3: return preferShort ? 0 : 2;
    case 4: return 4;
    default: return 0;
    }
}

bool IsEqualsFunction(const VnEditorScanner::Token& token)
{
    return token.kind == VnEditorScanner::NameKind && token.objectKind == VnNamedObject::FunctionKind
        && token.object->PredefinedId() == EqualsFunctionId;
}

// The last token that a completion may complete, with the scanner's view of its name.
struct CompletableToken {
    VnEditorScanner::Token token;
    QString nameText;
    VnNamedObject* scope = nullptr;
    const VnLocaleInfo* locale = nullptr;
    bool localeTag = false;
    bool quoteClosed = false;
};

// The icon class of a candidate named name; -1 to leave the candidate out.
int CompletionClass(const VnNamedObject* object, const QString& name, bool includeDiagrams)
{
    const int kind = object->Kind();
    const bool word = !name.isEmpty() && name.at(0).isLetter();
    switch (kind) {
    case VnNamedObject::KeywordKind:
        return word ? VnTokenClass::Keyword : VnTokenClass::Separator;
    case VnNamedObject::FunctionKind:
        return word ? VnTokenClass::Function : VnTokenClass::Operator;
    case VnNamedObject::UnitKind:
    case VnNamedObject::ElementKind:
    case VnNamedObject::ComponentKind:
    case VnNamedObject::SubmodelKind:
    case VnNamedObject::TypeKind:
    case VnNamedObject::VariableKind:
    case VnNamedObject::IndexKind:
    case VnNamedObject::UnknownKind:
        return VnTokenClass::OfKind(kind, name, VnTokenClass::IsConstant(object), VnTokenClass::IsBuiltIn(object),
                                    false);
    case VnNamedObject::ProbeKind:
        return VnTokenClass::Variable;
    case VnNamedObject::DiagramKind:
        return includeDiagrams ? VnTokenClass::Plain : -1;
    default:
        return VnTokenClass::Plain;
    }
}

// The objects whose names begin with the typed name, in name-index order, each once.
QVector<VnNamedObject*> CandidateObjects(const VnSymbolTable& table, const CompletableToken& kept)
{
    QVector<VnNamedObject*> objects;
    const int significant = Vn::Kernel::SignificantLength(kept.nameText);
    if (significant > 0) {
        QSet<VnNamedObject*> taken;
        table.VisitEntriesFrom(kept.nameText, [&](const VnSymbolTable::IndexEntry& entry) {
            if (!Vn::Kernel::SameNameIgnoringSpaces(Vn::Kernel::SignificantPrefix(entry.text, significant),
                                                    kept.nameText))
                return false;
            VnNamedObject* object = entry.object;
            if (object->Kind() == VnNamedObject::UnknownKind || (kept.token.qualified && object->Parent() != kept.scope)
                || (kept.localeTag && entry.locale != kept.locale) || taken.contains(object))
                return true;
            taken.insert(object);
            objects.append(object);
            return true;
        });
    } else if (kept.token.qualified && kept.scope) {
        objects = kept.scope->Children();
    }
    return objects;
}

}  // namespace

std::optional<VnNameEntry> BestNameForm(int formPreference, const QString& typed, const VnLocaleInfo* locale,
                                        bool localeTag, const VnNameList& names)
{
    constexpr int NoCost = 8;
    const QString significant = Vn::Kernel::StripIgnorableCharacters(typed);
    const bool preferShort = formPreference == 1;
    std::optional<VnNameEntry> best;
    int bestCost = NoCost;
    for (const VnNameEntry& name : names) {
        const QString text = Vn::Kernel::StripIgnorableCharacters(name.Text());
        if (text.size() < significant.size() ||
            !Vn::Kernel::SameNameIgnoringSpaces(text.left(significant.size()), significant))
            continue;
        int cost = CompletionFormCost(name.Form(), preferShort);
        if (name.Locale() != locale) {
            if (localeTag)
                continue;
            cost += 5;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = name;
        }
    }
    return best;
}

std::optional<VnNameEntry> BestNameForm(const VnSymbolTable& table, const QString& typed, const VnLocaleInfo* locale,
                                        bool localeTag, const VnNameList& names, int kind)
{
    return BestNameForm(table.FormPreference(VnSymbolTable::FormGroup(kind)), typed, locale, localeTag, names);
}

DeclarationState NextDeclarationState(DeclarationState state, const VnEditorScanner::Token& token)
{
    switch (state) {
    case DeclarationState::Start:
        if (IsEqualsFunction(token))
            return DeclarationState::Equals;
        if (token.kind == VnEditorScanner::NameKind || token.kind == VnEditorScanner::UnresolvedKind)
            return DeclarationState::Name;
        return DeclarationState::Done;
    case DeclarationState::Name:
        return IsEqualsFunction(token) ? DeclarationState::Equals : DeclarationState::Done;
    default:
        return DeclarationState::Done;
    }
}

CompletionResult CompletionAtCursor(const QTextCursor& cursor, const VnDefinition* definition, bool includeDiagrams)
{
    if (!definition || cursor.hasSelection())
        return {};
    VnNamedObject* owner = definition->Owner();
    const VnModel* model = owner ? owner->Model() : nullptr;
    if (!owner || owner->IsSpecialFunction() || !model || model->UserMode() != VnNamedObject::DesignMode)
        return {};
    const QTextBlock block = cursor.block();
    const QString text = block.text().left(cursor.positionInBlock());
    const QTextBlock previousBlock = block.previous();
    const int previous = previousBlock.isValid() ? previousBlock.userState() : -1;
    // A line without a state (-1) carries none of the bits.
    const auto bit = [previous](int mask) { return previous != -1 && (previous & mask) != 0; };
    const bool declarationStart = (previous == -1 || bit(VnSyntaxHighlighter::InDeclaration))
                                  && owner->Kind() == VnNamedObject::TemporaryKind;
    return CompletionCandidates(text, owner, declarationStart, bit(VnSyntaxHighlighter::CellReferencesAllowed),
                                bit(VnSyntaxHighlighter::AfterBracket), bit(VnSyntaxHighlighter::InsideMultiLineText),
                                includeDiagrams);
}

CompletionResult CompletionCandidates(const QString& text, VnNamedObject* owner, bool declarationStart,
                                      bool cellReferencesAllowed, bool afterBracket, bool insideMultiLineText,
                                      bool includeDiagrams)
{
    const VnModel* model = owner ? owner->Model() : nullptr;
    const VnSymbolTable* table = model ? model->SymbolTable() : nullptr;
    if (!table)
        return {};
    const VnLocaleInfo* locale = table->Locales()->CurrentLocale();
    const int ownerKind = owner->Kind();
    const bool listOwner = ownerKind == VnNamedObject::TemporaryKind || ownerKind == VnNamedObject::TypeKind;

    VnEditorScanner scanner(locale, owner, text, cellReferencesAllowed, insideMultiLineText, true);
    DeclarationState declaration = declarationStart ? DeclarationState::Start : DeclarationState::Done;
    std::optional<CompletableToken> kept;
    for (bool first = true;; first = false) {
        const VnEditorScanner::Token token = scanner.NextToken(first && declarationStart);
        if (token.kind == VnEditorScanner::EndKind)
            break;
        declaration = NextDeclarationState(declaration, token);
        const bool listName = listOwner && !token.qualified && afterBracket
                              && VnEditorScanner::IsNameLike(token, scanner.TokenText(token));
        // Declared and listed names are new: nothing completes them.
        if (declaration != DeclarationState::Done || listName) {
            kept.reset();
            continue;
        }
        if (token.kind != VnEditorScanner::NameKind && token.kind != VnEditorScanner::UnresolvedKind) {
            kept.reset();
            continue;
        }
        if (token.kind == VnEditorScanner::NameKind && token.objectKind == VnNamedObject::KeywordKind
            && token.object->PredefinedId() == VnReservedWords::OpenBracket)
            afterBracket = true;
        kept = CompletableToken{token,           scanner.NameText(),        scanner.NameScope(),
                                scanner.NameLocale(), scanner.NameHasLocaleTag(), scanner.NameQuoteClosed()};
    }
    if (!kept || kept->quoteClosed || kept->token.end != text.size())
        return {};

    CompletionResult result;
    result.prefix = scanner.TokenText(kept->token);
    const QString qualifier = kept->token.qualified ? scanner.QualifierText(kept->token) : QString();
    uint32_t style = VnNamedObject::DefinitionNameStyle();
    // A qualified name keeps the qualifier typed; only the last part is written.
    if (kept->token.qualified)
        style &= ~uint32_t(VnSymbolTable::QualificationMask);
    const VnNamedObject* scope = owner->Parent();

    std::multimap<QString, CompletionEntry> sorted;
    for (VnNamedObject* object : CandidateObjects(*table, *kept)) {
        const std::optional<VnNameEntry> chosen =
            BestNameForm(*table, kept->nameText, kept->locale, kept->localeTag, object->Names(), object->Kind());
        if (!chosen)
            continue;
        const int tokenClass = CompletionClass(object, chosen->Text(), includeDiagrams);
        if (tokenClass < 0)
            continue;
        if (!kept->token.qualified) {
            const VnNamedObject* found = table->Resolve(*chosen, scope, kept->localeTag);
            if (found && found != object)
                continue;
        }
        const QString written = table->ReferenceText(object, *chosen, locale, style, owner, scope);
        sorted.emplace(chosen->Text(), CompletionEntry{object, qualifier + written, tokenClass});
    }
    if (sorted.size() == 1 && sorted.begin()->first == result.prefix)
        return result;
    for (const auto& entry : sorted)
        result.entries.append(entry.second);
    return result;
}
