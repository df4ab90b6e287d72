#include "types/VnElementSearch.h"

#include "arithmetic/VnValueAddition.h"
#include "types/VnIntegerType.h"
#include "types/VnRealType.h"
#include "types/VnRealElementRules.h"

#include <QVector>

#include <algorithm>
#include <utility>
#include <vector>

namespace Vn::Kernel {

namespace {

// ---------------------------------------------------------------------------------------
// Wildcard patterns. The key becomes a regular expression in the standard syntax, matched
// case-insensitively anywhere in the text. Matching follows every alternative in step (a
// set of threads over the compiled program, no backtracking), so the time is at most
// program size times text length whatever the pattern. Back-references and look-ahead
// need backtracking and are refused, as is a program above MaxProgramSize or one whose
// compilation visits more than MaxEmitSteps nodes (repeats of children that emit nothing).

constexpr int MaxProgramSize = 4096;
constexpr int Unbounded = -1;

int HexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

class WildcardPattern
{
public:
    explicit WildcardPattern(const QString& pattern);
    bool IsValid() const { return mValid; }
    bool FoundIn(const QString& text) const;

private:
    enum class Op : uint8_t { Char, Any, Class, Split, Jump, Begin, End, WordBoundary, NotWordBoundary, Match };
    struct Instruction
    {
        Op op;
        QChar ch;
        int x;  // the target of Jump and the first of Split; the class of Class
        int y;  // the second target of Split
    };
    enum Category : uint8_t { Digit = 1, NotDigit = 2, Space = 4, NotSpace = 8, Word = 16, NotWord = 32 };
    struct CharClass
    {
        QVector<QPair<ushort, ushort>> ranges;
        uint8_t categories = 0;
        bool negated = false;
        void MergeRanges();
        bool Contains(QChar c) const;
    };
    struct Node
    {
        enum Kind : uint8_t { Empty, Literal, AnyChar, Set, Begin, End, WordBoundary, NotWordBoundary, Sequence, Alternation, Repeat };
        Kind kind = Empty;
        QChar ch;
        int set = 0;
        int min = 0;
        int max = 0;
        std::vector<int> children;
    };

    // Parsing into mNodes; each returns a node index, or -1 when the pattern is invalid.
    int ParseAlternation(int depth);
    int ParseSequence(int depth);
    int ParseRepeated(int depth);
    int ParseAtom(int depth);
    int ParseEscape();
    int ParseClass();
    bool ParseCount(int& min, int& max);
    bool ReadEscapedChar(QChar c, QChar& result, uint8_t& category);
    int NewNode(Node::Kind kind);

    // Ample for any program within MaxProgramSize built from ordinarily nested groups.
    static constexpr int MaxEmitSteps = 16 * MaxProgramSize;

    bool Emit(int node);
    bool Push(Op op, QChar ch = QChar(), int x = 0, int y = 0);

    static bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_'); }
    static bool InCategory(QChar c, uint8_t categories);

