#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "tokens/VnGetFirstLastTokenlist.h"
#include "tokens/VnTermRange.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenPositions.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"

#include <gtest/gtest.h>

namespace first_last_tests {

using RToken = VnToken::RToken;

class Variable : public VnNamedObject
{
public:
    explicit Variable(const QString& name) { SetName(QStringLiteral("en_GB"), name); }
    int Kind() const override { return VariableKind; }
};

VnTokenRef End(uint32_t layout = 0)
{
    return VnTokenRef(layout, VnToken::EmptyRecord());
}

// A compiler node that writes a fixed run of tokens and counts how often it was asked.
class Node : public VnTermRange::Node
{
public:
    Node(VnNamedObject* owner, VnNamedObject* a, VnNamedObject* b) : mOwner(owner), mA(a), mB(b) {}
    VnNamedObject* OwnerObject() const override { return mOwner; }
    void WriteTokens(VnTokenlist& tokens) const override
    {
        ++writes;
        tokens.Append(End());
        tokens.Add(VnTokenRef::Null, mA);
        tokens.AppendAddName(VnTokenRef::One);
        tokens.Add(VnTokenRef::One, mB);
        tokens.Append(End(VnToken::LineFeed));
    }
    mutable int writes = 0;

private:
    VnNamedObject* mOwner;
    VnNamedObject* mA;
    VnNamedObject* mB;
};


TEST(GetFirstLastTokenlist, KeepsTheFirstAndLastTokenThatAreNoEndTokens)
{
    Variable owner(QStringLiteral("owner"));
    Variable a(QStringLiteral("a"));
    Variable b(QStringLiteral("b"));

    VnGetFirstLastTokenlist onlyEnds(&owner);
    onlyEnds.Append(End());
    onlyEnds.AppendList({End(), End(VnToken::Space)});
    EXPECT_EQ(onlyEnds.First().Token().get(), nullptr);
    EXPECT_EQ(onlyEnds.Last().Token().get(), nullptr);

    // A list A, B, end: A, then backwards the end item and B.
    VnTokenlist sequence(&owner);
    sequence.Add(VnTokenRef::Null, &a);
    sequence.Add(VnTokenRef::One, &b);
    sequence.Finish();
    VnGetFirstLastTokenlist list(&owner);
    list.AppendTokens(sequence);
    EXPECT_EQ(list.AppendCount(), 3);
    EXPECT_EQ(list.First().Record().Object(), &a);
    EXPECT_EQ(list.Last().Record().Object(), &b);
    EXPECT_EQ(list.Count(), 0);

    // A later list moves only the last token.
    list.AppendList({});
    list.AppendList({VnTokenRef(0, new RToken(&owner, false))});
    EXPECT_EQ(list.First().Record().Object(), &a);
    EXPECT_EQ(list.Last().Record().Object(), &owner);
}

TEST(TermRange, ResolvesOnceAndNamesItsEnds)
{
    Variable owner(QStringLiteral("owner"));
    Variable a(QStringLiteral("a"));
    Variable b(QStringLiteral("b"));
    Variable c(QStringLiteral("c"));
    Node node(&owner, &a, &b);
    VnTermRange range(&node);
    range.Resolve();
    range.Resolve();
    EXPECT_EQ(node.writes, 1);
    EXPECT_EQ(range.PendingNode(), nullptr);
    EXPECT_EQ(range.Begin().Record().Object(), &a);
    EXPECT_EQ(range.End().Record().Object(), &b);
    EXPECT_TRUE(range.RefersTo(&a));
    EXPECT_TRUE(range.RefersTo(&b));
    EXPECT_FALSE(range.RefersTo(&c));
    EXPECT_FALSE(VnTermRange().RefersTo(&a));
}

TEST(TokenPositions, CharacterRangesOfTokensInTheDefinitionText)
{
    Variable owner(QStringLiteral("owner"));
    Variable sales(QStringLiteral("Sales"));
    Variable cost(QStringLiteral("Cost"));
    // "Sales - (Cost+Cost)\n  12": Cost's two tokens are one shared record.
    VnTokenlist list(&owner);
    const VnTokenRef costItem(0, new RToken(&cost, false));
    list.Add(VnTokenRef::Null, &sales);
    list.AppendSubtractName(VnTokenRef::One);
    list.Append(list.OpenParen(VnTokenRef::One));
    list.Append(costItem);
    list.AppendAddName(VnTokenRef::Null);
    list.Append(costItem);
    list.Append(list.CloseParen(VnTokenRef::Null));
    list.AppendInteger(VnToken::LineFeed | 2, 12);
    list.Finish();

    VnTokenPositions positions;
    positions.Build(list);
    EXPECT_EQ(positions.SmallestStart(), 0);
    EXPECT_EQ(positions.LargestEnd(), 24);
    struct Case
    {
        VnTokenRef begin;
        VnTokenRef end;
        QPair<int, int> range;
    };
    const Case cases[] = {
        {list.Items()[0], list.Items()[0], {0, 5}},
        {list.Items()[0], list.Items()[7], {0, 24}},
        {list.Items()[1], list.Items()[1], {6, 7}},
        {costItem, list.Items()[6], {0, 19}},  // met twice: from the beginning
        {list.Items()[0], costItem, {0, 24}},  // met twice: to the end
        {VnTokenRef(0, new RToken(&owner, false)), list.Items()[7], {0, 24}},  // not in the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(positions.Range(c.begin, c.end), c.range);
}

}  // namespace first_last_tests
