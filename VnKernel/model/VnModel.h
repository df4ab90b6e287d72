#pragma once

#include "base/VnPtr.h"
#include "base/VnRecursiveMutex.h"
#include "types/VnType.h"
#include "values/VnValue.h"

#include <QHash>
#include <QMultiHash>
#include <QPair>
#include <QSet>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <memory>

class VnNamedObject;
class VnUndoManager;
class VnDefinition;
class VnLocaleCollection;
class VnLocaleId;
class VnLocaleInfo;
class VnSymbolTable;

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

    // How element labels write intervals: the setting for intervals between whole numbers
    // and the setting for other intervals; 1 writes "a+", 2 "b.", any other value "a to b".
    int WholeNumberLabelSetting() const { return mWholeNumberLabelSetting; }
    int IntervalLabelSetting() const { return mIntervalLabelSetting; }
    void SetIntervalLabelSettings(int wholeNumber, int other)
    {
        mWholeNumberLabelSetting = wholeNumber;
        mIntervalLabelSetting = other;
    }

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

    // Named objects, used by the thread that changes the model. One list per kind code,
    // newest first; an object leaves its list when it is destroyed.
    void LinkObjectByKind(VnNamedObject* object);
    QVector<VnNamedObject*> ObjectsOfKind(int kind) const;
    // The parent-to-children index: the objects whose parent is the given one.
    QVector<VnNamedObject*> ChildrenOf(const VnNamedObject* parent) const;
    // Moves a child between parents in the index (either parent may be null).
    void MoveChild(VnNamedObject* child, VnNamedObject* oldParent, VnNamedObject* newParent);
    // The list of objects marked for deletion (pending-change list 0), newest first.
    void RecordForDeletion(VnNamedObject* object);
    QVector<VnNamedObject*> MarkedForDeletion() const;
    // Takes the object out of the pending-change list that holds it.
    void UnlinkPendingChange(VnNamedObject* object);
    // Definition texts applied after a deletion check, by object.
    void SetPendingDefinitionText(VnNamedObject* object, const QString& text);
    bool HasPendingDefinitionText(const VnNamedObject* object) const;
    void RemovePendingDefinitionTexts(const VnNamedObject* object);
    // While set, renaming sends no name notifications.
    bool SuppressesNameNotifications() const { return mSuppressNameNotifications; }
    void SetSuppressNameNotifications(bool suppress) { mSuppressNameNotifications = suppress; }

    // The time stamp of the current transaction (UTC seconds, taken when it began) and the
    // undo manager's replay state.
    uint32_t TransactionTime() const { return mTransactionTime; }
    void BeginTransaction();
    bool IsReplaying() const { return mReplaying; }
    void SetReplaying(bool replaying) { mReplaying = replaying; }
    VnUndoManager* UndoManager() const { return mUndoManager; }
    void SetUndoManager(VnUndoManager* manager) { mUndoManager = manager; }
    // The authors of the model and the index of the current one.
    const QStringList& AuthorNames() const { return mAuthorNames; }
    void SetAuthorNames(const QStringList& names) { mAuthorNames = names; }
    int CurrentAuthor() const { return mCurrentAuthor; }
    void SetCurrentAuthor(int index) { mCurrentAuthor = index; }

    // The run counter changes at every run; evaluation data is read under the recursive lock.
    uint32_t RunCounter() const { return mRunCounter.load(std::memory_order_acquire); }
    void CountRun() { mRunCounter.fetch_add(1, std::memory_order_acq_rel); }
    VnRecursiveMutex& RecursiveLock() const { return mRecursiveLock; }

    // Object ids: a model-unique serial number for each object made in the model.
    uint32_t RegisterObjectId();
    // The table of predefined objects: each object with a PredefinedId of 0 or more, by kind
    // and PredefinedId. An object leaves the table when it is destroyed.
    void RegisterPredefinedObject(VnNamedObject* object);
    void UnregisterPredefinedObject(const VnNamedObject* object);
    VnNamedObject* PredefinedObject(int kind, int32_t id) const;
    // The compile graph: the definitions registered with it.
    void AddToCompileGraph(const VnDefinition* definition);
    void RemoveFromCompileGraph(const VnDefinition* definition);
    bool CompileGraphContains(const VnDefinition* definition) const;
    // The model's symbol table, made with the model.
    VnSymbolTable* SymbolTable() const { return mSymbolTable.get(); }

    // Locales. The model's locale object for a language and region (the neutral locale, null,
    // for an empty language); the locale collection of the model's symbol table.
    const VnLocaleInfo* FindLocale(const VnLocaleId& id) const;
    VnLocaleCollection* LocaleCollection() const { return mLocaleCollection; }
    void SetLocaleCollection(VnLocaleCollection* collection) { mLocaleCollection = collection; }
    // Locales whose acquisition was undone; EndChange releases them.
    void QueueLocaleRelease(const VnLocaleInfo* locale);
    const QVector<const VnLocaleInfo*>& QueuedLocaleReleases() const { return mLocalesToRelease; }
    // The end of a model change: releases the queued locales.
    void EndChange();
    // Raised while names are removed in bulk.
    int LoadDepth() const { return mLoadDepth; }
    void SetLoadDepth(int depth) { mLoadDepth = depth; }
    // Change marks, set by changes and cleared by whoever consumed them.
    bool StructureChanged() const { return mStructureChanged; }
    void SetStructureChanged(bool changed) { mStructureChanged = changed; }
    bool ScenarioRolesChanged() const { return mScenarioRolesChanged; }
    void SetScenarioRolesChanged(bool changed) { mScenarioRolesChanged = changed; }
    // The built-in names file shipped for a language and the user's working copy of it. The
    // language must be a language code (2 to 8 letters); anything else raises, so no text of
    // a document can lead the path out of its folder.
    QString BuiltInNamesFilePath(const QString& language) const;
    QString WorkingNamesFilePath(const QString& language) const;

