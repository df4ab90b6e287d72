#include "tokens/VnFlatOrvoEquationParser.h"

#include "base/VnException.h"

#include <QTextStream>

namespace {

constexpr char16_t FlatLeftGuillemet = 0x00AB;
constexpr char16_t FlatRightGuillemet = 0x00BB;
constexpr char16_t FlatLeftSingleQuote = 0x2018;
constexpr char16_t FlatRightSingleQuote = 0x2019;
constexpr char16_t FlatLowSingleQuote = 0x201A;
constexpr char16_t FlatLeftDoubleQuote = 0x201C;
constexpr char16_t FlatRightDoubleQuote = 0x201D;
constexpr char16_t FlatLowDoubleQuote = 0x201E;
constexpr char16_t FlatPerMille = 0x2030;
constexpr char16_t FlatSoftHyphen = 0x00AD;

QChar FlatPartnerOf(QChar closing)
{
    switch (closing.unicode()) {
    case u')':
        return QLatin1Char('(');
    case u']':
        return QLatin1Char('[');
    default:
        return QLatin1Char('{');
    }
}

}  // namespace

VnFlatOrvoEquationParser::VnFlatOrvoEquationParser(QTextStream& stream) : mStream(&stream) {}

VnFlatOrvoEquationParser::~VnFlatOrvoEquationParser() = default;

void VnFlatOrvoEquationParser::Read()
{
    while (!mStream->atEnd() && mStream->status() == QTextStream::Ok) {
        ReadLine();
        const int32_t remembered = mEqualsColumn;
        if (IsEquationStart()) {
            if (mEquation.isEmpty())
                continue;
            if (remembered == 0)
                RaiseMissingEquals();
            Equation(mEquation, remembered);
            mEquation.clear();
        } else {
            ScanContinuation();
        }
    }
    if (!mBrackets.isEmpty()) {
        const Bracket& open = mBrackets.first();
        throw VnUserException(Vn::Kernel::ExceptionText("Line %1: Unmatched opening parenthesis %3 at position %2.")
                                  .arg(QString::number(open.line), QString::number(open.column),
                                       QString(open.character)));
    }
    if (!mLine.isEmpty()) {
        if (!mEquation.isEmpty())
            mEquation += QLatin1Char('\n');
        mEquation += mLine;
    }
    if (mEquation.isEmpty())
        return;
    if (mEqualsColumn == 0)
        RaiseMissingEquals();
    Equation(mEquation, mEqualsColumn);
}

void VnFlatOrvoEquationParser::RaiseMissingEquals() const
{
    throw VnUserException(Vn::Kernel::ExceptionText("Line %1: Missing '=' in equation").arg(mLineNumber));
}

void VnFlatOrvoEquationParser::ReadLine()
{
    // A line joins the equation once the next one has been found not to begin another.
    if (mLineNumber > 0) {
        if (!mEquation.isEmpty())
            mEquation += QLatin1Char('\n');
        mEquation += mLine;
    }
    ++mLineNumber;
    mColumn = 0;
    mLine = mStream->readLine();
}

