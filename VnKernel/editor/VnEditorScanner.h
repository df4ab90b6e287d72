#pragma once

#include "VnNamedObject.h"

#include <QString>

class VnLocaleInfo;
class VnSymbolTable;

// The light scanner of the definition editors: reads one line (or one text) of equation text
// token by token, resolving names through the symbol table as it goes. It never throws and
// never stops early: malformed input gives unresolved (6) and error (7) tokens and the scan
// goes on after them. Every token but the end token covers at least one character. The state
// that crosses line ends (an open multi-line text, whether cell references are allowed) is
// taken at construction and read back after the last token.
//
// Used on the GUI thread only.
class VnEditorScanner
{
public:
    enum TokenKind : int {
        EndKind = 0,
        IntegerKind = 1,
        RealKind = 2,
        TextKind = 3,
        NameKind = 4,        // a name of a resolved object
        UnresolvedKind = 6,  // a name that denotes no object, or is only partly read
        ErrorKind = 7,
        GuillemetKind = 9,  // text in guillemets
        CellReferenceKind = 10,
    };

    // Positions are indexes into the scanned text in UTF-16 code units.
    struct Token {
        int kind = EndKind;
        // The object's kind for a name, else UnknownKind.
        int objectKind = VnNamedObject::UnknownKind;
        VnNamedObject* object = nullptr;
        int whitespaceStart = 0;  // where the white space before the token begins
        int start = 0;            // where the token begins
        int end = 0;              // one past the token
        int prefixStart = 0;      // where the token proper begins, with its locale tag or leading dots
        int nameStart = 0;        // where the last part of a qualified name begins
        bool qualified = false;   // a leading "." or "#", or a "." between parts
    };

    // locale: the locale names are read in (the model's current locale); context: the object
    // whose definition is scanned (may be null: nothing resolves then). lenient: unresolved
    // parts of qualified names and locale tags that name no locale give kind 6 instead of 7.
    VnEditorScanner(const VnLocaleInfo* locale, VnNamedObject* context, const QString& text,
                    bool cellReferencesAllowed, bool insideMultiLineText, bool lenient);

    // Reads the next token from the current position. spacesInNames: a plain name may contain
    // single spaces (for the first token of a line that may declare a name).
    Token NextToken(bool spacesInNames);
    // The text from the token's start to its end, and from its prefix start to its name start.
    QString TokenText(const Token& token) const;
    QString QualifierText(const Token& token) const;

    // The scanner's view of the name read last: the text of its last part (without quotes;
    // empty after a trailing "."), the scope that part was looked up in (qualified names
    // only), the locale it was read in and whether a locale tag chose it, and whether it was a
    // quoted part whose closing mark was read.
    const QString& NameText() const { return mNameText; }
    VnNamedObject* NameScope() const { return mScope; }
    const VnLocaleInfo* NameLocale() const { return mPartLocale; }
    bool NameHasLocaleTag() const { return mPartTagged; }
    bool NameQuoteClosed() const { return mQuoteClosed; }

    // Whether a token can stand where a name is declared or listed: word keywords and word
    // functions, objects of kinds 2 to 6, 8 and 11, and unresolved or erroneous names. text:
    // the token's text.
    static bool IsNameLike(const Token& token, const QString& text);

    bool CellReferencesAllowed() const { return mCellReferencesAllowed; }
    bool InsideMultiLineText() const { return mInsideMultiLineText; }
    int Position() const { return mPosition; }
    const QString& Text() const { return mText; }

private:
    QChar At(int index) const { return index >= 0 && index < mText.size() ? mText.at(index) : QChar(); }
    bool AtEnd() const { return mPosition >= mText.size(); }
    Token Make(int kind, VnNamedObject* object = nullptr) const;

    // Reads up to the closing mark (written twice it stands for one) from the current
    // position; stops unclosed at the end or before a control character other than tab
    // (consumeFirst: the first character is taken whatever it is). Answers whether it closed.
    bool ReadDelimited(QChar close, QString* content, bool consumeFirst = false);
    // At "_": reads a locale tag and makes its locale the name's. Answers false for an
    // unclosed tag and for one that names no locale (the name's locale is then unchanged).
    bool ReadLocaleTag(const VnLocaleInfo** locale);
    Token ReadNumber(bool leadingSeparator);
    bool TryCellReference();
    bool TryA1();
    bool TryR1C1();
    bool A1Half(bool* column, bool* row);
    bool R1C1Half(bool* row, bool* column);
    bool R1C1NumberPart();
    bool IsPartStart(int index) const;
    // Reads a quoted or plain name part at the current position; closed is false for a quoted
    // part that ends unclosed.
    QString ReadPart(bool spaces, bool* closed);
    // A part after a "." begins: the scanner's view of the name moves to it.
    void StartPart(VnNamedObject* scope, const VnLocaleInfo* locale, bool tagged);
    Token ReadName(bool spaces);
    Token ReadQualifiedFromMark(QChar mark);
    Token ReadOperator();
    Token Finish(Token token);
    QChar DecimalSeparator(const VnLocaleInfo* locale) const;

    const VnLocaleInfo* mLocale;
    VnNamedObject* mContext;
    const VnSymbolTable* mTable;
    QString mText;
    int mWhitespaceStart = 0;
    int mTokenStart = 0;
    int mPosition = 0;
    int mPrefixStart = 0;
    int mNameStart = 0;
    bool mCellReferencesAllowed;
    bool mInsideMultiLineText;
    bool mQualified = false;
    bool mLenient;
    bool mHasLocaleTag = false;
    const VnLocaleInfo* mNameLocale = nullptr;
    QString mNameText;
    VnNamedObject* mScope = nullptr;
    const VnLocaleInfo* mPartLocale = nullptr;
    bool mPartTagged = false;
    bool mQuoteClosed = false;
};
