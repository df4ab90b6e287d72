#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "tokens/VnKeyword.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"
#include "values/VnCode32.h"
#include "values/VnInteger.h"
#include "values/VnReal.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using RToken = VnToken::RToken;

class TestObject : public VnNamedObject
{
public:
    explicit TestObject(const QString& name = QString(), VnNamedObject* parent = nullptr)
    {
        if (!name.isEmpty())
            SetName(QStringLiteral("en_GB"), name);
        SetParent(parent);
    }
    int Kind() const override { return VariableKind; }
};

VnToken Token(RToken* record) { return VnToken(record); }

// Raises the call and returns the message of the system exception, empty when none came.
QString SystemMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const VnSystemException& e) {
        return e.Message();
    }
    return QString();
}

// --- Token records -------------------------------------------------------------------------

TEST(TokenRecord, EqualityByKind)
{
    TestObject a(QStringLiteral("a"));
    TestObject b(QStringLiteral("b"));
    const double error1 = VnReal::FromBits(0x7FF8000100000000ull);
    const double error1Other = VnReal::FromBits(0x7FF8000100000007ull);  // same upper 16 bits
    const double error2 = VnReal::FromBits(0x7FF9000000000000ull);
    const int32_t three[] = {1, 2, 3};
    const int32_t threeOther[] = {1, 2, 4};
    struct Case
    {
        const char* name;
        std::function<RToken*()> left;
        std::function<RToken*()> right;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"end tokens", [] { return new RToken(QString(), RToken::EndKind); },
         [] { return new RToken(QStringLiteral("x"), RToken::EndKind); }, true},
        {"integers by value, not text", [] { return new RToken(QStringLiteral("1,000"), int32_t(1000)); },
         [] { return new RToken(QStringLiteral("1000"), int32_t(1000)); }, true},
        {"different integers", [] { return new RToken(QStringLiteral("1"), int32_t(1)); },
         [] { return new RToken(QStringLiteral("1"), int32_t(2)); }, false},
        {"integer and real of one value", [] { return new RToken(QStringLiteral("1"), int32_t(1)); },
         [] { return new RToken(QStringLiteral("1"), 1.0); }, false},
        {"equal reals", [] { return new RToken(QStringLiteral("0.5"), 0.5); },
         [] { return new RToken(QStringLiteral(".5"), 0.5); }, true},
        {"one special real value", [=] { return new RToken(QStringLiteral("?"), error1); },
         [=] { return new RToken(QStringLiteral("?"), error1Other); }, true},
        {"two special real values", [=] { return new RToken(QStringLiteral("?"), error1); },
         [=] { return new RToken(QStringLiteral("?"), error2); }, false},
        {"equal texts", [] { return new RToken(QStringLiteral("abc"), RToken::TextKind); },
         [] { return new RToken(QStringLiteral("abc"), RToken::TextKind); }, true},
        {"texts differing in case", [] { return new RToken(QStringLiteral("abc"), RToken::TextKind); },
         [] { return new RToken(QStringLiteral("ABC"), RToken::TextKind); }, false},
        {"texts differing in flags", [] { return new RToken(QStringLiteral("abc"), RToken::TextKind, 0x20); },
         [] { return new RToken(QStringLiteral("abc"), RToken::TextKind); }, false},
        {"text and placeholder", [] { return new RToken(QStringLiteral("abc"), RToken::TextKind); },
         [] { return new RToken(QStringLiteral("abc"), RToken::PlaceholderKind); }, false},
        {"names of one object, name forms ignored", [&] { return new RToken(&a, true); },
         [&] { return new RToken(&a, false); }, true},
        {"names of two objects with one text", [&] { return new RToken(&a, false); },
         [&] { return new RToken(&b, false); }, false},
        {"name texts differing in the name-forms bit",
         [] { return new RToken(QStringLiteral("x"), nullptr, true, false); },
         [] { return new RToken(QStringLiteral("x"), nullptr, false, false); }, false},
        {"equal name texts", [] { return new RToken(QStringLiteral("x"), nullptr, false, false); },
         [] { return new RToken(QStringLiteral("x"), nullptr, false, true); }, true},
        {"equal value arrays", [&] { return RToken::MakeIntegerArray(three, 3, false); },
         [&] { return RToken::MakeIntegerArray(three, 3, false); }, true},
        {"value arrays of other values", [&] { return RToken::MakeIntegerArray(three, 3, false); },
         [&] { return RToken::MakeIntegerArray(threeOther, 3, false); }, false},
        {"integer and ordinal arrays", [&] { return RToken::MakeIntegerArray(three, 3, false); },
         [&] { return RToken::MakeIntegerArray(three, 3, true); }, false},
    };
    for (const Case& c : cases) {
        const VnToken left = Token(c.left());
        const VnToken right = Token(c.right());
        EXPECT_EQ(*left.get() == *right.get(), c.equal) << c.name;
        EXPECT_EQ(*right.get() == *left.get(), c.equal) << c.name;
    }
}

