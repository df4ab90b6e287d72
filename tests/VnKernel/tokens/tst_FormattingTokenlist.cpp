#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameStyles.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "objects/VnNameEntry.h"
#include "tokens/VnFormattingTokenlist.h"
#include "tokens/VnKeyword.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace formatting_tests {

using RToken = VnToken::RToken;

const VnLocaleInfo* English()
{
    return VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
}

// An object of a kind, named in English (singular and, when given, plural).
class Named : public VnNamedObject
{
public:
    Named(int kind, const QString& name, const QString& plural = QString(), VnModel* model = nullptr)
        : VnNamedObject(model, 0, -1, 0), mKind(kind)
    {
        SetName(VnNameEntry(English(), name, 0));
        if (!plural.isEmpty())
            SetName(VnNameEntry(English(), plural, 2));
        if (model)
            WhenCreated();
    }
    ~Named() override
    {
        if (Model())
            WhenDestroyed();
    }
    int Kind() const override { return mKind; }

private:
    int mKind;
};

VnTokenRef Keyword(int id, uint32_t layout = 0)
{
    return VnTokenRef(layout, new RToken(VnReservedWords::Keyword(id), false));
}

struct Objects
{
    Named owner{VnNamedObject::VariableKind, QStringLiteral("owner")};
    Named a{VnNamedObject::VariableKind, QStringLiteral("a")};
    Named b{VnNamedObject::VariableKind, QStringLiteral("b")};
    Named e2{VnNamedObject::VariableKind, QStringLiteral("e2")};
    Named ex{VnNamedObject::VariableKind, QStringLiteral("ex")};
    Named dotted{VnNamedObject::VariableKind, QStringLiteral(".x")};
    Named kilowatt{VnNamedObject::UnitKind, QStringLiteral("kilowatt"), QStringLiteral("kilowatts")};
    Named hour{VnNamedObject::UnitKind, QStringLiteral("hour"), QStringLiteral("hours")};
    Named hyphenated{VnNamedObject::VariableKind, QStringLiteral("Sales\u00ADTax")};
};


// Definitions written token by token, each turned into text in the definition name style.
TEST(FormattingTokenlist, DefinitionsAsEquationText)
{
    Objects o;
    struct Case
    {
        const char* name;
        std::function<void(VnTokenlist&)> write;
        QString text;
    };
    const std::vector<Case> cases = {
        {"a number and a name like an exponent are kept apart",
         [&](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 1); t.Add(VnTokenRef::Null, &o.e2); }, "1 e2"},
        {"a number and a name that reads as no exponent stay together",
         [&](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 1); t.Add(VnTokenRef::Null, &o.ex); }, "1ex"},
        {"two numbers", [&](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 1); t.AppendReal(VnTokenRef::Null, 2.5); },
         "1 2.5"},
        {"two names", [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.a); t.Add(VnTokenRef::Null, &o.b); }, "a b"},
        {"a name and one starting with a full stop",
         [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.a); t.Add(VnTokenRef::Null, &o.dotted); }, "a .x"},
        {"a name and a bracket",
         [&](VnTokenlist& t) {
             t.Add(VnTokenRef::Null, &o.a);
             t.Append(t.OpenParen(VnTokenRef::Null));
             t.Add(VnTokenRef::Null, &o.b);
             t.Append(t.CloseParen(VnTokenRef::Null));
         },
         "a(b)"},
        {"the caller's layout wins over the separating space",
         [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.a); t.Add(VnToken::Space * 3, &o.b); }, "a   b"},
        {"a text literal is quoted",
         [&](VnTokenlist& t) { t.AppendText(VnTokenRef::Null, QStringLiteral("say \"hi\"")); }, "\"say \"\"hi\"\"\""},
        {"an if block indents the lines inside it",
         [&](VnTokenlist& t) {
             t.Append(t.MakeItem(VnTokenlist::IfName, VnTokenRef::Null));
             t.Add(VnTokenRef::One, &o.a);
             t.Append(t.MakeItem(VnTokenlist::ThenToken, VnTokenRef::One));
             t.AppendInteger(VnToken::LineFeed, 1);
             t.Append(t.MakeItem(VnTokenlist::ElseToken, VnToken::LineFeed));
             t.AppendArrayOpen(VnToken::LineFeed);
             t.AppendInteger(VnToken::LineFeed, 2);
             t.AppendArrayClose(VnToken::LineFeed);
             t.Append(t.MakeItem(VnTokenlist::EndifToken, VnToken::LineFeed));
         },
         "if a then\n\t1\nelse\n\t{\n\t\t2\n\t}\nendif"},
        {"a call of if keeps the depth",
         [&](VnTokenlist& t) {
             t.Append(t.MakeItem(VnTokenlist::IfName, VnTokenRef::Null));
             t.Append(t.OpenParen(VnTokenRef::Null));
             t.Add(VnTokenRef::Null, &o.a);
             t.Append(t.MakeToken(VnTokenRef::Null));
             t.AppendInteger(VnToken::LineFeed, 1);
             t.Append(t.CloseParen(VnTokenRef::Null));
         },
         "if(a,\n1)"},
        {"two of a unit's names after 2: only the last is plural",
         [&](VnTokenlist& t) {
             t.AppendInteger(VnTokenRef::Null, 2);
             t.Add(VnTokenRef::One, &o.kilowatt);
             t.Add(VnTokenRef::One, &o.hour);
             t.AppendAddName(VnTokenRef::One);
             t.Add(VnTokenRef::One, &o.a);
         },
         "2 kilowatt hours + a"},
        {"a plural unit at the end of the text",
         [&](VnTokenlist& t) { t.AppendReal(VnTokenRef::Null, 2.5); t.Add(VnTokenRef::One, &o.hour); }, "2.5 hours"},
        {"1 asks for no plural",
         [&](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 1); t.Add(VnTokenRef::One, &o.hour); }, "1 hour"},
        {"a name between number and unit drops the plural",
         [&](VnTokenlist& t) {
             t.AppendInteger(VnTokenRef::Null, 3);
             t.Add(VnTokenRef::One, &o.a);
             t.Add(VnTokenRef::One, &o.hour);
         },
         "3 a hour"},
        {"a caller's plural flag on a name is the formatting list's to set",
         [&](VnTokenlist& t) { t.Add(VnTokenRef::PluralFlag, &o.hour); }, "hour"},
    };
    for (const Case& c : cases) {
        VnFormattingTokenlist list(&o.owner, English(), VnNamedObject::DefinitionNameStyle());
        c.write(list);
        EXPECT_EQ(list.Text(), c.text) << c.name;
    }
}

