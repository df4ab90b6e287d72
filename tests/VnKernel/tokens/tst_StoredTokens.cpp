#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "objects/VnNameEntry.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnSerializingTokenlist.h"
#include "tokens/VnStoringTokenlist.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"
#include "values/VnReal.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>

#include <functional>
#include <vector>

namespace stored_tests {

using RToken = VnToken::RToken;

class Variable : public VnNamedObject
{
public:
    explicit Variable(const QString& name) { SetName(QStringLiteral("en_GB"), name); }
    int Kind() const override { return VariableKind; }
};

// Writes a definition-like run of tokens into any list.
void WriteSample(VnTokenlist& list, VnNamedObject* sales)
{
    list.Add(VnTokenRef::Null, sales);
    list.AppendAddName(VnTokenRef::One);
    list.AppendInteger(VnTokenRef::One, 42);
    list.AppendMultiplyName(VnTokenRef::One);
    list.Append(list.OpenParen(VnTokenRef::Null));
    list.AppendReal(VnTokenRef::Null, 0.25);
    list.Append(list.MakeToken(VnTokenRef::Null));
    list.AppendText(VnToken::LineFeed | VnToken::Tab, QStringLiteral("x\"y"));
    list.Append(list.CloseParen(VnTokenRef::Null));
    list.AppendUnknownName(VnTokenRef::One, QStringLiteral("Demand"));
    list.Append(VnTokenRef(VnToken::LineFeed, VnToken::EmptyRecord()));
}

QByteArray Store(VnNamedObject* owner, const std::function<void(VnTokenlist&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    VnStoringTokenlist list(owner, true, &buffer);
    write(list);
    list.Finish();
    EXPECT_EQ(list.Count(), 0);
    return bytes;
}

// Reads every record back into a plain list, as items.
void ReadInto(const QByteArray& bytes, VnTokenlist& list)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    uint32_t layout = 0;
    VnToken token;
    while (RToken::Read(buffer, list.Owner(), &layout, &token))
        list.AppendItem(VnTokenRef(layout, token));
}


TEST(StoredTokens, RoundTripKeepsTokensLayoutsAndText)
{
    Variable owner(QStringLiteral("owner"));
    Variable sales(QStringLiteral("Sales"));
    const QByteArray bytes = Store(&owner, [&](VnTokenlist& list) { WriteSample(list, &sales); });

    VnTokenlist original(&owner);
    WriteSample(original, &sales);
    VnTokenlist read(&owner);
    ReadInto(bytes, read);
    read.Finish();
    original.Finish();
    ASSERT_EQ(read.Count(), original.Count());
    for (int i = 0; i < read.Count(); ++i) {
        EXPECT_EQ(read.Items()[i].Layout(), original.Items()[i].Layout()) << i;
        if (i == 0)
            continue;  // the user's object comes back as its names
        EXPECT_TRUE(VnTokenRef::Equals(read.Items()[i], original.Items()[i])) << i;
    }
    EXPECT_EQ(read.Items()[0].Kind(), RToken::NameTextKind);
    EXPECT_EQ(read.Items()[0].Record().NewNames(nullptr).constFirst().Text(), QStringLiteral("Sales"));
    // Built-in objects come back as themselves.
    EXPECT_EQ(read.Items()[1].Record().Object(), original.Items()[1].Record().Object());
    EXPECT_EQ(read.Text(), original.Text());
    EXPECT_EQ(read.Text(), QStringLiteral("Sales + 42 *(0.25,\n\"x\"\"y\") Demand\n"));
}

TEST(StoredTokens, EveryTokenIsWrittenAsItComesAndPackedValuesInFull)
{
    Variable owner(QStringLiteral("owner"));
    std::vector<VnReal> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(VnReal(i * 0.5));
    const QByteArray bytes = Store(&owner, [&](VnTokenlist& list) {
        list.SetElementDisplay(VnLogical::True);  // ignored: a storing list shows everything
        list.AppendPackedValues(VnTokenRef::Null, values.data(), 1000);
        // An end token given to Append has been written already when Finish comes.
        list.Append(VnTokenRef(VnToken::Space, VnToken::EmptyRecord()));
    });
    VnTokenlist read(&owner);
    read.SetElementDisplay(VnLogical::False);
    ReadInto(bytes, read);
    ASSERT_EQ(read.Count(), 1);
    ASSERT_NE(read.Pending(), nullptr);
    EXPECT_EQ(read.Pending()->Layout(), VnToken::Space);
    const RToken& packed = read.Items()[0].Record();
    EXPECT_EQ(packed.ArrayInfo().second, 1000);
    std::vector<double> decoded(1000);
    packed.RealValues(1000, decoded.data());
    EXPECT_EQ(decoded[999], 499.5);
}

TEST(StoredTokens, DamagedDataIsRefused)
{
    Variable owner(QStringLiteral("owner"));
    const QByteArray good = Store(&owner, [](VnTokenlist& list) {
        list.AppendText(VnTokenRef::One, QStringLiteral("some text"));
        list.AppendInteger(VnTokenRef::One, 7);
    });
    QByteArray hugeLength = good;
    hugeLength[9] = char(0x7F);  // the text's length
    QByteArray wrongKind = good;
    wrongKind[0] = char(0x45);  // a record of kind 5 under a text's kind word
    QByteArray unknownBuiltIn;
    {
        QBuffer buffer(&unknownBuiltIn);
        buffer.open(QIODevice::WriteOnly);
        RToken(VnReservedWords::Keyword(0), false).Store(buffer, 0);
    }
    unknownBuiltIn[unknownBuiltIn.size() - 1] = char(0x7F);  // keyword 127
    const QByteArray cases[] = {good.left(good.size() - 1), good.left(3), hugeLength, wrongKind, unknownBuiltIn,
                                QByteArray("\x4C\0\0\0\0\0\0\0\x0C\0\0\0\0", 13)};
    for (const QByteArray& bytes : cases) {
        VnTokenlist read(&owner);
        EXPECT_THROW(ReadInto(bytes, read), VnUserException) << bytes.toHex().constData();
    }
    VnTokenlist read(&owner);
    ReadInto(good, read);
    EXPECT_EQ(read.Text(), QStringLiteral(" \"some text\" 7"));
}

TEST(SerializingTokenlist, KeepsTokensAsTheyCome)
{
    Variable owner(QStringLiteral("owner"));
    Variable a(QStringLiteral("a"));
    Variable b(QStringLiteral("b"));
    VnSerializingTokenlist list(&owner, true);
    list.Add(VnTokenRef::Null, &a);
    list.Add(VnTokenRef::Null, &b);
    list.Append(list.MakeItem(VnTokenlist::OpenBraceToken, VnTokenRef::Null));
    list.AppendInteger(VnToken::LineFeed, 1);
    EXPECT_EQ(list.Depth(), 0);
    EXPECT_EQ(list.Items()[3].Layout(), VnToken::LineFeed);  // no indentation
    list.Finish();
    EXPECT_EQ(list.Count(), 4);  // no end item made
    EXPECT_EQ(list.RawText(), QStringLiteral("ab{1"));

    list.Append(VnTokenRef(VnToken::Space, VnToken::EmptyRecord()));
    list.Finish();
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Items()[4].Kind(), RToken::EndKind);
    EXPECT_TRUE(list.EquationForm());
}

}  // namespace stored_tests
