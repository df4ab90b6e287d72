#include "editor/VnSyntaxHighlighter.h"

#include "VnNamedObject.h"
#include "editor/VnEditorScanner.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnTokenClass.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnReservedWords.h"
#include "types/VnType.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int NoFormat = -1;
constexpr int IfFunctionId = 123;

int KeywordCode(const VnEditorScanner::Token& token)
{
    return token.kind == VnEditorScanner::NameKind && token.objectKind == VnNamedObject::KeywordKind
        ? token.object->PredefinedId()
        : -1;
}

bool IsBracketCode(int code)
{
    return code >= VnReservedWords::OpenParen && code <= VnReservedWords::CloseBracket;
}

bool IsClosingCode(int code)
{
    switch (code) {
    case VnReservedWords::CloseParen:
    case VnReservedWords::CloseBrace:
    case VnReservedWords::CloseBracket:
    case VnReservedWords::Comma:
    case VnReservedWords::Then:
    case VnReservedWords::Else:
    case VnReservedWords::Except:
    case VnReservedWords::Endif:
    case VnReservedWords::Bar:
    case VnReservedWords::DoubleBar:
        return true;
    default:
        return false;
    }
}

}  // namespace

const VnSyntaxHighlighter::BlockInfo* VnSyntaxHighlighter::InfoOf(const QTextBlock& block)
{
    return dynamic_cast<const BlockInfo*>(block.userData());
}

VnSyntaxHighlighter::VnSyntaxHighlighter(QTextDocument* document, const VnSyntaxFormats* formats)
    : QSyntaxHighlighter(document), mFormats(formats ? formats : &VnSyntaxFormats::Application())
{
}

void VnSyntaxHighlighter::SetTarget(VnDefinition* target)
{
    mTarget = target;
    mTextValued = false;
    if (!target)
        return;
    const VnModel* model = target->Owner()->Model();
    const VnType* type = target->ElementValueType();
    mTextValued = type && model && model->UserMode() == 0 && type->Kind() == VnType::TextKind;
}

bool VnSyntaxHighlighter::IsInactive() const
{
    return !mTarget || mTarget->Owner()->IsSpecialFunction();
}

void VnSyntaxHighlighter::highlightBlock(const QString& text)
{
    const int64_t started = VnNamedObject::PerformanceCounter();
    HighlightLine(text);
    mTicks += VnNamedObject::PerformanceCounter() - started;
}

