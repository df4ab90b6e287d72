#include "../values/VnValueTestTypes.h"

#include "model/VnModel.h"
#include "types/VnType.h"
#include "units/VnCurrency.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTestType.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// A list of named elements (currency codes, periods), or a type of another kind.
class NamedListType : public VnTestType
{
public:
    explicit NamedListType(QStringList names, int kind = ListKind) : mNames(std::move(names)), mKind(kind) {}
    int Kind() const override { return mKind; }
    VnPtr<VnType> UnboundedType() const override { return VnPtr<VnType>(const_cast<NamedListType*>(this)); }
    VnPtr<VnType> BaseType() const override { return VnPtr<VnType>(const_cast<NamedListType*>(this)); }
    VnPtr<VnType> CreateLevelType(int) const override { return nullptr; }
    bool HasNamedElements() const override { return mKind == ListKind; }
    bool Countable() const override { return true; }
    int FindElement(const QString& name) const override { return mNames.indexOf(name); }
    int32_t ElementCount() const override { return mNames.size(); }
    VnValue operator[](int ordinal) const override
    {
        return VnValue(new VnScalarValue<VnEnumeration>(this, VnEnumeration{ordinal}));
    }
    int32_t OrdinalOf(const VnValue& value) const override
    {
        const int32_t code = value ? value->ToEnumeration().code : -1;
        return code >= 0 && code < mNames.size() ? code : -1;
    }

private:
    QStringList mNames;
    int mKind;
};

class TestRealType : public VnTestType
{
public:
    int Kind() const override { return RealKind; }
    VnPtr<VnType> UnboundedType() const override { return VnPtr<VnType>(const_cast<TestRealType*>(this)); }
    VnPtr<VnType> BaseType() const override { return VnPtr<VnType>(const_cast<TestRealType*>(this)); }
    VnPtr<VnType> CreateLevelType(int) const override { return nullptr; }
};

// Rates in rows of one currency: one value per period (a single column for one dimension).
VnValue Rates(const VnPtr<VnType>& currencies, const VnPtr<VnType>& periods,
              const std::vector<std::vector<double>>& rows)
{
    VnDimensions dimensions;
    dimensions.Append(VnDimension(currencies.get(), nullptr, false));
    if (periods)
        dimensions.Append(VnDimension(periods.get(), nullptr, false));
    static const VnPtr<VnType> real(new TestRealType);
    auto* rates = new VnArrayValue<VnReal>(real.get(), dimensions);
    VnReal* data = rates->Data();
    for (const std::vector<double>& row : rows)
        for (double rate : row)
            *data++ = rate;
    return VnValue(rates);
}

class CurrencyConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&model, &VnModel::CurrencyConversionFailure, &model, [this] {
            ++notifications;
            notifiedOnModelThread = QThread::currentThread() == model.thread();
        });
    }

    VnReal Convert(double amount, const char* from, const char* to, int32_t power = 1)
    {
        return VnCurrency::Convert(amount, &model, from, to, power);
    }

    // EUR 1, USD 1.1, JPY without a rate; no GBP.
    VnPtr<VnType> currencies{new NamedListType({"EUR", "USD", "JPY"})};
    VnPtr<VnType> periods{new NamedListType({"2024", "2025", "2026"})};
    VnModel model;
    int notifications = 0;
    bool notifiedOnModelThread = false;
};

