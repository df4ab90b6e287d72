#include "editor/VnSignatureTips.h"

#include "VnFunction.h"
#include "VnNamedObject.h"
#include "editor/VnCompletion.h"
#include "editor/VnEditorScanner.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnSyntaxHighlighter.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnReservedWords.h"

#include <QCoreApplication>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <optional>

namespace {

// Locale choice 2 in bits 8 and 9, as the definition name style has it; nothing else.
constexpr uint32_t TipNameStyle = 0x200;
constexpr int TipEqualsFunctionId = 114;
constexpr int AtFunctionId = 2;
constexpr int CurrentWeight = QFont::Bold;
constexpr int OtherWeight = QFont::Normal;
// The characters an expression before the cursor may hold besides letters, digits and ".".
const QString& ExpressionOperatorCharacters()
{
    static const QString characters = QStringLiteral("_<>=:+-*/\\^@!? ~\u00B0\u2260\u2264\u2265\u203C");
    return characters;
}
constexpr QChar TipRightSingleQuote(0x2019);
constexpr QChar TipLeftSingleQuote(0x2018);
constexpr QChar TipLowSingleQuote(0x201A);

const VnLocaleInfo* TipLocale(const VnModel* model)
{
    return model && model->SymbolTable() ? model->SymbolTable()->Locales()->CurrentLocale() : nullptr;
}

QString TipName(const VnNamedObject* object)
{
    return object ? object->ObjectDisplayText(TipLocale(object->Model()), TipNameStyle) : QString();
}

// The locale's argument separator: the name of the keyword ",".
QString ArgumentSeparator(const VnModel* model)
{
    const QString name = model ? TipName(model->PredefinedObject(VnNamedObject::KeywordKind, VnReservedWords::Comma))
                               : QString();
    return name.isEmpty() ? QStringLiteral(",") : name;
}

bool IsWordStart(QChar c)
{
    return c.isLetterOrNumber();
}

int StateOf(const QTextBlock& block)
{
    return block.isValid() ? block.userState() : -1;
}

// Where the expression that ends at the end of text begins, walking back over name and
// operator characters and quoted names; -1 when the walk reaches the start of the text.
int ExpressionStart(const QString& text, int end)
{
    int i = end;
    while (i > 0) {
        const QChar c = text.at(i - 1);
        if (c.isLetterOrNumber() || c == QLatin1Char('.') || ExpressionOperatorCharacters().contains(c)) {
            --i;
            continue;
        }
        // A closing quote mark: on from its opening mark.
        int opening = -1;
        if (i >= 2 && c == QLatin1Char('\''))
            opening = text.lastIndexOf(QLatin1Char('\''), i - 2);
        else if (i >= 2 && c == TipRightSingleQuote)
            opening = std::max(text.lastIndexOf(TipLeftSingleQuote, i - 2), text.lastIndexOf(TipLowSingleQuote, i - 2));
        if (opening >= 0) {
            i = opening;
            continue;
        }
        return c == QLatin1Char('#') ? i - 1 : i;
    }
    return -1;
}

bool IsKeyword(const VnEditorScanner::Token& token, int code)
{
    return token.kind == VnEditorScanner::NameKind && token.objectKind == VnNamedObject::KeywordKind
        && token.object->PredefinedId() == code;
}

// The document text from the position in the first block to the position in the last.
QString TextBetween(const QTextBlock& first, int from, const QTextBlock& last, int to)
{
    if (first == last)
        return first.text().mid(from, to - from);
    QString text = first.text().mid(from);
    for (QTextBlock block = first.next(); block.isValid() && block != last; block = block.next())
        text += QLatin1Char('\n') + block.text();
    return text + QLatin1Char('\n') + last.text().left(to);
}

QString FormattedSpan(const QString& text, const VnSyntaxFormats& formats, int tokenClass)
{
    return VnSyntaxFormats::Span(text, formats.Format(tokenClass));
}

QTextCharFormat WeightedVariableFormat(const VnSyntaxFormats& formats, bool current)
{
    QTextCharFormat format = formats.Format(VnTokenClass::Variable);
    format.setFontWeight(current ? CurrentWeight : OtherWeight);
    return format;
}

QStringList DeclarationTips(const VnModel* model, const VnSyntaxFormats& formats)
{
    const VnNamedObject* equals = model->PredefinedObject(VnNamedObject::FunctionKind, TipEqualsFunctionId);
    const auto keyword = [model](int id) { return model->PredefinedObject(VnNamedObject::KeywordKind, id); };
    const QString variable = VnNamedObject::TypeNameOfKind(VnNamedObject::VariableKind);
    const QString unit = VnNamedObject::TypeNameOfKind(VnNamedObject::UnitKind);
    const QString type = VnNamedObject::TypeNameOfKind(VnNamedObject::TypeKind);
    const QString submodel = VnNamedObject::TypeNameOfKind(VnNamedObject::SubmodelKind);
    const QString component = VnNamedObject::TypeNameOfKind(VnNamedObject::ComponentKind);
    using W = VnReservedWords;
    const QString expression = QCoreApplication::translate("Declaration tips", "expression");
    const QString dimensions = QCoreApplication::translate("Declaration tips", "dimension... | element...");
    const QString scale = QCoreApplication::translate("Declaration tips", "scale, offset:opt");
    const QString currencyName = QCoreApplication::translate("Declaration tips", "name");
    const QString elements = QCoreApplication::translate("Declaration tips", "element, ...");
    const QString original = QCoreApplication::translate("Declaration tips", "original");
    const QString optionalOriginal = QCoreApplication::translate("Declaration tips", "original:opt");
    const VnNamedObject* at = model->PredefinedObject(VnNamedObject::FunctionKind, AtFunctionId);
    const auto tip = [&](const QString& kindWord, const VnNamedObject* first, const VnNamedObject* second,
                         const QString& argument, const VnNamedObject* closing) {
        return DeclarationTip(formats, equals, kindWord, first, second, argument, closing);
    };
    return {
        tip(variable, nullptr, nullptr, expression, nullptr),
        tip(variable, keyword(W::OpenBrace), nullptr, dimensions, keyword(W::CloseBrace)),
        tip(variable, keyword(W::Mutable), nullptr, expression, nullptr),
        tip(unit, keyword(W::Unit), nullptr, expression, nullptr),
        tip(unit, at, keyword(W::OpenParen), scale, keyword(W::CloseParen)),
        tip(unit, keyword(W::Currency), nullptr, currencyName, nullptr),
        tip(type, keyword(W::Type), nullptr, expression, nullptr),
        tip(type, keyword(W::OpenBracket), nullptr, elements, keyword(W::CloseBracket)),
        tip(type, keyword(W::Subset), keyword(W::OpenBracket), elements, keyword(W::CloseBracket)),
        tip(submodel, keyword(W::Submodel), nullptr, QString(), nullptr),
        tip(component, keyword(W::Original), nullptr, QString(), nullptr),
        tip(component, keyword(W::Template), nullptr, optionalOriginal, nullptr),
        tip(component, keyword(W::Clone), nullptr, original, nullptr),
        tip(component, keyword(W::Mutable), keyword(W::Clone), original, nullptr),
    };
}

}  // namespace