signals:
    // Delivered on the model's thread (the GUI thread), never from the evaluator directly.
    void CurrencyConversionFailure();

private:
    VnValue mExchangeRates;
    VnPtr<const VnType> mPeriodType;
    int32_t mPeriodCount = 0;
    std::atomic<int32_t> mCurrentPeriod{0};
    int mWholeNumberLabelSetting = 0;
    int mIntervalLabelSetting = 0;
    std::atomic<bool> mLoading{false};
    std::atomic<bool> mClosing{false};
    std::atomic<bool> mCurrencyConversionFailed{false};
    VnNamedObject* mKindLists[14] = {};
    QMultiHash<const VnNamedObject*, VnNamedObject*> mChildren;
    VnNamedObject* mDeletionList = nullptr;
    QHash<const VnNamedObject*, QString> mPendingDefinitionTexts;
    bool mSuppressNameNotifications = false;
    uint32_t mTransactionTime = 0;
    bool mReplaying = false;
    VnUndoManager* mUndoManager = nullptr;
    QStringList mAuthorNames;
    int mCurrentAuthor = 0;
    std::atomic<uint32_t> mRunCounter{0};
    mutable VnRecursiveMutex mRecursiveLock;
    uint32_t mLastObjectId = 0;
    QHash<QPair<int, int32_t>, VnNamedObject*> mPredefinedObjects;
    QSet<const VnDefinition*> mCompileGraph;
    VnLocaleCollection* mLocaleCollection = nullptr;
    QVector<const VnLocaleInfo*> mLocalesToRelease;
    int mLoadDepth = 0;
    bool mStructureChanged = false;
    bool mScenarioRolesChanged = false;
    struct SymbolTableDeleter {
        void operator()(VnSymbolTable* table) const;
    };
    static VnSymbolTable* NewSymbolTable(VnModel* model);
    // Last, so that it goes first when the model is destroyed.
    std::unique_ptr<VnSymbolTable, SymbolTableDeleter> mSymbolTable{NewSymbolTable(this)};
};