TEST(FormattingTokenlist, StyleBitsAndItemFlags)
{
    Objects o;
    // Without bit 18 nothing separates tokens.
    VnFormattingTokenlist plain(&o.owner, English(), 0x22);
    plain.Add(VnTokenRef::Null, &o.a);
    plain.Add(VnTokenRef::Null, &o.b);
    plain.AppendText(VnTokenRef::One, QStringLiteral("t"));
    EXPECT_EQ(plain.Text(), QStringLiteral("ab t"));

    // Bit 21 removes soft hyphens.
    VnFormattingTokenlist hyphens(&o.owner, English(), VnNamedObject::DefinitionNameStyle() | 0x200000);
    hyphens.Add(VnTokenRef::Null, &o.hyphenated);
    EXPECT_EQ(hyphens.Text(), QStringLiteral("SalesTax"));
    VnFormattingTokenlist kept(&o.owner, English(), VnNamedObject::DefinitionNameStyle());
    kept.Add(VnTokenRef::Null, &o.hyphenated);
    EXPECT_EQ(kept.Text(), QStringLiteral("Sales\u00ADTax"));

    // A plain list writes what the flag byte says.
    VnTokenlist base(&o.owner, English());
    base.Add(VnTokenRef::PluralFlag | VnToken::Space, &o.hour);
    base.Add(VnTokenRef::DefaultFormFlag | VnToken::Space, &o.hour);
    EXPECT_EQ(base.Text(), QStringLiteral(" hours hour"));
}

TEST(FormattingTokenlist, ClearResetsTheListButNotItsSettings)
{
    Objects o;
    VnFormattingTokenlist list(&o.owner, English(), VnNamedObject::DefinitionNameStyle());
    list.AppendInteger(VnTokenRef::Null, 2);
    list.Add(VnTokenRef::One, &o.hour);
    list.AppendArrayOpen(VnTokenRef::Null);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Depth(), 0);
    // No plural and no separating space are left over from before.
    list.Add(VnTokenRef::Null, &o.hour);
    EXPECT_EQ(list.Text(), QStringLiteral("hour"));
    EXPECT_EQ(list.NameStyle(), VnNamedObject::DefinitionNameStyle());
}

