#include "VnFormatTestSupport.h"

#include "formats/VnModelOwner.h"
#include "model/VnModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VnFormatTest;
using ValueFormat = VF::ValueFormat;

namespace {

// The owner of the model in place of the document: records what it was offered and answers
// with the index that choose gives.
class FakeOwner : public QObject, public VnModelOwner
{
public:
    int ChooseFormat(VnFormatChoices& choices) override
    {
        ++mCalls;
        mSamples = choices.Samples();
        mDescriptions.clear();
        mPreviews.clear();
        for (int i = 0; i < choices.Count(); ++i) {
            mDescriptions.append(choices.Description(i));
            mPreviews.append(choices.Previews(i));
        }
        return mChoose ? mChoose(mDescriptions) : -1;
    }

    std::function<int(const QStringList& descriptions)> mChoose;
    int mCalls = 0;
    QStringList mSamples;
    QStringList mDescriptions;
    QList<QStringList> mPreviews;
};

// Picks the format with the given description.
std::function<int(const QStringList&)> Pick(const char* description)
{
    return [description](const QStringList& descriptions) { return int(descriptions.indexOf(description)); };
}

double RealOf(const VnValue& value)
{
    return VnValue::ToReal(VnValue::Unwrapped(value));
}

class FormatChoicesTest : public ::testing::Test
{
protected:
    VnLocaleInfo mLocale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    FakeOwner mOwner;
    VnModel mModel{&mOwner};
    VnPtr<VnType> mSeconds = SecondsType();
};

TEST_F(FormatChoicesTest, AmbiguousDayAndMonthAreOfferedBothWays)
{
    VF collection(&mLocale, true, false);
    mOwner.mChoose = Pick("day.month.year");
    const VnValue value = collection.ReadValue(&mModel, "03.04.2024", mSeconds.get());
    EXPECT_EQ(mOwner.mCalls, 1);
    EXPECT_EQ(mOwner.mSamples, QStringList({"03.04.2024"}));
    EXPECT_EQ(mOwner.mDescriptions, QStringList({"month.day.year", "day.month.year"}));
    EXPECT_EQ(mOwner.mPreviews, QList<QStringList>({{"2024-03-04"}, {"2024-04-03"}}));
    EXPECT_DOUBLE_EQ(RealOf(value), Time(2024, 4, 3));
}

TEST_F(FormatChoicesTest, SingleEntryTakesTheLocalesOrderWithoutAsking)
{
    VF collection(&mLocale, true, true);
    EXPECT_DOUBLE_EQ(RealOf(collection.ReadValue(&mModel, "03.04.2024", mSeconds.get())), Time(2024, 4, 3));

    const VnLocaleInfo american{QLocale(QLocale::English, QLocale::UnitedStates)};
    VF us(&american, true, true);
    EXPECT_DOUBLE_EQ(RealOf(us.ReadValue(&mModel, "03.04.2024", mSeconds.get())), Time(2024, 3, 4));
    EXPECT_EQ(mOwner.mCalls, 0);
}

TEST_F(FormatChoicesTest, MixedNumbersAreOfferedAfterTheDates)
{
    VF collection(&mLocale, true, false);
    mOwner.mChoose = Pick("number,decimals");
    const VnValue value = collection.ReadValue(&mModel, "12,5", VnMixedType::Instance());
    EXPECT_EQ(mOwner.mDescriptions, QStringList({"year,month", "month,year", "number,decimals"}));
    EXPECT_EQ(mOwner.mPreviews.last(), QStringList({"12.5"}));
    EXPECT_DOUBLE_EQ(RealOf(value), 12.5);
}

TEST_F(FormatChoicesTest, LeadingMinusMakesTheNumberNegative)
{
    VF collection(&mLocale, true, false);
    mOwner.mChoose = Pick("-number,decimals");
    const VnValue value = collection.ReadValue(&mModel, "-12,5", VnMixedType::Instance());
    EXPECT_EQ(mOwner.mDescriptions, QStringList({"-year,month", "-number,decimals"}));
    EXPECT_DOUBLE_EQ(RealOf(value), -12.5);
}

TEST_F(FormatChoicesTest, SamplesNarrowTheChoiceToOneFormat)
{
    VF collection(&mLocale, true, false);
    const QVector<VnValue> values =
        collection.ReadValues(&mModel, {"03.04.2024", "17.05.2024", "hello", "May 5"}, mSeconds.get());
    EXPECT_EQ(mOwner.mCalls, 0);
    ASSERT_EQ(values.size(), 4);
    EXPECT_DOUBLE_EQ(RealOf(values.at(0)), Time(2024, 4, 3));
    EXPECT_DOUBLE_EQ(RealOf(values.at(1)), Time(2024, 5, 17));
    EXPECT_FALSE(values.at(2)) << "no format for a word";
    EXPECT_FALSE(values.at(3)) << "a day without a year";
    EXPECT_EQ(collection.Formats().size(), 3);
}

TEST_F(FormatChoicesTest, CancelledChoiceAsksAgainForTheNextText)
{
    VF collection(&mLocale, true, false);
    const VnPtr<ValueFormat> format = collection.ValueFormatFor(&mModel, "03.04.2024", mSeconds.get());
    EXPECT_EQ(UserError([&] { format->ReadValue(&mModel, "03.04.2024"); }), QStringLiteral("Cancelled by user."));
    EXPECT_FALSE(format->IsDetermined());
    const QVector<VnValue> values = collection.ReadValues(&mModel, {"03.04.2024", "05.06.2024"}, mSeconds.get());
    EXPECT_FALSE(values.at(0));
    EXPECT_FALSE(values.at(1));
    EXPECT_EQ(mOwner.mCalls, 3);
    EXPECT_EQ(mOwner.mSamples, QStringList({"03.04.2024", "05.06.2024"}));

    mOwner.mChoose = Pick("month.day.year");
    EXPECT_DOUBLE_EQ(RealOf(format->ReadValue(&mModel, "05.06.2024")), Time(2024, 5, 6));
    EXPECT_TRUE(format->IsDetermined());
    EXPECT_DOUBLE_EQ(RealOf(format->ReadValue(&mModel, "03.04.2024")), Time(2024, 3, 4));
    EXPECT_EQ(mOwner.mCalls, 4);
}

TEST_F(FormatChoicesTest, WithoutAskingSeveralFormatsLeaveTheTextUnread)
{
    VF collection(&mLocale, false, false);
    const VnPtr<ValueFormat> format = collection.ValueFormatFor(&mModel, "2020", VnMixedType::Instance());
    collection.SetMayAsk(true);
    ValueFormat::PointInTimeScanner(*format).Run();  // a year and a number
    collection.SetMayAsk(false);
    const VF::FormatChoices choices(*format, &mModel);
    EXPECT_EQ(choices.Count(), 2);
    EXPECT_EQ(choices.Description(0), QStringLiteral("year"));
    EXPECT_EQ(choices.Description(1), QStringLiteral("number"));

    const VnPtr<ValueFormat> ambiguous = collection.ValueFormatFor(&mModel, "2021", VnMixedType::Instance());
    collection.SetMayAsk(true);
    EXPECT_EQ(UserError([&] { ambiguous->ReadValue(nullptr, "2021"); }), QStringLiteral("Value is not a date."))
        << "a model without an owner cannot ask";
    EXPECT_TRUE(ambiguous->Format().isEmpty());
    EXPECT_EQ(mOwner.mCalls, 0);
}

TEST_F(FormatChoicesTest, YearlyTypesTakeWholeNumbersAsYears)
{
    // Points in months from January 2000 with a step of twelve months: a type of years.
    const VnConstPtr<VnUnit> months(
        new VnUnit({{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Month())}}, 1.0, 24000.0, VnUnit::Point));
    const VnConstPtr<VnUnit> year(new VnUnit({{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Month())}}, 12.0));
    const VnConstPtr<VnUnit> quarter(new VnUnit({{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Month())}}, 3.0));
    struct Case
    {
        const char* name;
        const VnUnit* step;
        QStringList descriptions;
    };
    const Case cases[] = {
        {"yearly", year.get(), {"number"}},
        {"quarterly", quarter.get(), {"year", "number"}},
    };
    for (const Case& c : cases) {
        const VnPtr<VnType> type = VnRealType::Create(months.get(), 0.0, c.step, VnInteger(40), 0);
        VF collection(&mLocale, true, false);
        VnPtr<ValueFormat> format = collection.ValueFormatFor(&mModel, "2020", type.get());
        collection.ValueFormatFor(&mModel, "2021", type.get());
        ValueFormat::PointInTimeScanner(*format).Run();
        const VF::FormatChoices choices(*format, &mModel);
        QStringList descriptions;
        for (int i = 0; i < choices.Count(); ++i)
            descriptions.append(choices.Description(i));
        EXPECT_EQ(descriptions, c.descriptions) << c.name;
        EXPECT_EQ(choices.Samples(), QStringList({"2020", "2021"})) << c.name;
    }
}