TipResult TipsAtCursor(const QTextCursor& cursor, const VnDefinition* definition, const VnSyntaxFormats& formats)
{
    if (!definition || cursor.hasSelection())
        return {};
    VnNamedObject* owner = definition->Owner();
    const VnModel* model = owner ? owner->Model() : nullptr;
    if (!model || model->UserMode() != VnNamedObject::DesignMode)
        return {};

    const QTextBlock block = cursor.block();
    const int position = cursor.positionInBlock();
    VnNameList names;
    bool declaration = false;
    VnNamedObject* object = ObjectBeforePosition(owner, block, position, &names, &declaration);
    if (declaration) {
        TipResult result;
        result.object = model->PredefinedObject(VnNamedObject::FunctionKind, TipEqualsFunctionId);
        result.tips = DeclarationTips(model, formats);
        return result;
    }
    auto* function = dynamic_cast<VnFunction*>(object);
    if (function && function->HasOperatorForm())
        return FunctionTips(names, function, -1, formats);

    // Outward through the brackets before the cursor, innermost unmatched "(" first.
    int closings = 0;
    for (QTextBlock line = block; line.isValid(); line = line.previous()) {
        const VnSyntaxHighlighter::BlockInfo* info = VnSyntaxHighlighter::InfoOf(line);
        if (!info)
            continue;
        for (int k = info->brackets.size() - 1; k >= 0; --k) {
            const VnSyntaxHighlighter::Bracket& bracket = info->brackets.at(k);
            if (line == block && bracket.position >= position)
                continue;
            switch (bracket.code) {
            case VnReservedWords::CloseParen:
            case VnReservedWords::CloseBrace:
            case VnReservedWords::CloseBracket:
                ++closings;
                continue;
            default:
                break;
            }
            if (closings > 0) {
                --closings;
                continue;
            }
            if (bracket.code != VnReservedWords::OpenParen)
                continue;
            VnNameList calledNames;
            bool calledDeclaration = false;
            VnNamedObject* called =
                ObjectBeforePosition(owner, line, bracket.position, &calledNames, &calledDeclaration);
            if (!called)
                continue;
            if (auto* calledFunction = dynamic_cast<VnFunction*>(called)) {
                const int index = ArgumentIndex(TextBetween(line, bracket.position, block, position), owner);
                return FunctionTips(calledNames, calledFunction, index, formats);
            }
            if (called->Kind() == VnNamedObject::ComponentKind)
                return ComponentTip(called, ArgumentIndex(TextBetween(line, bracket.position, block, position), owner),
                                    formats);
        }
    }
    return {};
}

