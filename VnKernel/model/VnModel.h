#pragma once

#include "base/VnPtr.h"
#include "types/VnType.h"
#include "values/VnValue.h"

#include <QObject>

#include <atomic>
#include <cstdint>

// The model: its exchange-rate variable, its period axis and the record of failed currency
// conversions. The rates and the period axis are set while no evaluation runs; conversions
// read them from the evaluator thread and from the GUI thread without a lock.
class VnModel : public QObject
{
    Q_OBJECT

public:
    explicit VnModel(QObject* parent = nullptr);
    ~VnModel() override;

    // The exchange-rate variable: whether it can be used, and its current value, which holds
    // the rate of each currency (a list of currency codes), or of each currency and period.
    // A rate is the number of units of the currency for one unit of the common reference.
    bool HasExchangeRates() const;
    VnValue ExchangeRates() const;
    void SetExchangeRates(const VnValue& rates);

    // The period axis: its type (the type of the period dimension of rates per period), the
    // number of periods and the current period index.
    bool HasPeriodAxis() const;
    const VnType* PeriodType() const;
    int32_t PeriodCount() const;
    int32_t CurrentPeriod() const;
    void SetPeriodAxis(const VnType* type, int32_t count);
    void SetCurrentPeriod(int32_t index);

    // While the model loads or closes it sends no notifications.
    bool IsLoading() const;
    void SetLoading(bool loading);
    bool IsClosing() const;
    void SetClosing(bool closing);

    // Records a failed currency conversion: the first failure sets the flag and, unless
    // notifications are suppressed, posts CurrencyConversionFailure to the model's thread;
    // later failures change nothing until the flag is cleared. Safe on any thread.
    void RecordCurrencyConversionFailure();
    bool CurrencyConversionFailed() const;
    void ClearCurrencyConversionFailed();

signals:
    // Delivered on the model's thread (the GUI thread), never from the evaluator directly.
    void CurrencyConversionFailure();

private:
    VnValue mExchangeRates;
    VnPtr<const VnType> mPeriodType;
    int32_t mPeriodCount = 0;
    std::atomic<int32_t> mCurrentPeriod{0};
    std::atomic<bool> mLoading{false};
    std::atomic<bool> mClosing{false};
    std::atomic<bool> mCurrencyConversionFailed{false};
};