TEST_F(FormatChoicesTest, MonthTypesPreviewYearAndMonth)
{
    const VnPtr<VnType> months = MonthsType();
    VF collection(&mLocale, true, false);
    const QVector<VnValue> values = collection.ReadValues(&mModel, {"05/2024", "11/1999"}, months.get());
    EXPECT_EQ(mOwner.mCalls, 0) << "one format fits both";
    EXPECT_DOUBLE_EQ(RealOf(values.at(0)), 24 * 12 + 4);
    EXPECT_DOUBLE_EQ(RealOf(values.at(1)), -2);
    const VnPtr<ValueFormat> format = collection.Formats().first();
    // Samples in text order.
    EXPECT_EQ(VF::FormatChoices(*format, &mModel).Previews(0), QStringList({"2024-05", "1999-11"}));
}

TEST_F(FormatChoicesTest, FormatsThatFailEverySampleAreStillOffered)
{
    VF collection(&mLocale, false, false);
    const VnPtr<ValueFormat> format = collection.ValueFormatFor(&mModel, "13.13.2024", mSeconds.get());
    ValueFormat::PointInTimeScanner(*format).Run();
    const VF::FormatChoices choices(*format, &mModel);
    ASSERT_EQ(choices.Count(), 1);
    EXPECT_EQ(choices.Description(0), QStringLiteral("day.month.year"));
    EXPECT_EQ(choices.Previews(0), QStringList({"?"}));
    EXPECT_EQ(UserError([&] { collection.ReadValue(&mModel, "13.13.2024", mSeconds.get()); }),
              QStringLiteral("Value is not point in time."));
}