TEST(TokenRecord, UncomparableKindsRaise)
{
    TestObject a(QStringLiteral("a"));
    const VnToken destroyed = Token(new RToken(&a, false));
    destroyed.get()->MarkDestroyed(&a);
    const VnToken same = Token(new RToken(&a, false));
    same.get()->MarkDestroyed(&a);
    EXPECT_EQ(destroyed.Kind(), RToken::DestroyedNameKind);
    EXPECT_TRUE(*destroyed.get() == *destroyed.get());  // one record is equal to itself
    const QString message = SystemMessage([&] { (void)(*destroyed.get() == *same.get()); });
    EXPECT_TRUE(message.contains(QStringLiteral("Invalid case VnToken::RToken::operator =="))) << message.toStdString();
}

TEST(TokenRecord, ObjectOfOtherKindsRaises)
{
    TestObject a(QStringLiteral("a"));
    const VnToken name = Token(new RToken(&a, false));
    EXPECT_EQ(name->Object(), &a);
    EXPECT_EQ(name->Name().first, &a);

    const VnToken text = Token(new RToken(QStringLiteral("a"), RToken::TextKind));
    QString message = SystemMessage([&] { text->Object(); });
    EXPECT_TRUE(message.contains(QStringLiteral("VnToken::RToken::Object type 3 is not a NameToken"))) << message.toStdString();
    message = SystemMessage([&] { VnToken()->Object(); });
    EXPECT_TRUE(message.contains(QStringLiteral("VnToken::RToken::Object type 0 is not a NameToken"))) << message.toStdString();
    message = SystemMessage([&] { text->Name(); });
    EXPECT_TRUE(message.contains(QStringLiteral("VnToken::RToken::Name type 3 is not a NameToken"))) << message.toStdString();
}

TEST(TokenRecord, CopyOnWrite)
{
    TestObject a(QStringLiteral("a"));
    TestObject b(QStringLiteral("b"));
    VnToken first = Token(new RToken(&a, false));
    VnToken second = first;
    second.Detach()->SetObject(&b);
    EXPECT_EQ(first->Object(), &a);
    EXPECT_EQ(second->Object(), &b);

    // A record held once is changed in place; a pending text cannot be copied.
    VnToken pending = Token(new RToken(QStringLiteral("x + 1"), RToken::PendingTextKind));
    RToken* record = pending.get();
    EXPECT_EQ(pending.Detach(), record);
    VnToken shared = pending;
    const QString message = SystemMessage([&] { shared.Detach(); });
    EXPECT_TRUE(message.contains(QStringLiteral("Invalid case VnToken::RToken::RToken"))) << message.toStdString();

    // The empty token is never changed in place.
    VnToken empty;
    RToken* own = empty.Detach();
    EXPECT_NE(own, VnToken::EmptyRecord());
    EXPECT_EQ(own->Kind(), RToken::EndKind);
}