bool VnFlatOrvoEquationParser::IsEquationStart()
{
    const auto no = [this] {
        mColumn = 0;
        return false;
    };
    if (!mBrackets.isEmpty())
        return no();
    bool nameSeen = false;
    bool unit = false;
    bool formStart = true;
    const int32_t length = mLine.size();
    for (; mColumn < length; ++mColumn) {
        const QChar c = mLine.at(mColumn);
        const char16_t u = c.unicode();
        if (c.isSpace())
            continue;
        if (u == u'"' || u == u'(' || u == u'[' || u == u'{' || u == FlatLeftGuillemet || u == FlatLeftDoubleQuote
            || u == FlatRightDoubleQuote || u == FlatLowDoubleQuote)
            return no();
        if (u == u'%' || u == FlatPerMille) {
            if (nameSeen)
                return no();
            nameSeen = unit = true;
            formStart = false;
        } else if (u == u'&') {
            unit = false;
            formStart = true;
        } else if (u == u'\'') {
            SkipQuoted(QLatin1Char('\''));
            nameSeen = true;
            formStart = false;
        } else if (u == u'=') {
            if (!nameSeen)
                return no();
            mEqualsColumn = mColumn;
            ++mColumn;
            ScanContinuation();
            return true;
        } else if (u == u'_') {
            // At the start of a form: a locale prefix such as "_de_".
            if (formStart) {
                SkipQuoted(QLatin1Char('_'));
                formStart = false;
            }
        } else if (u == FlatSoftHyphen) {
            formStart = false;
        } else if (u == FlatLeftSingleQuote || u == FlatLowSingleQuote) {
            SkipQuoted(QChar(FlatRightSingleQuote));
            nameSeen = true;
            formStart = false;
        } else if (c.isDigit()) {
            if (!nameSeen || unit)
                return no();
            formStart = false;
        } else if (c.isLetter()) {
            if (unit)
                return no();
            nameSeen = true;
            formStart = false;
        } else if (c.category() == QChar::Symbol_Currency) {
            if (unit)
                return no();
            nameSeen = unit = true;
            formStart = false;
        } else {
            return no();
        }
    }
    return no();
}

void VnFlatOrvoEquationParser::ScanContinuation()
{
    for (; mColumn < mLine.size(); ++mColumn) {
        const QChar c = mLine.at(mColumn);
        switch (c.unicode()) {
        case u'"':
            SkipQuoted(QLatin1Char('"'));
            break;
        case u'\'':
            SkipQuoted(QLatin1Char('\''));
            break;
        case u'(':
        case u'[':
        case u'{':
            mBrackets.prepend({mLineNumber, mColumn + 1, c});
            break;
        case u')':
        case u']':
        case u'}':
            Pop(c);
            break;
        case u';':
            if (mBrackets.isEmpty())
                throw VnUserException(Vn::Kernel::ExceptionText("Line %1: Unexpected %3 at position %2.")
                                          .arg(QString::number(mLineNumber), QString::number(mColumn), QString(c)));
            break;
        case FlatLeftGuillemet:
            SkipQuoted(QChar(FlatRightGuillemet));
            break;
        case FlatLeftSingleQuote:
        case FlatLowSingleQuote:
            SkipQuoted(QChar(FlatRightSingleQuote));
            break;
        case FlatLeftDoubleQuote:
        case FlatRightDoubleQuote:
        case FlatLowDoubleQuote:
            SkipQuoted(QChar(FlatRightDoubleQuote));
            break;
        default:
            break;
        }
    }
}

void VnFlatOrvoEquationParser::SkipQuoted(QChar close)
{
    const int32_t start = mColumn;
    const QChar open = mLine.at(start);
    for (++mColumn; mColumn < mLine.size(); ++mColumn) {
        if (mLine.at(mColumn) != close)
            continue;
        if (mColumn + 1 < mLine.size() && mLine.at(mColumn + 1) == close) {
            ++mColumn;
            continue;
        }
        return;
    }
    throw VnUserException(Vn::Kernel::ExceptionText("Line %1: Unmatched opening %3 at position %2.")
                              .arg(QString::number(mLineNumber), QString::number(start), QString(open)));
}

void VnFlatOrvoEquationParser::Pop(QChar closing)
{
    if (mBrackets.isEmpty())
        throw VnUserException(
            Vn::Kernel::ExceptionText("Line %1: Closing parenthesis %3 without corresponding opening parenthesis at position %2.")
                .arg(QString::number(mLineNumber), QString::number(mColumn + 1), QString(closing)));
    const Bracket open = mBrackets.takeFirst();
    if (open.character != FlatPartnerOf(closing))
        throw VnUserException(Vn::Kernel::ExceptionText("Line %1: Unmatched opening parenthesis %3 at position %2.")
                                  .arg(QString::number(open.line), QString::number(open.column),
                                       QString(open.character)));
}