VnNamedObject* ObjectBeforePosition(VnNamedObject* owner, const QTextBlock& block, int position, VnNameList* names,
                                    bool* declaration)
{
    if (declaration)
        *declaration = false;
    if (!owner || owner->IsSpecialFunction() || !block.isValid())
        return nullptr;

    QTextBlock line = block;
    QString text = block.text().left(position);
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    int start = ExpressionStart(text, end);
    QString expression = text.mid(std::max(start, 0), end - std::max(start, 0));
    // A walk that reaches the start of a line goes on at the end of the line before; the
    // expression then runs from where the walk ended to the position, over the line ends.
    while (start < 0 && line.previous().isValid()) {
        line = line.previous();
        text = line.text();
        start = ExpressionStart(text, text.size());
        expression = text.mid(std::max(start, 0)) + QLatin1Char('\n') + expression;
    }
    start = std::max(start, 0);

    const int before = StateOf(line.previous());
    const VnModel* model = owner->Model();
    DeclarationState state = start == 0 && (before == -1 || (before & VnSyntaxHighlighter::InDeclaration))
                                     && owner->Kind() == VnNamedObject::TemporaryKind
                                 ? DeclarationState::Start
                                 : DeclarationState::Done;
    const bool inside = before != -1 && (before & VnSyntaxHighlighter::InsideMultiLineText);
    VnEditorScanner scanner(TipLocale(model), owner, expression, false, inside, false);
    VnEditorScanner::Token last;
    for (bool first = true;; first = false) {
        const VnEditorScanner::Token token = scanner.NextToken(first && state == DeclarationState::Start);
        if (token.kind == VnEditorScanner::EndKind)
            break;
        state = NextDeclarationState(state, token);
        last = token;
    }
    if (declaration)
        *declaration = state == DeclarationState::Equals;
    if (last.kind != VnEditorScanner::NameKind || !last.object)
        return nullptr;
    if (names)
        *names = last.object->Names();
    const int kind = last.objectKind;
    // Objects that stand for a function (their link field) do not exist yet: only functions
    // and components are called.
    return kind == VnNamedObject::FunctionKind || kind == VnNamedObject::ComponentKind ? last.object : nullptr;
}

int ArgumentIndex(const QString& text, VnNamedObject* owner)
{
    VnEditorScanner scanner(TipLocale(owner ? owner->Model() : nullptr), owner, text, false, false, false);
    int depth = 0;
    int count = 0;
    for (;;) {
        const VnEditorScanner::Token token = scanner.NextToken(false);
        if (token.kind == VnEditorScanner::EndKind)
            return count;
        if (IsKeyword(token, VnReservedWords::OpenParen) || IsKeyword(token, VnReservedWords::OpenBrace)
            || IsKeyword(token, VnReservedWords::OpenBracket)) {
            ++depth;
        } else if (IsKeyword(token, VnReservedWords::CloseParen) || IsKeyword(token, VnReservedWords::CloseBrace)
                   || IsKeyword(token, VnReservedWords::CloseBracket)) {
            if (depth == 0)
                return count;
            --depth;
        } else if (IsKeyword(token, VnReservedWords::Comma) && depth == 1) {
            ++count;
        }
    }
}

TipResult FunctionTips(const VnNameList& names, VnFunction* function, int current, const VnSyntaxFormats& formats)
{
    TipResult result;
    result.object = function;
    if (!function)
        return result;
    for (const VnFunctionSignature& signature : function->Signatures())
        result.tips << SignatureTip(names, function, signature, current, formats);
    return result;
}