TEST(TokenRecord, NameTextOfANameList)
{
    const VnLocaleInfo* english = VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
    const VnLocaleInfo* german = VnNamedObject::LocaleByName(QStringLiteral("de_DE"));
    const VnNameList names = {VnNameEntry(english, QStringLiteral("Sales")),
                              VnNameEntry(german, QStringLiteral("Umsatz")),
                              VnNameEntry(english, QStringLiteral("sales"), 2)};
    const VnToken token = Token(new RToken(names));
    EXPECT_EQ(token->KindWord(), 22u);
    EXPECT_EQ(token->Utf8(), QByteArray("Sales\x01\x01sales\x04") + VnNamedObject::LocaleName(german).toUtf8() +
                                 QByteArray("\x01Umsatz"));
    EXPECT_EQ(token->Configuration(), english);
    EXPECT_EQ(token->AsText(nullptr, 0), QStringLiteral("Sales&&sales"));
    EXPECT_EQ(Token(new RToken(VnNameList()))->Utf8(), QByteArray("?"));
}

TEST(TokenRecord, NeedsPlural)
{
    struct Case
    {
        RToken* token;
        bool zeroIsSingular;
        bool plural;
    };
    const Case cases[] = {
        {new RToken(QStringLiteral("2"), int32_t(2)), false, true},
        {new RToken(QStringLiteral("-2"), int32_t(-2)), false, true},
        {new RToken(QStringLiteral("1"), int32_t(1)), false, false},
        {new RToken(QStringLiteral("0"), int32_t(0)), false, true},
        {new RToken(QStringLiteral("0"), int32_t(0)), true, false},
        {new RToken(QStringLiteral("?"), int32_t(VnCode32::Error)), false, false},
        {new RToken(QStringLiteral("+?"), int32_t(VnCode32::PlusInfinity)), false, false},
        {new RToken(QStringLiteral("1.5"), 1.5), false, false},
        {new RToken(QStringLiteral("2.5"), 2.5), false, true},
        {new RToken(QStringLiteral("0"), 0.0), true, false},
        {new RToken(QStringLiteral("inf"), std::numeric_limits<double>::infinity()), false, false},
        {new RToken(QStringLiteral("2"), RToken::TextKind), false, false},
    };
    for (const Case& c : cases) {
        const VnToken token = Token(c.token);
        EXPECT_EQ(token->NeedsPlural(c.zeroIsSingular), c.plural) << token.Text().toStdString();
    }
}

// --- Layout words --------------------------------------------------------------------------

TEST(TokenLayout, FromTextAndLeadingText)
{
    struct Case
    {
        QString text;
        uint32_t layout;
    };
    const Case cases[] = {
        {QStringLiteral("\n\t  "), 0x010102},
        {QStringLiteral("  \n "), 0x000101},
        {QString(300, QLatin1Char(' ')), 0xFF},
        {QStringLiteral("\t\n\t"), 0x010100},
        {QString(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VnTokenRef::LayoutFromText(c.text), c.layout) << c.text.size();
    EXPECT_EQ(VnTokenRef::LeadingText(0x010203 | VnTokenRef::PluralFlag), QStringLiteral("\n\n\t   "));
    EXPECT_EQ(VnTokenRef::Null.Layout(), 0u);
    EXPECT_EQ(VnTokenRef::One.Layout(), 1u);
    EXPECT_EQ(VnTokenRef::One.Kind(), RToken::EndKind);
    EXPECT_EQ(VnTokenRef::FromEmptyToken().Token().get(), VnToken::EmptyRecord());
}

// --- Value arrays --------------------------------------------------------------------------

TEST(TokenValueArray, IntegersDecodeUpToTheMaximum)
{
    const int32_t values[] = {7, -1, VnCode32::Empty};
    const VnToken token = Token(RToken::MakeIntegerArray(values, 3, false));
    EXPECT_EQ(token->Utf8().size(), 15);
    EXPECT_EQ(token->ArrayInfo(), std::make_pair(2, 3));
    int32_t out[10] = {};
    token->IntegerValues(10, out);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2], VnCode32::Empty);
    int32_t two[3] = {0, 0, 42};
    token->IntegerValues(2, two);
    EXPECT_EQ(two[1], -1);
    EXPECT_EQ(two[2], 42);
    // Another element type leaves the output untouched.
    int32_t untouched[1] = {42};
    token->OrdinalValues(1, untouched);
    EXPECT_EQ(untouched[0], 42);
}

