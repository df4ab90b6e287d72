#include "model/VnModel.h"

#include "objects/VnSymbolTable.h"
#include "undo/VnUndoManager.h"

#include <QMetaObject>

VnModel::VnModel(QObject* parent) : QObject(parent) {}

VnModel::~VnModel()
{
    BeginTeardown();
    // The model's objects go with it, before the symbol table.
    if (mSymbolTable)
        mSymbolTable->DestroyAllObjects();
    mSymbolTable.reset();
}

bool VnModel::HasExchangeRates() const
{
    return !mExchangeRates.isNull();
}

VnValue VnModel::ExchangeRates() const
{
    return mExchangeRates;
}

void VnModel::SetExchangeRates(const VnValue& rates)
{
    mExchangeRates = rates;
}

bool VnModel::HasPeriodAxis() const
{
    return !mPeriodType.isNull();
}

const VnType* VnModel::PeriodType() const
{
    return mPeriodType.get();
}

int32_t VnModel::PeriodCount() const
{
    return mPeriodCount;
}

int32_t VnModel::CurrentPeriod() const
{
    return mCurrentPeriod.load(std::memory_order_relaxed);
}

void VnModel::SetPeriodAxis(const VnType* type, int32_t count)
{
    mPeriodType = type;
    mPeriodCount = type ? count : 0;
}

void VnModel::SetCurrentPeriod(int32_t index)
{
    mCurrentPeriod.store(index, std::memory_order_relaxed);
}

bool VnModel::IsLoading() const
{
    return mLoading.load(std::memory_order_relaxed);
}

void VnModel::SetLoading(bool loading)
{
    mLoading.store(loading, std::memory_order_relaxed);
}

bool VnModel::IsClosing() const
{
    return mClosing.load(std::memory_order_relaxed);
}

void VnModel::SetClosing(bool closing)
{
    mClosing.store(closing, std::memory_order_relaxed);
}

void VnModel::RecordCurrencyConversionFailure()
{
    if (mCurrencyConversionFailed.exchange(true, std::memory_order_acq_rel))
        return;
    if (IsLoading() || IsClosing())
        return;
    // Conversions run on the evaluator thread: the owner hears of it through the model's
    // event queue, not by a call from this thread.
    QMetaObject::invokeMethod(
        this, [this] { emit CurrencyConversionFailure(); }, Qt::QueuedConnection);
}

bool VnModel::CurrencyConversionFailed() const
{
    return mCurrencyConversionFailed.load(std::memory_order_acquire);
}

void VnModel::ClearCurrencyConversionFailed()
{
    mCurrencyConversionFailed.store(false, std::memory_order_release);
}

bool VnModel::ReplaysUndo() const
{
    return mReplaying || (mUndoManager && mUndoManager->IsReplaying());
}