void VnSyntaxHighlighter::HighlightLine(const QString& text)
{
    setCurrentBlockState(-1);
    setCurrentBlockUserData(nullptr);
    if (IsInactive())
        return;
    if (mTextValued && !mColouringSuppressed) {
        setFormat(0, text.size(), mFormats->Format(VnTokenClass::Text));
        return;
    }

    VnNamedObject* owner = mTarget->Owner();
    const int ownerKind = owner->Kind();
    const int previous = previousBlockState();
    const bool hasPrevious = previous != -1;
    bool afterBracket = hasPrevious && (previous & AfterBracket);
    const bool cells = hasPrevious && (previous & CellReferencesAllowed);
    const bool inside = hasPrevious && (previous & InsideMultiLineText);
    int depth = hasPrevious ? previous & DepthMask : 0;
    bool declaration = (!hasPrevious || (previous & InDeclaration)) && ownerKind == VnNamedObject::TemporaryKind;
    const bool listOwner = ownerKind == VnNamedObject::TemporaryKind || ownerKind == VnNamedObject::TypeKind;
    const int elementClass = ownerKind == VnNamedObject::TemporaryKind || owner->IsUserDefined()
        ? VnTokenClass::Element
        : VnTokenClass::BuiltInElement;

    const VnModel* model = owner->Model();
    const VnLocaleInfo* locale =
        model && model->SymbolTable() ? model->SymbolTable()->Locales()->CurrentLocale() : nullptr;
    VnEditorScanner scanner(locale, owner, text, cells, inside, false);

    auto* info = new BlockInfo;
    bool beginsWithClosing = false;
    bool previousWasIf = false;
    int trailingStart = 0;
    for (bool first = true;; first = false) {
        const VnEditorScanner::Token token = scanner.NextToken(first && declaration);
        if (token.kind == VnEditorScanner::EndKind) {
            trailingStart = token.whitespaceStart;
            break;
        }
        const QString tokenText = scanner.TokenText(token);
        if (previousWasIf && token.whitespaceStart < token.start)
            ++depth;
        previousWasIf = false;

        int tokenClass = NoFormat;
        const int code = KeywordCode(token);
        if (declaration && !VnEditorScanner::IsNameLike(token, tokenText))
            declaration = false;
        if (declaration) {
            tokenClass = VnTokenClass::Variable;
        } else if (listOwner && !token.qualified && afterBracket && VnEditorScanner::IsNameLike(token, tokenText)) {
            tokenClass = elementClass;
        } else {
            switch (token.kind) {
            case VnEditorScanner::IntegerKind:
            case VnEditorScanner::RealKind:
                tokenClass = VnTokenClass::Number;
                break;
            case VnEditorScanner::TextKind:
                tokenClass = VnTokenClass::Text;
                break;
            case VnEditorScanner::UnresolvedKind:
            case VnEditorScanner::ErrorKind:
            case VnEditorScanner::GuillemetKind:
                tokenClass = VnTokenClass::UnknownName;
                break;
            case VnEditorScanner::CellReferenceKind:
                tokenClass = VnTokenClass::CellReference;
                break;
            case VnEditorScanner::NameKind:
                switch (token.objectKind) {
                case VnNamedObject::LabelKind:
                case VnNamedObject::ProbeKind:
                case VnNamedObject::TemporaryKind:
                case VnNamedObject::DiagramKind:
                    break;
                default:
                    tokenClass = VnTokenClass::OfKind(token.objectKind, tokenText, VnTokenClass::IsConstant(token.object),
                                                      VnTokenClass::IsBuiltIn(token.object), true);
                }
                if (IsBracketCode(code)) {
                    info->brackets.append({token.start, token.end - token.start, token.object, code});
                    declaration = false;
                }
                if (code == VnReservedWords::OpenBracket)
                    afterBracket = true;
                if (code == VnReservedWords::Ellipsis)
                    tokenClass = NoFormat;
                break;
            default:
                break;
            }
        }
        if (!mColouringSuppressed && tokenClass != NoFormat) {
            setFormat(token.whitespaceStart, token.start - token.whitespaceStart, mFormats->Format(VnTokenClass::Plain));
            setFormat(token.start, token.end - token.start, mFormats->Format(tokenClass));
        }
        if (first && IsClosingCode(code))
            beginsWithClosing = true;
        if (token.kind == VnEditorScanner::NameKind) {
            if (code == VnReservedWords::OpenBrace || code == VnReservedWords::OpenBracket)
                ++depth;
            else if ((code == VnReservedWords::CloseBrace || code == VnReservedWords::CloseBracket
                      || code == VnReservedWords::Endif)
                     && depth > 0)
                --depth;
            previousWasIf = token.objectKind == VnNamedObject::FunctionKind && token.object->PredefinedId() == IfFunctionId;
        }
    }
    if (!mColouringSuppressed)
        setFormat(trailingStart, text.size() - trailingStart, mFormats->Format(VnTokenClass::Plain));

    if (previousWasIf)
        ++depth;
    int state = qMin(depth, static_cast<int>(DepthMask));
    if (beginsWithClosing)
        state |= BeginsWithClosing;
    if (afterBracket)
        state |= AfterBracket;
    if (scanner.InsideMultiLineText())
        state |= InsideMultiLineText;
    if (scanner.CellReferencesAllowed())
        state |= CellReferencesAllowed;
    if (declaration)
        state |= InDeclaration;
    setCurrentBlockState(state);
    if (info->brackets.isEmpty())
        delete info;
    else
        setCurrentBlockUserData(info);
}

void VnSyntaxHighlighter::Reindent(const QTextCursor& cursor)
{
    QTextDocument* doc = document();
    if (IsInactive() || !doc || cursor.document() != doc)
        return;
    const QTextCharFormat& plain = mFormats->Format(VnTokenClass::Plain);
    for (int number = cursor.blockNumber(); number < doc->blockCount(); ++number) {
        const QTextBlock block = doc->findBlockByNumber(number);
        int wanted = 0;
        const QTextBlock previous = block.previous();
        if (previous.isValid() && previous.userState() != -1) {
            wanted = previous.userState() & DepthMask;
            if (wanted > 0 && block.userState() != -1 && (block.userState() & BeginsWithClosing))
                --wanted;
        }
        const QString text = block.text();
        int leading = 0;
        bool onlyTabs = true;
        while (leading < text.size() && text.at(leading).isSpace()) {
            onlyTabs = onlyTabs && text.at(leading) == QLatin1Char('\t');
            ++leading;
        }
        if (onlyTabs && leading == wanted) {
            if (number == cursor.blockNumber())
                continue;
            break;
        }
        QTextCursor edit(doc);
        edit.setPosition(block.position());
        edit.setPosition(block.position() + leading, QTextCursor::KeepAnchor);
        edit.insertText(QString(wanted, QLatin1Char('\t')), plain);
    }
}