TEST(TokenValueArray, RealsChooseTheShortFormWhenLowWordsAreZero)
{
    const double shortValues[] = {1.0, 0.5, std::numeric_limits<double>::infinity()};
    const VnToken shortToken = Token(RToken::MakeRealArray(shortValues, 3));
    EXPECT_EQ(shortToken->KindWord(), RToken::ShortRealArray);
    EXPECT_EQ(shortToken->Utf8().size(), 15);

    const double longValues[] = {1.0, 0.5, 0.1};
    const VnToken longToken = Token(RToken::MakeRealArray(longValues, 3));
    EXPECT_EQ(longToken->KindWord(), RToken::LongRealArray);
    EXPECT_EQ(longToken->Utf8().size(), 30);
    double out[3] = {};
    longToken->RealValues(3, out);
    EXPECT_EQ(out[2], 0.1);
    EXPECT_EQ(longToken->ArrayInfo(), std::make_pair(3, 3));
}

TEST(TokenValueArray, LogicalAndErrorCodes)
{
    const int32_t logicals[] = {0, 1, VnCode32::Empty, 17};
    const VnToken logical = Token(RToken::MakeLogicalArray(logicals, 4));
    EXPECT_EQ(logical->Utf8(), QByteArray("0132"));
    int32_t out[4] = {};
    logical->LogicalValues(4, out);
    EXPECT_EQ(out[2], VnCode32::Empty);
    EXPECT_EQ(out[3], VnCode32::Error);

    const int32_t errors[] = {VnCode32::Empty, VnCode32::Error, 3};
    const VnToken error = Token(RToken::MakeErrorArray(errors, 3));
    EXPECT_EQ(error->Utf8(), QByteArray("-?3"));
    int32_t codes[3] = {};
    error->ErrorValues(3, codes);
    EXPECT_EQ(codes[0], VnCode32::Empty);
    EXPECT_EQ(codes[1], VnCode32::Error);
    EXPECT_EQ(codes[2], 3);
}

// --- Token lists ---------------------------------------------------------------------------

TEST(TokenList, DepthOfBracketsAndSeparators)
{
    TestObject owner(QStringLiteral("owner"));
    VnTokenlist list(&owner);
    list.AppendOpen(list.BuiltInTokenA(VnTokenRef::Null));
    EXPECT_EQ(list.Depth(), 1);
    list.AppendInteger(VnToken::LineFeed, 1);
    list.AppendOuter(list.MakeToken(VnTokenRef::Null));
    list.AppendOpen(list.BuiltInTokenA(VnToken::LineFeed));
    EXPECT_EQ(list.Depth(), 2);
    list.AppendClose(list.BuiltInTokenB(VnToken::LineFeed));
    list.AppendClose(list.BuiltInTokenB(VnTokenRef::One));
    list.AppendClose(list.BuiltInTokenB(VnToken::LineFeed));
    EXPECT_EQ(list.Depth(), -1);
    // Line-starting items are indented to their depth, never below 0.
    const QVector<VnTokenRef>& items = list.Items();
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[1].Layout(), 0x010100u);
    EXPECT_EQ(items[3].Layout(), 0x010100u);
    EXPECT_EQ(items[4].Layout(), 0x010100u);
    EXPECT_EQ(items[6].Layout(), 0x000100u);
    EXPECT_TRUE(items[2].IsKeyword(VnReservedWords::Comma));
}