TEST_F(FormatChoicesTest, DescriptionsNameEveryField)
{
    VF collection(&mLocale, false, false);
    const VnPtr<ValueFormat> format =
        collection.ValueFormatFor(&mModel, "2024-05-17T10:30:15.5+02:00", mSeconds.get());
    format->Determine(&mModel);
    const VF::FormatChoices choices(*format, &mModel);
    EXPECT_EQ(choices.Description(0), QStringLiteral("year-month-dayThour:minute:second.decimals+hour:minute"));
    EXPECT_EQ(choices.Previews(0), QStringList({"2024-05-17 10:30:15.500"}));
    EXPECT_DOUBLE_EQ(RealOf(format->ReadValue(&mModel, "2024-05-17T10:30:15.5+02:00")),
                     Time(2024, 5, 17, 10, 30, 15.5));
}

TEST_F(FormatChoicesTest, PointInTimeTests)
{
    struct Case
    {
        const char* text;
        bool pointInTime;
    };
    const Case cases[] = {
        {"17.05.2024", true}, {"May 2024", true},   {"2024-05-17T10:30", true}, {"202405", true},
        {"12,5", true},       {"2024", false},      {"17 May", false},          {"10:30", false},
    };
    for (const Case& c : cases) {
        VF collection(&mLocale, true, false);
        bool answer = false;
        try {
            answer = collection.IsPointInTime(&mModel, c.text, mSeconds.get());
        } catch (const VnUserException&) {
        }
        EXPECT_EQ(answer, c.pointInTime) << c.text;
        EXPECT_TRUE(collection.MayAsk()) << "asking is restored";
        const VnPtr<ValueFormat> format = collection.Formats().first();
        EXPECT_TRUE(format->Candidates().isEmpty()) << c.text;
        EXPECT_FALSE(format->IsDetermined()) << c.text;
    }
    EXPECT_EQ(mOwner.mCalls, 0);
}

TEST_F(FormatChoicesTest, TryReadValueGivesNullForUnreadableTexts)
{
    EXPECT_FALSE(VF::TryReadValue(&mModel, "hello", mSeconds.get(), &mLocale, false, true));
    EXPECT_FALSE(VF::TryReadValue(&mModel, "12", VnRealType::Instance(), &mLocale, false, true));
    EXPECT_DOUBLE_EQ(RealOf(VF::TryReadValue(&mModel, "03.04.2024", mSeconds.get(), &mLocale, true, true)),
                     Time(2024, 4, 3));
}

}  // namespace