TEST(TokenListDepth, TabsFollowTheDepthClampedToAByte)
{
    Named owner(VnNamedObject::VariableKind, QStringLiteral("owner"));
    VnTokenlist list(&owner);
    for (int i = 0; i < 300; ++i)
        list.AppendOpen(list.MakeItem(VnTokenlist::OpenBraceToken, VnTokenRef::Null));
    list.AppendInteger(VnToken::LineFeed, 1);
    EXPECT_EQ(list.Items().constLast().Layout(), 0xFF0100u);
    for (int i = 0; i < 302; ++i)
        list.AppendClose(list.MakeItem(VnTokenlist::CloseBraceToken, VnTokenRef::Null));
    EXPECT_EQ(list.Depth(), -2);
    list.AppendInteger(VnToken::LineFeed | 0x30000, 2);
    EXPECT_EQ(list.Items().constLast().Layout(), 0x000100u);
}

TEST(TokenListFinish, EndsWithTheLastEndTokenReceived)
{
    Named owner(VnNamedObject::VariableKind, QStringLiteral("owner"));
    VnTokenlist list(&owner);
    list.AppendInteger(VnTokenRef::Null, 1);
    list.Append(VnTokenRef(VnToken::Space, VnToken::EmptyRecord()));
    list.Append(VnTokenRef(VnToken::LineFeed * 2, VnToken::EmptyRecord()));
    ASSERT_NE(list.Pending(), nullptr);
    EXPECT_EQ(list.Pending()->Layout(), 2 * VnToken::LineFeed);
    list.Finish();
    list.Finish();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items()[1].Layout(), 2 * VnToken::LineFeed);
    EXPECT_EQ(list.Pending(), nullptr);
    EXPECT_EQ(list.Text(), QStringLiteral("1\n\n"));
}

TEST(TokenListPackedValues, ElementDisplayDecidesWhatIsReplaced)
{
    Named owner(VnNamedObject::VariableKind, QStringLiteral("owner"));
    const VnInteger five[] = {1, 2, 3, 4, 5};
    const VnInteger six[] = {1, 2, 3, 4, 5, 6};
    struct Case
    {
        VnLogical mode;
        int count;
        bool replaced;
    };
    const Case cases[] = {
        {VnLogical::Empty, 5, false}, {VnLogical::Empty, 6, true}, {VnLogical::Error, 6, true},
        {VnLogical::True, 5, true},   {VnLogical::False, 6, false},
    };
    for (const Case& c : cases) {
        VnTokenlist list(&owner);
        list.SetElementDisplay(c.mode);
        list.AppendPackedValues(VnTokenRef::Null, c.count == 5 ? five : six, c.count);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Items()[0].IsKeyword(VnReservedWords::Ellipsis), c.replaced) << c.mode.code << " " << c.count;
        EXPECT_EQ(list.Items()[0].Kind() == RToken::ValueArrayKind, !c.replaced);
    }
}

TEST(TokenListNames, NameTextsSplitIntoLanguagesOnlyWhenEveryMarkReads)
{
    Named owner(VnNamedObject::VariableKind, QStringLiteral("owner"));
    struct Case
    {
        QString text;
        int variants;  // name entries of a name-variants token; 0 for one plain name text
    };
    const Case cases[] = {
        {QStringLiteral("Sales__en__&Umsatz__de__"), 2},
        {QStringLiteral("net_sales"), 0},
        {QStringLiteral("Sales__en__Umsatz__de__"), 0},  // a second mark before "&"
        {QStringLiteral("Sales__zzz__&Umsatz__de__"), 0},  // no such language
        {QStringLiteral("Sales"), 0},
    };
    for (const Case& c : cases) {
        VnTokenlist list(&owner, English());
        list.AppendNameFromText(c.text, English());
        ASSERT_EQ(list.Count(), 1) << c.text.toStdString();
        const RToken& token = list.Items()[0].Record();
        EXPECT_EQ(token.Kind(), RToken::NameTextKind);
        EXPECT_EQ(token.KindWord(), RToken::NameTextKind | RToken::NameFormsFlag);
        const QList<VnNameEntry> names = token.NewNames(nullptr);
        if (c.variants == 0) {
            ASSERT_EQ(names.size(), 1) << c.text.toStdString();
            EXPECT_EQ(names[0].Text(), c.text);
        } else {
            ASSERT_EQ(names.size(), c.variants) << c.text.toStdString();
            EXPECT_EQ(names[0].Text(), QStringLiteral("Sales"));
            EXPECT_EQ(names[1].Text(), QStringLiteral("Umsatz"));
            EXPECT_EQ(VnNamedObject::LocaleName(names[1].Locale()), QStringLiteral("de"));
        }
    }
}

TEST(TokenListNames, UserObjectsDetachIntoTheirNames)
{
    Objects o;
    VnTokenlist list(&o.owner, English());
    list.Add(VnTokenRef::Null, &o.hour);
    list.AppendAddName(VnTokenRef::One);
    list.DetachUserObjects();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items()[0].Kind(), RToken::NameTextKind);
    EXPECT_EQ(list.Items()[0].Record().NewNames(nullptr).size(), 2);
    EXPECT_EQ(list.Items()[1].Kind(), RToken::NameKind);  // the built-in function stays
    EXPECT_EQ(list.Text(), QStringLiteral("hour&&hours +"));
}