TEST(TokenList, AppendDispatchesKeywordsByDepth)
{
    TestObject owner(QStringLiteral("owner"));
    VnTokenlist list(&owner);
    list.Append(list.MakeItem(VnTokenlist::OpenBraceToken, VnTokenRef::Null));
    list.Append(list.MakeItem(VnTokenlist::OpenParenToken, VnTokenRef::Null));
    EXPECT_EQ(list.Depth(), 1);  // round brackets stay at their depth
    list.Append(list.MakeToken(VnToken::LineFeed));
    EXPECT_EQ(list.Items().constLast().Layout(), 0x000100u);  // one level out
    list.AppendKeywordTo(VnTokenRef::One);  // appenders bypass the dispatch
    EXPECT_EQ(list.Depth(), 1);
    list.Append(list.MakeItem(VnTokenlist::CloseBraceToken, VnTokenRef::Null));
    EXPECT_EQ(list.Depth(), 0);
}

TEST(TokenList, IfOpensABlockUnlessCalledWithABracket)
{
    TestObject owner(QStringLiteral("owner"));
    VnTokenlist call(&owner);
    call.Append(call.MakeItem(VnTokenlist::IfName, VnTokenRef::Null));
    EXPECT_EQ(call.Depth(), 1);
    call.Append(call.OpenParen(VnTokenRef::Null));
    EXPECT_EQ(call.Depth(), 0);
    call.Append(call.CloseParen(VnTokenRef::Null));
    EXPECT_EQ(call.Depth(), 0);

    VnTokenlist block(&owner);
    block.Append(block.MakeItem(VnTokenlist::IfName, VnTokenRef::Null));
    block.AppendInteger(VnTokenRef::One, 1);
    block.Append(block.MakeItem(VnTokenlist::ThenToken, VnTokenRef::One));
    block.AppendInteger(VnToken::LineFeed, 2);
    block.Append(block.MakeItem(VnTokenlist::EndifToken, VnToken::LineFeed));
    EXPECT_EQ(block.Depth(), 0);
    ASSERT_EQ(block.Count(), 5);
    EXPECT_EQ(block.Items()[3].Layout(), 0x010100u);
    EXPECT_EQ(block.Items()[4].Layout(), 0x000100u);
    EXPECT_EQ(block.Text(), QStringLiteral("if 1 then\n\t2\nendif"));
}

TEST(TokenList, FinishKeepsTheLastEndToken)
{
    TestObject owner(QStringLiteral("owner"));
    VnTokenlist empty(&owner);
    empty.Finish();
    ASSERT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.Items()[0].Kind(), RToken::EndKind);
    empty.Finish();
    EXPECT_EQ(empty.Count(), 1);

    VnTokenlist list(&owner);
    list.AppendInteger(VnTokenRef::Null, 1);
    list.AppendItem(VnTokenRef(VnToken::Space, VnToken::EmptyRecord()));
    list.AppendItem(VnTokenRef(VnToken::LineFeed, VnToken::EmptyRecord()));
    EXPECT_EQ(list.Count(), 1);
    list.Finish();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items()[1].Layout(), VnToken::LineFeed);
}

TEST(TokenList, TextOfASmallList)
{
    TestObject owner(QStringLiteral("owner"));
    TestObject sales(QStringLiteral("Sales"));
    VnTokenlist list(&owner);
    list.AppendKeywordSubset(VnTokenRef::Null);
    list.AppendOpen(list.BuiltInTokenA(VnTokenRef::One));
    list.Add(VnTokenRef::Null, &sales);
    list.AppendOuter(list.MakeToken(VnTokenRef::Null));
    list.AppendReal(VnTokenRef::One, 1234.5);
    list.AppendOuter(list.MakeToken(VnTokenRef::Null));
    list.AppendText(VnTokenRef::One, QStringLiteral("say \"hi\""));
    list.AppendOuter(list.MakeToken(VnTokenRef::Null));
    list.AppendInteger(VnTokenRef::One, -7);
    list.AppendKeywordTo(VnTokenRef::One);
    list.AppendIntegerType(VnTokenRef::One);
    list.AppendClose(list.BuiltInTokenB(VnTokenRef::Null));
    EXPECT_EQ(list.Text(), QStringLiteral("subset [Sales, 1234.5, \"say \"\"hi\"\"\", -7 to integer]"));
    EXPECT_EQ(list.Depth(), 0);
}