TEST_F(CurrencyConversionTest, OneRatePerCurrency)
{
    model.SetExchangeRates(Rates(currencies, nullptr, {{1.0}, {1.1}, {VnReal::Empty()}}));
    struct Case
    {
        const char* name;
        double amount;
        const char* from;
        const char* to;
        int32_t power;
        double expected;  // NaNs: compared by class
        bool fails;
    };
    const Case cases[] = {
        {"same currency", 10, "EUR", "EUR", 1, 10, false},
        {"into dollars", 10, "EUR", "USD", 1, 10 * 1.1, false},
        {"into euros", 11, "USD", "EUR", 1, 11 / 1.1, false},
        {"an amount per euro", 10, "EUR", "USD", -1, 10 * std::pow(1.1, -1), false},
        {"square amount", 10, "EUR", "USD", 2, 10 * 1.1 * 1.1, false},
        {"empty amount", VnReal::Empty(), "EUR", "USD", 1, VnReal::Empty(), false},
        {"error amount", VnReal::Error(), "EUR", "USD", 1, VnReal::Error(), false},
        {"infinite amount", -Inf, "EUR", "USD", 1, -Inf, false},
        {"target without rate", 10, "EUR", "JPY", 1, VnReal::Empty(), false},
        {"target missing", 10, "EUR", "GBP", 1, VnReal::Error(), true},
        {"source missing", 10, "GBP", "EUR", 1, VnReal::Error(), true},
        // An empty source rate would give an infinite factor: the currency counts as missing.
        {"source without rate", 10, "JPY", "USD", 1, VnReal::Error(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.ClearCurrencyConversionFailed();
        const VnReal result = Convert(c.amount, c.from, c.to, c.power);
        if (std::isnan(c.expected)) {
            EXPECT_EQ(result.IsEmpty(), VnReal::IsEmpty(c.expected));
            EXPECT_EQ(result.IsError(), VnReal::IsError(c.expected));
        } else {
            EXPECT_DOUBLE_EQ(result, c.expected);
        }
        EXPECT_EQ(model.CurrencyConversionFailed(), c.fails);
    }
}

TEST_F(CurrencyConversionTest, EqualCodesNeedNoRates)
{
    EXPECT_EQ(VnCurrency::Convert(10.0, &model, "EUR", "EUR", 1), 10.0);
    EXPECT_EQ(VnCurrency::Convert(10.0, nullptr, "EUR", "EUR", -1), 10.0);
    EXPECT_FALSE(model.CurrencyConversionFailed());

    EXPECT_TRUE(Convert(10.0, "EUR", "USD").IsError());
    EXPECT_TRUE(model.CurrencyConversionFailed());
    EXPECT_TRUE(VnCurrency::Convert(10.0, nullptr, "EUR", "USD", 1).IsError());
}

TEST_F(CurrencyConversionTest, RatesPerPeriodUseTheCurrentPeriod)
{
    model.SetExchangeRates(Rates(currencies, periods, {{1, 1, 1}, {1.1, 1.2, 1.3}, {150, 160, 170}}));
    model.SetPeriodAxis(periods.get(), 3);
    struct Case
    {
        int32_t period;
        double expected;
    };
    const Case cases[] = {{0, 11}, {1, 12}, {2, 13}, {3, 13}, {1000, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        model.SetCurrentPeriod(c.period);
        EXPECT_DOUBLE_EQ(Convert(10, "EUR", "USD"), c.expected);
        EXPECT_FALSE(model.CurrencyConversionFailed());
    }
    model.SetCurrentPeriod(1);
    EXPECT_DOUBLE_EQ(Convert(320, "JPY", "USD"), 320 * 1.2 / 160);

    model.SetCurrentPeriod(-1);
    EXPECT_TRUE(Convert(10, "EUR", "USD").IsError());
    EXPECT_TRUE(model.CurrencyConversionFailed());
}

TEST_F(CurrencyConversionTest, UnusableRateTablesFail)
{
    const VnPtr<VnType> otherPeriods(new NamedListType({"2024", "2025", "2026"}));
    const VnPtr<VnType> realAxis(new NamedListType({"EUR", "USD"}, VnType::RealKind));
    struct Case
    {
        const char* name;
        VnValue rates;
        const VnType* periodType;
    };
    const Case cases[] = {
        {"no rates", VnValue(), periods.get()},
        {"per period without a period axis", Rates(currencies, periods, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}), nullptr},
        {"second dimension of another type", Rates(currencies, otherPeriods, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}),
         periods.get()},
        {"currencies not a list", Rates(realAxis, nullptr, {{1}, {2}}), nullptr},
        {"a scalar", VnValue(new VnScalarValue<VnReal>(periods.get(), 1.0)), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.ClearCurrencyConversionFailed();
        model.SetExchangeRates(c.rates);
        model.SetPeriodAxis(c.periodType, 3);
        EXPECT_TRUE(Convert(10, "EUR", "USD").IsError());
        EXPECT_TRUE(model.CurrencyConversionFailed());
    }
}

TEST_F(CurrencyConversionTest, FailureIsRecordedOnceAndPostedToTheModelThread)
{
    // The evaluator thread converts; the owner hears of it on the model's thread.
    std::thread evaluator([this] {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Convert(10, "EUR", "GBP").IsError());
    });
    evaluator.join();
    EXPECT_TRUE(model.CurrencyConversionFailed());
    EXPECT_EQ(notifications, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(notifiedOnModelThread);

    Convert(10, "EUR", "GBP");
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications, 1);

    model.ClearCurrencyConversionFailed();
    Convert(10, "EUR", "GBP");
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications, 2);
}

TEST_F(CurrencyConversionTest, LoadingOrClosingModelRecordsButDoesNotNotify)
{
    for (bool loading : {true, false}) {
        model.ClearCurrencyConversionFailed();
        model.SetLoading(loading);
        model.SetClosing(!loading);
        Convert(10, "EUR", "GBP");
        QCoreApplication::processEvents();
        EXPECT_TRUE(model.CurrencyConversionFailed());
        EXPECT_EQ(notifications, 0);
    }
}

}  // namespace
