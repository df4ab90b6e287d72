#include "VnFormatTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VnFormatTest;
using ValueFormat = VF::ValueFormat;

namespace {

using Candidate = std::vector<std::vector<int>>;

struct GuessCase
{
    std::vector<const char*> texts;
    bool mayAsk;
    bool singleEntry;
    std::vector<Candidate> candidates;  // the field kinds of the digit groups, per candidate
};

std::ostream& operator<<(std::ostream& out, const GuessCase& c)
{
    for (const char* text : c.texts)
        out << '\'' << text << "' ";
    return out << (c.mayAsk ? "may ask" : "may not ask") << (c.singleEntry ? ", single entry" : "");
}

QVector<QVector<uint32_t>> Masks(const std::vector<Candidate>& candidates)
{
    QVector<QVector<uint32_t>> masks;
    for (const Candidate& candidate : candidates) {
        QVector<uint32_t> groups;
        for (const auto& kinds : candidate)
            groups.append(Kinds(kinds));
        masks.append(groups);
    }
    return masks;
}

class FormatGuessing : public ::testing::TestWithParam<GuessCase>
{
protected:
    VnLocaleInfo mLocale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

TEST_P(FormatGuessing, CandidatesOfSampleTexts)
{
    const GuessCase& c = GetParam();
    VF collection(&mLocale, c.mayAsk, c.singleEntry);
    VnPtr<ValueFormat> format;
    for (const char* text : c.texts)
        format = collection.ValueFormatFor(nullptr, text, VnMixedType::Instance());
    ValueFormat::PointInTimeScanner scanner(*format);
    scanner.Run();
    EXPECT_EQ(format->Candidates(), Masks(c.candidates));
}

// clang-format off
const GuessCase GuessCases[] = {
    // ISO 8601
    {{"2024-05-17T10:30:15.5+02:00"}, false, false,
     {{{VF::Year4}, {VF::Month2}, {VF::Day2}, {VF::Hour2}, {VF::Minute2}, {VF::Second2}, {VF::TimeDecimals},
       {VF::ZoneHour2}, {VF::ZoneMinute2}}}},
    {{"2024-05-17T1030Z"}, false, false, {{{VF::Year4}, {VF::Month2}, {VF::Day2}, {VF::HourMinute}}}},
    {{"20240517T103015+0200"}, false, false, {{{VF::YearMonthDay}, {VF::HourMinuteSecond}, {VF::ZoneHourMinute}}}},
    {{"2024-138T10"}, false, false, {{{VF::Year4}, {VF::DayOfYear3}, {VF::Hour2}}}},
    {{"2024-W05-3"}, true, false, {{{VF::Year4}, {VF::Week2}, {VF::Weekday1}}}},
    {{"2024-W053"}, true, false, {{{VF::Year4}, {VF::WeekWeekday}}}},
    // Without asking, a text without "T" is no ISO form: the week date is read as numbers.
    {{"2024-W05-3"}, false, false, {{{VF::Year}, {VF::Month}, {VF::Day}}}},
    // Numeric dates
    {{"2024-05-17"}, false, false, {{{VF::Year}, {VF::Month}, {VF::Day}}}},
    {{"2024-05-17 1030"}, false, false, {{{VF::Year}, {VF::Month}, {VF::Day}, {VF::HourMinute}}}},
    {{"17.05.2024", "05.12.2024"}, false, false, {{{VF::Day}, {VF::Month}, {VF::Year}}}},
    {{"05.17.2024", "12.05.2024"}, false, false, {{{VF::Month}, {VF::Day}, {VF::Year}}}},
    {{"03.04.2024"}, true, false, {{{VF::Month, VF::Day}, {VF::Month, VF::Day}, {VF::Year}}}},
    {{"03.04.2024"}, true, true, {{{VF::Day}, {VF::Month}, {VF::Year}}}},
    {{"03.04.2024"}, false, false, {{{VF::Day}, {VF::Month}, {VF::Year}}}},
    {{"17.05.2024 10:30:15"}, false, false,
     {{{VF::Day}, {VF::Month}, {VF::Year}, {VF::Hour}, {VF::Minute}, {VF::Second}}}},
    {{"2024 10:30"}, false, false, {{{VF::Year}, {VF::Hour}, {VF::Minute}}}},
    {{"05/2024"}, false, false, {{{VF::Month}, {VF::Year}}}},
    {{"202405"}, false, false, {{{VF::YearMonth}}}},
    // Month names
    {{"17 May 2024 10:30"}, false, false, {{{VF::Day}, {VF::Year}, {VF::Hour}, {VF::Minute}}}},
    {{"May 2024"}, false, false, {{{VF::Year}}}},
    {{"May 5"}, false, false, {}},
    {{"Fri, 17 May 2024"}, false, false, {{{VF::Day}, {VF::Year}}}},
    // Numbers are looked for only when the collection may ask.
    {{"12,5"}, true, false, {{{VF::Year, VF::Month}, {VF::Year, VF::Month}}, {{VF::Integer}, {VF::Decimals}}}},
    {{"12,5"}, false, false, {{{VF::Month}, {VF::Year}}}},
    {{"-12,5"}, true, false, {{{VF::Year}, {VF::Month}}, {{VF::Integer}, {VF::Decimals}}}},
    {{"2020", "2021"}, true, false, {{{VF::Year}}, {{VF::Integer}}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Samples, FormatGuessing, ::testing::ValuesIn(GuessCases));

TEST(FormatGuessingMarks, WordAndSignPartsKeepTheirKinds)
{
    const VnLocaleInfo locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    VF collection(&locale, true, false);
    const VnPtr<ValueFormat> named = collection.ValueFormatFor(nullptr, "Fri, 17 May 2024", VnMixedType::Instance());
    ValueFormat::PointInTimeScanner(*named).Run();
    EXPECT_EQ(named->Parts().at(0)->Mask(), Kinds({VF::WeekdayName}));
    EXPECT_EQ(named->Parts().at(3)->Mask(), Kinds({VF::MonthName}));

    const VnPtr<ValueFormat> negative = collection.ValueFormatFor(nullptr, "-12,5", VnMixedType::Instance());
    ValueFormat::PointInTimeScanner(*negative).Run();
    EXPECT_EQ(negative->Parts().at(0)->Mask(), Kinds({VF::Sign}));
}

TEST(FormatGuessingErrors, TextsThatCannotBeDates)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"Monday Tuesday 5 May 2024", "Multiple week days specified."},
        {"Jan Feb 2024", "Multiple months specified."},
        {"4 @ 2", "Parse as expression."},
        {"hello", "Year must be specified."},
        {"-", "Year must be specified."},
    };
    const VnLocaleInfo locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    for (const Case& c : cases) {
        VF collection(&locale, true, false);
        const VnPtr<ValueFormat> format = collection.ValueFormatFor(nullptr, c.text, VnMixedType::Instance());
        EXPECT_EQ(UserError([&] { ValueFormat::PointInTimeScanner(*format).Run(); }), QString(c.error)) << c.text;
    }
}

}  // namespace