TEST(TokenList, TokenTextsByKind)
{
    TestObject owner(QStringLiteral("owner"));
    const int32_t ints[] = {1, 2, 3, 4, 5, 6, VnCode32::Empty};
    struct Case
    {
        RToken* token;
        QString text;
    };
    const Case cases[] = {
        {new RToken(QStringLiteral("a\nb"), RToken::TextKind), QStringLiteral("\u00A7a\nb\u00A7")},
        {new RToken(QStringLiteral("x\u00BBy"), RToken::PlaceholderKind), QStringLiteral("\u00ABx\u00BB\u00BBy\u00BB")},
        {new RToken(QStringLiteral("Sales"), nullptr, false, false), QStringLiteral("Sales")},
        {RToken::MakeIntegerArray(ints, 7, false), QStringLiteral(" 1, 2, 3, 4, 5,\n6, ")},
    };
    for (const Case& c : cases) {
        VnTokenlist list(&owner);
        list.AppendPlain(VnTokenRef(VnTokenRef::Null.Layout(), c.token));
        EXPECT_EQ(list.Text(), c.text);
    }
}

TEST(TokenList, NumbersTakeTheSeparatorsOfTheLocale)
{
    TestObject owner(QStringLiteral("owner"));
    const VnLocaleInfo german{QLocale(QLocale::German, QLocale::Germany)};
    struct Case
    {
        const VnLocaleInfo* locale;
        RToken* token;
        QString text;
    };
    auto verbatim = [] {
        auto* token = new RToken(QStringLiteral("1,000"), RToken::IntegerKind, RToken::VerbatimFlag);
        return token;
    };
    const Case cases[] = {
        {&german, new RToken(QStringLiteral("1,000.5"), 1000.5), QStringLiteral("1.000,5")},
        {nullptr, new RToken(QStringLiteral("1,000.5"), 1000.5), QStringLiteral("1,000.5")},
        {&german, verbatim(), QStringLiteral("1,000")},
    };
    for (const Case& c : cases) {
        VnTokenlist list(&owner, c.locale);
        list.AppendPlain(VnTokenRef(VnToken::NoSpace, c.token));
        EXPECT_EQ(list.Text(), c.text);
    }
}

TEST(TokenList, EqualityIgnoresTheItemsIntegers)
{
    TestObject owner(QStringLiteral("owner"));
    TestObject a(QStringLiteral("a"));
    VnTokenlist left(&owner);
    VnTokenlist right(&owner);
    left.Add(VnTokenRef::Null, &a);
    right.Add(VnToken::LineFeed | VnToken::Space, &a, true);
    left.AppendInteger(VnTokenRef::One, 3);
    right.AppendInteger(VnTokenRef::Null, 3);
    EXPECT_TRUE(left == right);
    EXPECT_TRUE(left.IsEquivalentTo(right));
    right.AppendInteger(VnTokenRef::Null, 4);
    EXPECT_FALSE(left == right);
    left.AppendInteger(VnTokenRef::Null, 5);
    EXPECT_FALSE(left == right);
    EXPECT_TRUE(left == left);
}