    QString mPattern;
    int mPos = 0;
    std::vector<Node> mNodes;
    QVector<CharClass> mClasses;
    std::vector<Instruction> mProgram;
    int mEmitSteps = 0;
    bool mValid = false;
};

WildcardPattern::WildcardPattern(const QString& pattern) : mPattern(pattern)
{
    const int root = ParseAlternation(0);
    if (root < 0 || mPos != mPattern.size())
        return;
    mValid = Emit(root) && Push(Op::Match);
    mNodes.clear();
}

int WildcardPattern::NewNode(Node::Kind kind)
{
    mNodes.emplace_back();
    mNodes.back().kind = kind;
    return static_cast<int>(mNodes.size()) - 1;
}

int WildcardPattern::ParseAlternation(int depth)
{
    // Nesting deeper than the size bound could never compile; stopping here bounds the stack.
    if (depth > MaxWildcardPatternLength)
        return -1;
    const int first = ParseSequence(depth);
    if (first < 0 || mPos >= mPattern.size() || mPattern[mPos] != QLatin1Char('|'))
        return first;
    const int alternation = NewNode(Node::Alternation);
    mNodes[alternation].children.push_back(first);
    while (mPos < mPattern.size() && mPattern[mPos] == QLatin1Char('|')) {
        ++mPos;
        const int next = ParseSequence(depth);
        if (next < 0)
            return -1;
        mNodes[alternation].children.push_back(next);
    }
    return alternation;
}

int WildcardPattern::ParseSequence(int depth)
{
    const int sequence = NewNode(Node::Sequence);
    while (mPos < mPattern.size() && mPattern[mPos] != QLatin1Char('|') && mPattern[mPos] != QLatin1Char(')')) {
        const int item = ParseRepeated(depth);
        if (item < 0)
            return -1;
        mNodes[sequence].children.push_back(item);
    }
    return sequence;
}

int WildcardPattern::ParseRepeated(int depth)
{
    int item = ParseAtom(depth);
    while (item >= 0 && mPos < mPattern.size()) {
        const QChar c = mPattern[mPos];
        int min = 0;
        int max = Unbounded;
        if (c == QLatin1Char('*')) {
            ++mPos;
        } else if (c == QLatin1Char('+')) {
            ++mPos;
            min = 1;
        } else if (c == QLatin1Char('?')) {
            ++mPos;
            max = 1;
        } else if (c == QLatin1Char('{')) {
            if (!ParseCount(min, max))
                return -1;
        } else {
            break;
        }
        const int repeat = NewNode(Node::Repeat);
        mNodes[repeat].min = min;
        mNodes[repeat].max = max;
        mNodes[repeat].children.push_back(item);
        item = repeat;
    }
    return item;
}

bool WildcardPattern::ParseCount(int& min, int& max)
{
    // {n}, {n,}, {,m} or {n,m}; counts beyond the program bound could never compile.
    ++mPos;
    auto readNumber = [this](int& number) {
        const int start = mPos;
        number = 0;
        while (mPos < mPattern.size() && mPattern[mPos].isDigit() && mPattern[mPos].unicode() < 128) {
            number = number * 10 + (mPattern[mPos].unicode() - '0');
            if (number > MaxProgramSize)
                return false;
            ++mPos;
        }
        return mPos > start;
    };
    const bool hasMin = readNumber(min);
    if (mPos < mPattern.size() && mPattern[mPos] == QLatin1Char(',')) {
        ++mPos;
        if (!hasMin)
            min = 0;
        if (!readNumber(max)) {
            if (mPos < mPattern.size() && mPattern[mPos].isDigit())
                return false;
            max = Unbounded;
        }
    } else {
        if (!hasMin)
            return false;
        max = min;
    }
    if (mPos >= mPattern.size() || mPattern[mPos] != QLatin1Char('}'))
        return false;
    ++mPos;
    return max == Unbounded || max >= min;
}

int WildcardPattern::ParseAtom(int depth)
{
    const QChar c = mPattern[mPos];
    switch (c.unicode()) {
    case '(': {
        ++mPos;
        if (mPos < mPattern.size() && mPattern[mPos] == QLatin1Char('?')) {
            // Only the non-capturing group; look-ahead is refused.
            if (mPos + 1 >= mPattern.size() || mPattern[mPos + 1] != QLatin1Char(':'))
                return -1;
            mPos += 2;
        }
        const int inner = ParseAlternation(depth + 1);
        if (inner < 0 || mPos >= mPattern.size() || mPattern[mPos] != QLatin1Char(')'))
            return -1;
        ++mPos;
        return inner;
    }
    case ')':
    case ']':
    case '}':
    case '*':
    case '+':
    case '?':
    case '{':
        return -1;
    case '.':
        ++mPos;
        return NewNode(Node::AnyChar);
    case '^':
        ++mPos;
        return NewNode(Node::Begin);
    case '$':
        ++mPos;
        return NewNode(Node::End);
    case '[':
        ++mPos;
        return ParseClass();
    case '\\':
        ++mPos;
        return ParseEscape();
    default: {
        ++mPos;
        const int literal = NewNode(Node::Literal);
        mNodes[literal].ch = c.toLower();
        return literal;
    }
    }
}

bool WildcardPattern::ReadEscapedChar(QChar c, QChar& result, uint8_t& category)
{
    // mPos stands after c.
    category = 0;
    switch (c.unicode()) {
    case 'd': category = Digit; return true;
    case 'D': category = NotDigit; return true;
    case 's': category = Space; return true;
    case 'S': category = NotSpace; return true;
    case 'w': category = Word; return true;
    case 'W': category = NotWord; return true;
    case 'a': result = QChar(7); return true;
    case 'f': result = QChar(12); return true;
    case 'n': result = QChar(10); return true;
    case 'r': result = QChar(13); return true;
    case 't': result = QChar(9); return true;
    case 'v': result = QChar(11); return true;
    case 'x': {
        ushort code = 0;
        int digits = 0;
        while (digits < 4 && mPos < mPattern.size()) {
            const int digit = HexDigit(mPattern[mPos]);
            if (digit < 0)
                break;
            code = static_cast<ushort>(code * 16 + digit);
            ++mPos;
            ++digits;
        }
        result = QChar(code);
        return true;
    }
    case '0': {
        ushort code = 0;
        int digits = 0;
        while (digits < 3 && mPos < mPattern.size() && mPattern[mPos] >= QLatin1Char('0') && mPattern[mPos] <= QLatin1Char('7')) {
            code = static_cast<ushort>(code * 8 + (mPattern[mPos].unicode() - '0'));
            ++mPos;
            ++digits;
        }
        result = QChar(code);
        return true;
    }
    default:
        // Back-references need backtracking.
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
        result = c;
        return true;
    }
}

int WildcardPattern::ParseEscape()
{
    if (mPos >= mPattern.size())
        return -1;
    const QChar c = mPattern[mPos++];
    if (c == QLatin1Char('b'))
        return NewNode(Node::WordBoundary);
    if (c == QLatin1Char('B'))
        return NewNode(Node::NotWordBoundary);
    QChar literal;
    uint8_t category = 0;
    if (!ReadEscapedChar(c, literal, category))
        return -1;
    if (category) {
        CharClass charClass;
        charClass.categories = category;
        mClasses.push_back(charClass);
        const int set = NewNode(Node::Set);
        mNodes[set].set = mClasses.size() - 1;
        return set;
    }
    const int node = NewNode(Node::Literal);
    mNodes[node].ch = literal.toLower();
    return node;
}

int WildcardPattern::ParseClass()
{
    CharClass charClass;
    if (mPos < mPattern.size() && mPattern[mPos] == QLatin1Char('^')) {
        charClass.negated = true;
        ++mPos;
    }
    bool first = true;
    for (;;) {
        if (mPos >= mPattern.size())
            return -1;
        QChar c = mPattern[mPos++];
        if (c == QLatin1Char(']') && !first)
            break;
        first = false;
        if (c == QLatin1Char('\\')) {
            if (mPos >= mPattern.size())
                return -1;
            uint8_t category = 0;
            const QChar escaped = mPattern[mPos++];
            if (!ReadEscapedChar(escaped, c, category))
                return -1;
            if (category) {
                charClass.categories |= category;
                continue;
            }
        }
        ushort low = c.unicode();
        ushort high = low;
        if (mPos + 1 < mPattern.size() && mPattern[mPos] == QLatin1Char('-') && mPattern[mPos + 1] != QLatin1Char(']')) {
            QChar end = mPattern[mPos + 1];
            mPos += 2;
            if (end == QLatin1Char('\\')) {
                if (mPos >= mPattern.size())
                    return -1;
                uint8_t category = 0;
                const QChar escaped = mPattern[mPos++];
                if (!ReadEscapedChar(escaped, end, category) || category)
                    return -1;
            }
            high = end.unicode();
            if (high < low)
                std::swap(low, high);
        }
        charClass.ranges.append(qMakePair(low, high));
    }
    charClass.MergeRanges();
    mClasses.push_back(charClass);
    const int set = NewNode(Node::Set);
    mNodes[set].set = mClasses.size() - 1;
    return set;
}

bool WildcardPattern::Push(Op op, QChar ch, int x, int y)
{
    if (static_cast<int>(mProgram.size()) >= MaxProgramSize)
        return false;
    mProgram.push_back(Instruction{op, ch, x, y});
    return true;
}

bool WildcardPattern::Emit(int index)
{
    // Every visit counts, whatever the node emits: a repeat of an empty group emits nothing
    // but is still visited min times.
    if (++mEmitSteps > MaxEmitSteps)
        return false;
    // Copied: emitting a child may not grow mNodes, but keeps the code clear of dangling
    // references all the same.
    const Node node = mNodes[static_cast<size_t>(index)];
    switch (node.kind) {
    case Node::Empty: return true;
    case Node::Literal: return Push(Op::Char, node.ch);
    case Node::AnyChar: return Push(Op::Any);
    case Node::Set: return Push(Op::Class, QChar(), node.set);
    case Node::Begin: return Push(Op::Begin);
    case Node::End: return Push(Op::End);
    case Node::WordBoundary: return Push(Op::WordBoundary);
    case Node::NotWordBoundary: return Push(Op::NotWordBoundary);
    case Node::Sequence:
        for (const int child : node.children) {
            if (!Emit(child))
                return false;
        }
        return true;
    case Node::Alternation: {
        std::vector<size_t> jumps;
        for (size_t i = 0; i + 1 < node.children.size(); ++i) {
            const size_t split = mProgram.size();
            if (!Push(Op::Split, QChar(), static_cast<int>(split) + 1) || !Emit(node.children[i]))
                return false;
            jumps.push_back(mProgram.size());
            if (!Push(Op::Jump))
                return false;
            mProgram[split].y = static_cast<int>(mProgram.size());
        }
        if (!Emit(node.children.back()))
            return false;
        for (const size_t jump : jumps)
            mProgram[jump].x = static_cast<int>(mProgram.size());
        return true;
    }
    case Node::Repeat: {
        const int child = node.children.front();
        for (int i = 0; i < node.min; ++i) {
            if (!Emit(child))
                return false;
        }
        if (node.max == Unbounded) {
            const size_t loop = mProgram.size();
            if (!Push(Op::Split, QChar(), static_cast<int>(loop) + 1) || !Emit(child) || !Push(Op::Jump, QChar(), static_cast<int>(loop)))
                return false;
            mProgram[loop].y = static_cast<int>(mProgram.size());
            return true;
        }
        std::vector<size_t> splits;
        for (int i = node.min; i < node.max; ++i) {
            splits.push_back(mProgram.size());
            if (!Push(Op::Split, QChar(), static_cast<int>(mProgram.size()) + 1) || !Emit(child))
                return false;
        }
        for (const size_t split : splits)
            mProgram[split].y = static_cast<int>(mProgram.size());
        return true;
    }
    }
    return false;
}

bool WildcardPattern::InCategory(QChar c, uint8_t categories)
{
    return ((categories & Digit) && c.isDigit()) || ((categories & NotDigit) && !c.isDigit())
        || ((categories & Space) && c.isSpace()) || ((categories & NotSpace) && !c.isSpace())
        || ((categories & Word) && IsWordChar(c)) || ((categories & NotWord) && !IsWordChar(c));
}

void WildcardPattern::CharClass::MergeRanges()
{
    std::sort(ranges.begin(), ranges.end());
    QVector<QPair<ushort, ushort>> merged;
    for (const auto& range : ranges) {
        if (!merged.isEmpty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.append(range);
    }
    ranges = merged;
}

bool WildcardPattern::CharClass::Contains(QChar c) const
{
    // The ranges are sorted and disjoint: a class costs a binary search, not its length.
    auto inRanges = [this](ushort u) {
        const auto after = std::upper_bound(ranges.begin(), ranges.end(), u,
                                            [](ushort value, const QPair<ushort, ushort>& range) { return value < range.first; });
        return after != ranges.begin() && u <= (after - 1)->second;
    };
    const QChar forms[3] = {c, c.toLower(), c.toUpper()};
    bool found = false;
    for (const QChar form : forms) {
        if (InCategory(form, categories) || inRanges(form.unicode())) {
            found = true;
            break;
        }
    }
    return found != negated;
}

bool WildcardPattern::FoundIn(const QString& text) const
{
    if (!mValid)
        return false;
    const int length = text.size();
    const int size = static_cast<int>(mProgram.size());
    // marks[pc] = 1 + the text position at which pc last joined a thread list.
    std::vector<int> marks(static_cast<size_t>(size), 0);
    std::vector<int> current;
    std::vector<int> next;
    std::vector<int> stack;
    current.reserve(static_cast<size_t>(size));
    next.reserve(static_cast<size_t>(size));

    auto atWordBoundary = [&text, length](int pos) {
        const bool before = pos > 0 && IsWordChar(text[pos - 1]);
        const bool after = pos < length && IsWordChar(text[pos]);
        return before != after;
    };
    // Adds the thread at pc with every thread it reaches without reading; true at a match.
    auto add = [&](std::vector<int>& list, int start, int pos) {
        stack.push_back(start);
        while (!stack.empty()) {
            const int pc = stack.back();
            stack.pop_back();
            if (marks[static_cast<size_t>(pc)] == pos + 1)
                continue;
            marks[static_cast<size_t>(pc)] = pos + 1;
            const Instruction& instruction = mProgram[static_cast<size_t>(pc)];
            switch (instruction.op) {
            case Op::Match: stack.clear(); return true;
            case Op::Jump: stack.push_back(instruction.x); break;
            case Op::Split:
                stack.push_back(instruction.y);
                stack.push_back(instruction.x);
                break;
            case Op::Begin:
                if (pos == 0)
                    stack.push_back(pc + 1);
                break;
            case Op::End:
                if (pos == length)
                    stack.push_back(pc + 1);
                break;
            case Op::WordBoundary:
                if (atWordBoundary(pos))
                    stack.push_back(pc + 1);
                break;
            case Op::NotWordBoundary:
                if (!atWordBoundary(pos))
                    stack.push_back(pc + 1);
                break;
            default: list.push_back(pc); break;
            }
        }
        return false;
    };

    for (int pos = 0;; ++pos) {
        // A match may start at every position.
        if (add(current, 0, pos))
            return true;
        if (pos == length)
            return false;
        const QChar c = text[pos];
        const QChar lower = c.toLower();
        next.clear();
        for (const int pc : current) {
            const Instruction& instruction = mProgram[static_cast<size_t>(pc)];
            bool accepts = false;
            switch (instruction.op) {
            case Op::Char: accepts = lower == instruction.ch; break;
            case Op::Any: accepts = true; break;
            case Op::Class: accepts = mClasses[instruction.x].Contains(c); break;
            default: break;
            }
            if (accepts && add(next, pc + 1, pos + 1))
                return true;
        }
        current.swap(next);
    }
}

// The key as a pattern: "*" any run, "?" any character, "~x" the character x escaped (a
// final "~" stays); every other character keeps its pattern meaning. False when the key holds
// none of these, so that it is compared as plain text.
bool WildcardPatternOf(const QString& key, QString& pattern)
{
    bool wildcard = false;
    const int length = key.size();
    pattern.reserve(length * 2);
    for (int i = 0; i < length; ++i) {
        const QChar c = key[i];
        if (c == QLatin1Char('*')) {
            pattern += QLatin1String(".*");
            wildcard = true;
        } else if (c == QLatin1Char('?')) {
            pattern += QLatin1Char('.');
            wildcard = true;
        } else if (c == QLatin1Char('~') && i + 1 < length) {
            pattern += QLatin1Char('\\');
            pattern += key[++i];
            wildcard = true;
        } else {
            pattern += c;
        }
    }
    return wildcard;
}

// ---------------------------------------------------------------------------------------
// Fractional positions.

// Binary search for the last member not greater than the key; -1 when there is none.
template <class Member, class Key, class Less>
int LastNotAbove(const Member* members, int n, const Key& key, Less less)
{
    int lo = 0;
    int hi = n - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (less(key, members[mid]))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return hi;
}

// The position of the key by the mode. fraction(base, low, high) is
// (key - member base) / (member high - member low); without it (logical and text members)
// rule 1 gives the nearest member at or below the key.
template <class Member, class Key, class Less, class Equal, class Fraction>
VnReal PositionOf(const Member* members, int n, const Key& key, int mode, Less less, Equal equal, Fraction fraction, bool numeric)
{
    if (n <= 0 || !members)
        return VnReal::Empty();
    const int h = LastNotAbove(members, n, key, less);
    const int inside = InsideRule(mode);
    if (h < 0) {
        switch (BelowRule(mode)) {
        case 1: return numeric && n >= 2 ? fraction(0, 0, 1) : VnReal(0.0);
        case 2: return 0.0;
        case 0: return inside == 3 ? VnReal(0.0) : VnReal::Empty();
        default: return VnReal::Empty();
        }
    }
    if (equal(key, members[h]))
        return static_cast<double>(h);
    if (h < n - 1) {
        switch (inside) {
        case 1: return numeric ? VnInteger(h) + fraction(h, h, h + 1) : VnReal(h);
        case 2: return static_cast<double>(h);
        case 3: return static_cast<double>(h + 1);
        default: return VnReal::Empty();
        }
    }
    // At or above the last member: extrapolated with the slope of the last two members.
    switch (AboveRule(mode)) {
    case 1: return numeric && n >= 2 ? VnInteger(h) + fraction(h, h - 1, h) : VnReal(h);
    case 2: return static_cast<double>(h);
    case 0: return inside == 2 ? VnReal(h) : VnReal::Empty();
    default: return VnReal::Empty();
    }
}

// The fraction of codes: both differences saturating integer differences read as reals.
VnReal CodeFraction(int32_t key, int32_t base, int32_t low, int32_t high)
{
    return VnInteger::ToReal(VnInteger::Subtract(key, base)) / VnInteger::ToReal(VnInteger::Subtract(high, low));
}

template <class Code>
VnReal CodePosition(const Code* members, int n, Code key, int mode, bool numeric)
{
    return PositionOf(
        members, n, key, mode, [](Code a, Code b) { return a.code < b.code; }, [](Code a, Code b) { return a.code == b.code; },
        [members, key](int base, int low, int high) { return CodeFraction(key.code, members[base].code, members[low].code, members[high].code); },
        numeric);
}

}  // namespace

int FindExact(int32_t key, const int32_t* elements, int n)
{
    return VnIntegerType::MatchExactCode(key, elements, n);
}

int FindExact(VnReal key, const VnReal* elements, int n)
{
    return VnRealType::MatchExactReal(key, elements, n);
}

int FindExact(const QString& key, const QString* elements, int n)
{
    QString pattern;
    if (!WildcardPatternOf(key, pattern)) {
        for (int i = 0; i < n; ++i) {
            if (elements[i] == key)
                return i;
        }
        return -1;
    }
    if (pattern.size() > MaxWildcardPatternLength || n <= 0)
        return -1;
    const WildcardPattern compiled(pattern);
    if (!compiled.IsValid())
        return -1;
    for (int i = 0; i < n; ++i) {
        if (compiled.FoundIn(elements[i]))
            return i;
    }
    return -1;
}

int FindLower(int32_t key, const int32_t* elements, int n)
{
    return VnIntegerType::MatchLowerCode(key, elements, n);
}

int FindLower(VnReal key, const VnReal* elements, int n)
{
    return VnRealType::MatchLowerReal(key, elements, n);
}

int FindLower(const QString& key, const QString* elements, int n)
{
    const int h = LastNotAbove(elements, n, key, [](const QString& a, const QString& b) { return a < b; });
    return h >= 0 && h < n ? h : -1;
}

int FindUpper(int32_t key, const int32_t* elements, int n)
{
    return VnIntegerType::MatchUpperCode(key, elements, n);
}

int FindUpper(const QString& key, const QString* elements, int n)
{
    // Descending: an element below the key moves the upper end down.
    const int h = LastNotAbove(elements, n, key, [](const QString& k, const QString& element) { return element < k; });
    return h >= 0 && h < n ? h : -1;
}

VnReal FractionalPosition(const VnEnumeration* members, int n, VnEnumeration key, int mode)
{
    return CodePosition(members, n, key, mode, true);
}

VnReal FractionalPosition(const VnLogical* members, int n, VnLogical key, int mode)
{
    return CodePosition(members, n, key, mode, false);
}

VnReal FractionalPosition(const VnInteger* members, int n, VnInteger key, int mode)
{
    return CodePosition(members, n, key, mode, true);
}

VnReal FractionalPosition(const VnInteger* members, int n, VnReal key, int mode)
{
    return PositionOf(
        members, n, key, mode, [](VnReal k, VnInteger member) { return RealLess(k, VnInteger::ToReal(member)); },
        [](VnReal k, VnInteger member) { return RealEqual(k, VnInteger::ToReal(member)); },
        [members, key](int base, int low, int high) {
            return (key - members[base]) / VnInteger::ToReal(VnInteger::Subtract(members[high], members[low]));
        },
        true);
}

VnReal FractionalPosition(const VnReal* members, int n, VnReal key, int mode)
{
    return PositionOf(
        members, n, key, mode, RealLess, RealEqual,
        [members, key](int base, int low, int high) {
            return RealDifference(key, members[base]) / RealDifference(members[high], members[low]);
        },
        true);
}

VnReal FractionalPosition(const QString* members, int n, const QString& key, int mode)
{
    return PositionOf(
        members, n, key, mode, [](const QString& a, const QString& b) { return a < b; },
        [](const QString& a, const QString& b) { return a == b; }, [](int, int, int) { return VnReal::Empty(); }, false);
}

}  // namespace Vn::Kernel
