#include "VnFormatTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VnFormatTest;
using ValueFormat = VF::ValueFormat;

namespace {

// Control characters in a text are text: they separate fields like any other separator or
// blank and are never taken for field codes.
class ControlCharacterTest : public ::testing::Test
{
protected:
    // The point in time a text reads as when entered on its own; NaN when it is not read.
    double Read(const QString& text) const
    {
        const VnValue value = VF::TryReadValue(nullptr, text, mSeconds.get(), &mLocale, false, true);
        return value ? double(VnValue::ToReal(value)) : std::nan("");
    }

    static QString Escaped(ushort code) { return QString(QChar(ushort(VF::LiteralCode))) + QChar(code); }

    VnLocaleInfo mLocale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    VnPtr<VnType> mSeconds = SecondsType();
};

TEST_F(ControlCharacterTest, ControlCharactersSeparateFields)
{
    struct Case
    {
        const char* pattern;  // "|" stands for the separator
        ushort separator;
        double expected;
    };
    const Case cases[] = {
        {"17|05|2024", ' ', Time(2024, 5, 17)},
        {"17|05|2024", '\t', Time(2024, 5, 17)},
        {"12|5", ' ', Time(5, 12, 1)},  // month and year in the locale's order
        {"12|5", '\t', Time(5, 12, 1)},
        {"12|5", 0x01, Time(5, 12, 1)},
        {"12|5", 0x1e, Time(5, 12, 1)},
        {"17.05.2024|10:30", ' ', Time(2024, 5, 17, 10, 30)},
        {"17.05.2024|10:30", '\t', Time(2024, 5, 17, 10, 30)},
        {"17.05.2024|10:30", '\n', Time(2024, 5, 17, 10, 30)},
        {"17|05|2024|10:30", 0x1f, Time(2024, 5, 17, 10, 30)},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.pattern).replace(QLatin1Char('|'), QChar(c.separator));
        EXPECT_DOUBLE_EQ(Read(text), c.expected) << c.pattern << " with code " << c.separator;
    }
}

TEST_F(ControlCharacterTest, EveryControlCodeBetweenDigitGroupsReadsLikeABlank)
{
    const double twoGroups = Read("12 5");
    ASSERT_FALSE(std::isnan(twoGroups));
    for (ushort code = 0; code < 32; ++code) {
        const QChar c(code);
        const QString date = QStringLiteral("17") + c + QStringLiteral("05") + c + QStringLiteral("2024");
        EXPECT_DOUBLE_EQ(Read(date), Time(2024, 5, 17)) << "code " << code;
        EXPECT_DOUBLE_EQ(Read(QStringLiteral("12") + c + QStringLiteral("5")), twoGroups) << "code " << code;

        VF collection(&mLocale, false, false);
        EXPECT_TRUE(collection.IsPointInTime(nullptr, date, mSeconds.get())) << "code " << code;
        const QVector<VnValue> values = collection.ReadValues(nullptr, {date, date + c}, mSeconds.get());
        ASSERT_EQ(values.size(), 2);
        for (const VnValue& value : values) {
            ASSERT_TRUE(value) << "code " << code;
            EXPECT_DOUBLE_EQ(VnValue::ToReal(value), Time(2024, 5, 17)) << "code " << code;
        }
    }
}

TEST_F(ControlCharacterTest, EscapedLiteralsMatchOnlyTheirCharacter)
{
    struct Case
    {
        QString format;
        QString text;
        double expected;  // NaN: "Value does not match format."
    };
    const double mismatch = std::nan("");
    const Case cases[] = {
        {Format("{day}") + Escaped('\t') + Format("{month}") + Escaped('\t') + Format("{year}"), "17\t05\t2024",
         Time(2024, 5, 17)},
        {Format("{day}") + Escaped('\t') + Format("{month}") + Escaped('\t') + Format("{year}"), "17 05 2024",
         mismatch},
        {Format("{year}") + Escaped(VF::LiteralCode) + Format("{month}"), QStringLiteral("2024") + QChar(0x19) + "05",
         Time(2024, 5, 1)},
        {Format("{year}") + Escaped(0), QStringLiteral("2024") + QChar(0), Time(2024, 1, 1)},
        {Format("{year}") + Escaped(0), "2024", mismatch},  // the end of the text is no character
        {Format("{year}") + Escaped('.'), "2024.", Time(2024, 1, 1)},
    };
    VF collection(&mLocale, false, false);
    const VnPtr<ValueFormat> format = collection.ValueFormatFor(nullptr, "1", mSeconds.get());
    for (const Case& c : cases) {
        const QString where = c.text.toUtf8().toPercentEncoding();
        if (std::isnan(c.expected)) {
            EXPECT_EQ(UserError([&] { format->RealFromText(nullptr, c.text, c.format); }),
                      QStringLiteral("Value does not match format."))
                << where.toStdString();
        } else {
            EXPECT_DOUBLE_EQ(format->RealFromText(nullptr, c.text, c.format), c.expected) << where.toStdString();
        }
    }
    // A format that ends in LiteralCode was not built by this machinery.
    EXPECT_THROW(format->RealFromText(nullptr, "2024", Format("{year}") + QChar(ushort(VF::LiteralCode))),
                 VnSystemException);
}

TEST_F(ControlCharacterTest, DescriptionsShowControlCharactersAsWritten)
{
    VF collection(&mLocale, false, false);
    const VnPtr<ValueFormat> format = collection.ValueFormatFor(nullptr, "17\t05\t2024", mSeconds.get());
    format->Determine(nullptr);
    const VF::FormatChoices choices(*format, nullptr);
    ASSERT_EQ(choices.Count(), 1);
    EXPECT_EQ(choices.Description(0), QStringLiteral("day\tmonth\tyear"));
    EXPECT_EQ(choices.Previews(0), QStringList({"2024-05-17"}));
}

TEST_F(ControlCharacterTest, ControlCharactersDoNotPassForOtherShapes)
{
    // A separator made of the characters that mark word and digit parts in a shape key.
    struct Case
    {
        QString first;
        QString second;
    };
    const Case cases[] = {
        {"a5", "\x01\x02"},
        {"\x01\x02", "a5"},
        {"a 5", "\x01 5"},
        {"5\x02" "5", "5\x02\x02"},
    };
    for (const Case& c : cases) {
        const QString where = (c.first + " / " + c.second).toUtf8().toPercentEncoding();
        VF collection(&mLocale, true, false);
        collection.ValueFormatFor(nullptr, c.first, VnMixedType::Instance());
        collection.ValueFormatFor(nullptr, c.second, VnMixedType::Instance());
        EXPECT_EQ(collection.Formats().size(), 2) << where.toStdString();
        for (const VnPtr<ValueFormat>& format : collection.Formats()) {
            for (const auto& sample : format->Samples())
                EXPECT_EQ(sample->Tokens().size(), format->PartCount()) << where.toStdString();
        }
    }
}

}  // namespace