TEST(TokenList, EquivalenceComparesUnparsedStoredAndDestroyedTokensWithoutRaising)
{
    TestObject owner(QStringLiteral("owner"));
    TestObject a(QStringLiteral("a"));
    TestObject b(QStringLiteral("b"));
    // A name token of the object, marked as naming a destroyed object.
    auto destroyed = [](TestObject* object) {
        auto* record = new RToken(object, false);
        record->MarkDestroyed(object);
        return record;
    };
    auto pending = [](const char* text) { return RToken::MakePendingText(QString::fromLatin1(text), nullptr); };
    const struct {
        const char* name;
        std::function<RToken*()> left;
        std::function<RToken*()> right;
        bool equivalent;
    } cases[] = {
        {"same unparsed text", [&] { return pending("x + 1"); }, [&] { return pending("x + 1"); }, true},
        {"other unparsed text", [&] { return pending("x + 1"); }, [&] { return pending("x + 2"); }, false},
        {"destroyed names of one object", [&] { return destroyed(&a); }, [&] { return destroyed(&a); }, true},
        {"destroyed names of two objects", [&] { return destroyed(&a); }, [&] { return destroyed(&b); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VnTokenlist left(&owner);
        VnTokenlist right(&owner);
        // Not first in the list, where a definition's own unparsed text would stand.
        left.AppendInteger(VnTokenRef::Null, 1);
        right.AppendInteger(VnTokenRef::Null, 1);
        left.AppendPlain(VnTokenRef(0, c.left()));
        right.AppendPlain(VnTokenRef(0, c.right()));
        EXPECT_EQ(c.equivalent, left.IsEquivalentTo(right));
    }
}

// Two copies of a component: objects at corresponding places under each context.
class TokenListEquivalence : public ::testing::Test
{
protected:
    TokenListEquivalence()
    {
        for (TestObject* context : {&mLeftContext, &mRightContext}) {
            auto& objects = context == &mLeftContext ? mLeft : mRight;
            objects.push_back(std::make_unique<TestObject>(QString(), context));  // group
            objects.push_back(std::make_unique<TestObject>(QString(), objects[0].get()));  // rate
            objects.push_back(std::make_unique<TestObject>(QStringLiteral("Stock"), context));
        }
        // Names in two languages, given in different orders.
        mLeft[0]->SetName(QStringLiteral("en_GB"), QStringLiteral("Group"));
        mLeft[0]->SetName(QStringLiteral("de_DE"), QStringLiteral("Gruppe"));
        mRight[0]->SetName(QStringLiteral("de_DE"), QStringLiteral("Gruppe"));
        mRight[0]->SetName(QStringLiteral("en_GB"), QStringLiteral("Group"));
        mLeft[1]->SetName(QStringLiteral("de_DE"), QStringLiteral("Rate"));
        mLeft[1]->SetName(QStringLiteral("en_GB"), QStringLiteral("Rate"));
        mRight[1]->SetName(QStringLiteral("en_GB"), QStringLiteral("Rate"));
        mRight[1]->SetName(QStringLiteral("de_DE"), QStringLiteral("Rate"));
    }

    bool Equivalent(const std::function<void(VnTokenlist&, bool)>& write,
                    const std::function<void(VnTokenlist&, bool)>& writeRight = nullptr)
    {
        VnTokenlist left(&mLeftContext);
        VnTokenlist right(&mRightContext);
        write(left, true);
        (writeRight ? writeRight : write)(right, false);
        return left.IsEquivalentTo(right);
    }

    TestObject* Object(bool left, int index) { return (left ? mLeft : mRight)[static_cast<size_t>(index)].get(); }

    TestObject mOutside{QStringLiteral("Outside")};
    TestObject mLeftContext{QStringLiteral("Copy 1"), &mOutside};
    TestObject mRightContext{QStringLiteral("Copy 2"), &mOutside};
    std::vector<std::unique_ptr<TestObject>> mLeft;
    std::vector<std::unique_ptr<TestObject>> mRight;
};

TEST_F(TokenListEquivalence, Cases)
{
    using Writer = std::function<void(VnTokenlist&, bool)>;
    struct Case
    {
        const char* name;
        Writer left;
        Writer right;  // null: the same writer for the right list
        bool equivalent;
    };
    TestObject unrelated(QStringLiteral("Rate"));
    const std::vector<Case> cases = {
        {"two empty lists", [](VnTokenlist&, bool) {}, nullptr, true},
        {"a prefix", [](VnTokenlist& l, bool) { l.AppendInteger(VnTokenRef::Null, 1); },
         [](VnTokenlist& l, bool) {
             l.AppendInteger(VnTokenRef::Null, 1);
             l.AppendInteger(VnTokenRef::Null, 2);
         },
         false},
        {"the same object", [&](VnTokenlist& l, bool) { l.Add(VnTokenRef::Null, &mOutside); }, nullptr, true},
        {"corresponding nested objects, names in other orders",
         [&](VnTokenlist& l, bool left) {
             l.Add(VnTokenRef::Null, Object(left, 1));
             l.AppendAddName(VnTokenRef::One);
             l.Add(VnTokenRef::One, Object(left, 2));
         },
         nullptr, true},
        {"objects at different places",
         [&](VnTokenlist& l, bool left) { l.Add(VnTokenRef::Null, Object(left, left ? 1 : 2)); }, nullptr, false},
        {"an object off the context chain",
         [&](VnTokenlist& l, bool left) { l.Add(VnTokenRef::Null, left ? Object(true, 1) : &unrelated); }, nullptr,
         false},
        {"the other context itself",
         [&](VnTokenlist& l, bool left) { l.Add(VnTokenRef::Null, left ? &mLeftContext : &mRightContext); }, nullptr,
         false},
        {"a name and a number",
         [&](VnTokenlist& l, bool left) {
             if (left)
                 l.Add(VnTokenRef::Null, Object(true, 2));
             else
                 l.AppendInteger(VnTokenRef::Null, 2);
         },
         nullptr, false},
        {"placeholders of other texts",
         [](VnTokenlist& l, bool left) {
             l.AppendPlain(VnTokenRef(0, new RToken(left ? QStringLiteral("a") : QStringLiteral("b"),
                                                    RToken::PlaceholderKind)));
         },
         nullptr, true},
        {"texts of other contents",
         [](VnTokenlist& l, bool left) { l.AppendText(VnTokenRef::Null, left ? QStringLiteral("a") : QStringLiteral("b")); },
         nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Equivalent(c.left, c.right), c.equivalent) << c.name;
}

TEST_F(TokenListEquivalence, NamesMustMatchAlongThePath)
{
    mRight[0]->SetName(QStringLiteral("de_DE"), QStringLiteral("Andere"));
    EXPECT_FALSE(Equivalent([&](VnTokenlist& l, bool left) { l.Add(VnTokenRef::Null, Object(left, 1)); }));
    // An object standing directly under the context with the same name does not correspond
    // to one nested a level deeper.
    TestObject shallow(QStringLiteral("Rate"), &mRightContext);
    shallow.SetName(QStringLiteral("de_DE"), QStringLiteral("Rate"));
    EXPECT_FALSE(Equivalent([&](VnTokenlist& l, bool left) { l.Add(VnTokenRef::Null, left ? Object(true, 1) : &shallow); }));
}

// --- Reserved words ------------------------------------------------------------------------

TEST(ReservedWords, KeywordsByIdAndText)
{
    const std::pair<int, const char*> words[] = {
        {0, "("}, {1, ")"}, {4, "["}, {5, "]"}, {6, ","}, {14, "type"}, {21, "to"}, {22, "step"}, {52, "subset"},
        {63, "intervals"}, {64, "fixpoints"}, {69, "stages"}, {70, "locked"}, {83, "object list"}, {85, "keep"},
    };
    for (const auto& [id, text] : words) {
        VnKeyword* keyword = VnReservedWords::Keyword(id);
        ASSERT_NE(keyword, nullptr);
        EXPECT_EQ(keyword->Kind(), VnNamedObject::KeywordKind);
        EXPECT_EQ(VnReservedWords::IdOf(keyword), id);
        EXPECT_EQ(keyword->Name(QStringLiteral("en_GB")), QString::fromUtf8(text));
    }
    EXPECT_EQ(VnReservedWords::Keyword(86), nullptr);
    EXPECT_EQ(VnReservedWords::Text(82), QString(QChar(0x2026)));
    EXPECT_TRUE(VnReservedWords::IsNeutral(VnReservedWords::OpenParen));
    EXPECT_FALSE(VnReservedWords::IsNeutral(VnReservedWords::Comma));
    TestObject other(QStringLiteral("to"));
    EXPECT_EQ(VnReservedWords::IdOf(&other), -1);
    EXPECT_EQ(VnReservedWords::IdOf(nullptr), -1);
}

}  // namespace