TEST(TokenListDates, MonthsAndDatesAsCallsOfDate)
{
    VnModel model;
    struct Root : VnNamedObject
    {
        explicit Root(VnModel* model) : VnNamedObject(model, 0, -1, model->RegisterObjectId()) {}
        int Kind() const override { return SubmodelKind; }
    };
    auto* root = new Root(&model);
    model.AdoptObject(root);
    model.SymbolTable()->SetScopeRoot(VnSymbolTable::ModelRoot, root);
    model.EnsureBuiltInTypes();
    model.EnsureBuiltInElements();
    Named owner(VnNamedObject::VariableKind, QStringLiteral("owner"), QString(), &model);
    struct Case
    {
        std::function<void(VnTokenlist&)> write;
        QString text;
    };
    const Case cases[] = {
        {[](VnTokenlist& t) { t.AppendMonth(VnTokenRef::Null, 243); }, "date(2020,April)"},
        {[](VnTokenlist& t) { t.AppendMonth(VnTokenRef::Null, 240); }, "date(2020)"},
        {[](VnTokenlist& t) { t.AppendMonth(VnTokenRef::Null, -1); }, "date(1999,December)"},
        {[](VnTokenlist& t) { t.AppendDate(VnTokenRef::Null, 86400.0 * 31 + 3600 * 5 + 61.5); },
         "date(2000,February,1,5,1,1.5)"},
        {[](VnTokenlist& t) { t.AppendDate(VnTokenRef::Null, 0); }, "date(2000,January,1)"},
    };
    for (const Case& c : cases) {
        VnTokenlist list(&owner);
        c.write(list);
        EXPECT_EQ(list.Text(), c.text);
        EXPECT_EQ(list.Depth(), 0);
    }
    // Not a whole month: the real, At and the month unit.
    VnTokenlist half(&owner);
    half.AppendMonth(VnTokenRef::Null, 243.5);
    ASSERT_GE(half.Count(), 3);
    EXPECT_EQ(half.Items()[0].Kind(), RToken::RealKind);
    EXPECT_EQ(half.Items()[0].Record().RealValue(), 243.5);
    EXPECT_EQ(half.Items()[1].Record().Object()->PredefinedId(), 2);
    // Values with no date form stay reals.
    for (const double v : {std::numeric_limits<double>::infinity(), 1e300}) {
        VnTokenlist list(&owner);
        list.AppendMonth(VnTokenRef::Null, v);
        list.AppendDate(VnTokenRef::One, v);
        ASSERT_EQ(list.Count(), v == 1e300 ? 4 : 2) << v;
        EXPECT_EQ(list.Items()[0].Kind(), RToken::RealKind);
    }
}

TEST(DefinitionNameStyle, OneWordInEveryThreadWhateverTheLocaleSelector)
{
    const int32_t selector = Vn::Kernel::LocaleSelector();
    Vn::Kernel::SetLocaleSelector(0);
    uint32_t other = 0;
    std::thread thread([&] { other = VnNamedObject::DefinitionNameStyle(); });
    thread.join();
    EXPECT_EQ(VnNamedObject::DefinitionNameStyle(), 0x60222u);
    EXPECT_EQ(other, 0x60222u);
    Vn::Kernel::SetLocaleSelector(selector);
}

TEST(DefinitionNameStyle, NamesInDefinitionsFollowTheCurrentLocale)
{
    VnModel model;
    Named owner(VnNamedObject::VariableKind, QStringLiteral("owner"), QString(), &model);
    Named function(VnNamedObject::FunctionKind, QStringLiteral("Sum"), QString(), &model);
    function.SetName(QStringLiteral("de_DE"), QStringLiteral("Summe"));
    struct NoTokens : VnDefinition
    {
        using VnDefinition::VnDefinition;
        void WriteTokens(VnTokenlist&) const override {}
        bool HasTokens() const override { return false; }
        bool HasUnparsedText() const override { return false; }
    } definition(&owner);
    EXPECT_EQ(VnNamedObject::NameInDefinition(&function, &definition), QStringLiteral("Sum"));
    VnLocaleCollection* locales = model.SymbolTable()->Locales();
    locales->SetCurrentLocale(locales->InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true));
    EXPECT_EQ(VnNamedObject::NameInDefinition(&function, &definition), QStringLiteral("Summe"));
}

}  // namespace formatting_tests