QString SignatureTip(const VnNameList& names, const VnFunction* function, const VnFunctionSignature& signature,
                     int current, const VnSyntaxFormats& formats)
{
    const VnModel* model = function->Model();
    const VnSymbolTable* table = model ? model->SymbolTable() : nullptr;
    const std::optional<VnNameEntry> chosen =
        table ? BestNameForm(*table, QString(), TipLocale(model), false, names, VnNamedObject::FunctionKind)
              : std::nullopt;
    const QString name = chosen ? chosen->Text() : QString();
    const bool word = !name.isEmpty() && name.at(0).isLetter();
    const QString nameSpan = FormattedSpan(name, formats, word ? VnTokenClass::Function : VnTokenClass::Operator);
    const QString space = word ? QStringLiteral(" ") : QString();
    const QTextCharFormat& parameterFormat = formats.Format(VnTokenClass::Variable);

    const QVector<VnSignatureParameter>& parameters = signature.parameters;
    const int count = parameters.size();
    const int firstRepeated = signature.firstRepeated;
    const bool repeats = firstRepeated >= 0 && firstRepeated < count;
    // Parameter i, beyond the listed ones from the repeated group taken cyclically.
    const auto parameterText = [&](int i, bool withType) -> QString {
        int index = i;
        if (i >= count) {
            if (!repeats)
                return QString();
            index = firstRepeated + (i - firstRepeated) % (count - firstRepeated);
        }
        return parameters.at(index).Text(model, repeats ? i - firstRepeated : i, withType);
    };

    QString html;
    switch (signature.notation) {
    case VnFunctionSignature::Prefix:
        html = nameSpan + space + VnSyntaxFormats::Span(parameterText(0, true), parameterFormat);
        break;
    case VnFunctionSignature::Infix:
        html = VnSyntaxFormats::Span(parameterText(0, true), parameterFormat) + space + nameSpan + space
               + VnSyntaxFormats::Span(parameterText(1, true), parameterFormat);
        break;
    case VnFunctionSignature::Postfix:
        html = VnSyntaxFormats::Span(parameterText(0, true), parameterFormat) + space + nameSpan;
        break;
    default: {
        html = nameSpan;
        const int greatest = function->GreatestParameterCount();
        int shown = current >= count && repeats ? current + 1 : count;
        shown = std::min(shown, greatest);
        if (shown <= 0)
            break;
        const QString separator = FormattedSpan(ArgumentSeparator(model), formats, VnTokenClass::Separator);
        html += FormattedSpan(QStringLiteral("("), formats, VnTokenClass::Separator);
        for (int i = 0; i < shown; ++i) {
            if (i > 0)
                html += separator + QLatin1Char(' ');
            const bool isCurrent = i == current;
            html += VnSyntaxFormats::Span(parameterText(i, isCurrent), WeightedVariableFormat(formats, isCurrent));
        }
        if (shown < greatest && repeats && shown >= count)
            html += separator + QStringLiteral(" ...");
        html += FormattedSpan(QStringLiteral(")"), formats, VnTokenClass::Separator);
        break;
    }
    }
    html += QStringLiteral(" :") + FormattedSpan(signature.result.Text(), formats, VnTokenClass::Plain);
    return WrapHtml(html);
}

TipResult ComponentTip(VnNamedObject* component, int current, const VnSyntaxFormats& formats)
{
    TipResult result;
    result.object = component;
    if (!component)
        return result;
    QVector<VnNamedObject*> inputs;
    QVector<VnNamedObject*> outputs;
    component->NumberedParameters(inputs, outputs);
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const VnNamedObject* a, const VnNamedObject* b) { return a->Number() < b->Number(); });
    if (outputs.size() != 1)
        return result;
    for (int i = 0; i < inputs.size(); ++i) {
        if (inputs.at(i)->Number() != i + 1)
            return result;
    }

    QString html = FormattedSpan(TipName(component), formats, VnTokenClass::Component);
    if (!inputs.isEmpty()) {
        const QString separator =
            FormattedSpan(ArgumentSeparator(component->Model()), formats, VnTokenClass::Separator);
        html += FormattedSpan(QStringLiteral("("), formats, VnTokenClass::Separator);
        for (int i = 0; i < inputs.size(); ++i) {
            if (i > 0)
                html += separator + QLatin1Char(' ');
            html += VnSyntaxFormats::Span(TipName(inputs.at(i)), WeightedVariableFormat(formats, i == current));
        }
        html += FormattedSpan(QStringLiteral(")"), formats, VnTokenClass::Separator);
    }
    html += QStringLiteral(" :") + FormattedSpan(TipName(outputs.first()), formats, VnTokenClass::Variable);
    result.tips << WrapHtml(html);
    return result;
}

QString DeclarationTip(const VnSyntaxFormats& formats, const VnNamedObject* equals, const QString& kindWord,
                       const VnNamedObject* first, const VnNamedObject* second, const QString& argument,
                       const VnNamedObject* closing)
{
    QStringList parts{kindWord, TipName(equals)};
    if (first)
        parts << TipName(first);
    if (second)
        parts << TipName(second);
    if (!argument.isEmpty())
        parts << argument;
    if (closing)
        parts << TipName(closing);
    QString text;
    for (const QString& part : qAsConst(parts)) {
        if (part.isEmpty())
            continue;
        if (!text.isEmpty() && IsWordStart(text.back()) && IsWordStart(part.front()))
            text += QLatin1Char(' ');
        text += part;
    }
    return WrapHtml(FormattedSpan(text, formats, VnTokenClass::Plain));
}
