#pragma once

#include "base/VnPtr.h"
#include "base/VnRecursiveMutex.h"
#include "model/VnArchivedModels.h"
#include "model/VnDocumentationMap.h"
#include "model/VnErrorInfo.h"
#include "model/VnNgEngine.h"
#include "model/VnSensitivitySettings.h"
#include "model/VnTotals.h"
#include "undo/VnCommand.h"
#include "types/VnType.h"
#include "values/VnValue.h"
#include "vnserializable.h"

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
class VnNamedUnit;
class VnNamedSubmodel;
class VnUndoManager;
class VnDefinition;
class VnLocaleCollection;
class VnLocaleId;
class VnLocaleInfo;
class VnSymbolTable;
class VnTypeClient;
class VnTypeMap;
class VnUndoUnit;

// The model: its exchange-rate variable, its period axis and the record of failed currency
// conversions. The rates and the period axis are set while no evaluation runs; conversions
// read them from the evaluator thread and from the GUI thread without a lock.
class VnModel : public QObject, public VnSerializable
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
    // While set, a name given to an object does not take over an unknown object of the same
    // name under another parent.
    bool KeepsUnknownObjectsApart() const { return mKeepUnknownObjectsApart; }
    void SetKeepUnknownObjectsApart(bool apart) { mKeepUnknownObjectsApart = apart; }
    // While set, renaming sends no name notifications.
    bool SuppressesNameNotifications() const { return mSuppressNameNotifications; }
    void SetSuppressNameNotifications(bool suppress) { mSuppressNameNotifications = suppress; }

    // The time stamp of the current transaction (UTC seconds, taken when it began) and the
    // undo manager's replay state.
    uint32_t TransactionTime() const { return mTransactionTime; }
    void BeginTransaction();
    bool IsReplaying() const { return mReplaying; }
    // Whether undo or redo replays: the model's replay flag or its undo manager's state.
    bool ReplaysUndo() const;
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
    // The objects that depend on types, each with a target it adjusts; a pair is registered
    // once. ReplaceType applies a type map to every registered target in registration order.
    void RegisterTypeClient(VnTypeClient* client, void* target);
    void UnregisterTypeClient(VnTypeClient* client, void* target);
    void ReplaceType(VnTypeMap& map);
    // Registers the pair with the named object that holds the target (VnSymbolTable::ReplaceTypes
    // reaches the pairs by their holders); the registered pairs of a holder.
    void RegisterTypeClient(VnTypeClient* client, void* target, VnNamedObject* holder)
    {
        RegisterTypeClient(client, target);
        mTypeClientHolders.insert(QPair<VnTypeClient*, void*>(client, target), holder);
    }
    VnNamedObject* TypeClientHolder(VnTypeClient* client, void* target) const
    {
        return mTypeClientHolders.value(QPair<VnTypeClient*, void*>(client, target));
    }
    const QVector<QPair<VnTypeClient*, void*>>& TypeClients() const { return mTypeClients; }
    // A process-wide collection of further objects that a type replacement reaches after the
    // variables, with the scenario copies; null while none is active. Whoever sets it restores
    // the value it found.
    static QSet<VnNamedObject*>*& FurtherTypeMapObjects()
    {
        static QSet<VnNamedObject*>* objects = nullptr;
        return objects;
    }
    // Raised while the simulation horizon is rolled forward or backward: type maps then keep
    // the window they were given. Process-wide, for the thread that changes models.
    static bool HorizonRolling();
    static void SetHorizonRolling(bool rolling);
    // Objects that the model owns itself (the unknown objects made for names that resolve to
    // nothing); destroyed with the model, after its symbol table.
    void AdoptObject(VnNamedObject* object);
    // Scenario copies re-created while undo or redo replays (VnNamedObject::WhenCreated); an
    // object leaves the set when it is destroyed.
    void NoteRecreatedScenarioCopy(VnNamedObject* object);
    bool IsRecreatedScenarioCopy(const VnNamedObject* object) const;
    // Takes a destroyed object out of the model's per-purpose lists: the changed objects, the
    // pending changes, the objects registered for later destruction, the import sources and
    // the re-created scenario copies and the objects it owns.
    void ForgetObject(const VnNamedObject* object);
    // Set for the whole of the destructor: objects destroyed then only detach their sinks.
    bool IsBeingDestroyed() const { return mBeingDestroyed; }
    // The two process-wide switches that allow objects to be created by name (read by
    // resolve-or-create and the name setter); both off until set. Index 0 or 1.
    static bool& AllowCreateByName(int index)
    {
        static bool switches[2] = {false, false};
        return switches[index != 0 ? 1 : 0];
    }
    // The ready-made form of the factory of named objects that makes the currency unit of a
    // currency code: a named unit under the built-ins root of the symbol table, named by the
    // code in the neutral locale. The model owns it. Raises VnSystemException when the symbol
    // table has no built-ins root in this model.
    struct CurrencyUnit {
        QString code;
    };
    VnNamedUnit* CreateNamedObject(const CurrencyUnit& currency);

    // Locales. The model's locale object for a language and region (the neutral locale, null,
    // for an empty language). The locale collection is the symbol table's (SymbolTable()->Locales()).
    const VnLocaleInfo* FindLocale(const VnLocaleId& id) const;
    // Locales whose acquisition was undone; EndChange releases them.
    void AddLocaleToRelease(const VnLocaleInfo* locale);
    const QVector<const VnLocaleInfo*>& QueuedLocaleReleases() const { return mLocalesToRelease; }
    // The end of a model change: releases the queued locales.
    void EndChange();
    // The depth of nested model changes, kept by whoever opens and closes them.
    int ChangeDepth() const { return mChangeDepth; }
    // A model change opened and closed around stored content: BeginChange deepens it; EndChange
    // closes one level (nothing when none is open) and ends the change when the last closes.
    void BeginChange();
    void EndChange(bool execute, bool second);
    // The units that file the begin and the end of a model change; each records the other.
    class BeginChangeCommand;
    class EndChangeCommand;
    // The model's element in stored documents: "VnModel".
    QString Tag() const override;
    bool HasChildren() const override;
    bool HasContents() const override;
    void SetChangeDepth(int depth) { mChangeDepth = depth; }
    // Set when the current locale changed inside a model change; cleared by whoever consumed it.
    bool LocaleChanged() const { return mLocaleChanged; }
    void SetLocaleChanged(bool changed) { mLocaleChanged = changed; }
    // Raised while names are removed in bulk.
    int LoadDepth() const { return mLoadDepth; }
    void SetLoadDepth(int depth) { mLoadDepth = depth; }
    // Change marks, set by changes and cleared by whoever consumed them.
    bool StructureChanged() const { return mStructureChanged; }
    void SetStructureChanged(bool changed) { mStructureChanged = changed; }
    bool ScenarioRolesChanged() const { return mScenarioRolesChanged; }
    void SetScenarioRolesChanged(bool changed) { mScenarioRolesChanged = changed; }
    bool NameIndexChanged() const { return mNameIndexChanged; }
    void SetNameIndexChanged(bool changed) { mNameIndexChanged = changed; }
    bool ElementAndUnitNamesChanged() const { return mElementAndUnitNamesChanged; }
    void SetElementAndUnitNamesChanged(bool changed) { mElementAndUnitNamesChanged = changed; }
    // The objects registered for later destruction, in the order registered (the objects are
    // not owned here); an undone removal takes its object out again.
    void RecordDeleted(VnNamedObject* object)
    {
        if (!mDeletedObjects.contains(object))
            mDeletedObjects.append(object);
    }
    void ForgetDeleted(VnNamedObject* object) { mDeletedObjects.removeAll(object); }
    const QVector<VnNamedObject*>& DeletedObjects() const { return mDeletedObjects; }
    // Set when the horizon's type was compiled anew; cleared by whoever consumed it.
    bool HorizonTypeChanged() const { return mHorizonTypeChanged; }
    void SetHorizonTypeChanged(bool changed) { mHorizonTypeChanged = changed; }
    // Set when a definition lost its sources, so that the model compiles again.
    bool NeedsRecompilation() const { return mNeedsRecompilation; }
    void SetNeedsRecompilation(bool needs) { mNeedsRecompilation = needs; }
    // The objects changed in the current model change.
    void RecordChangedObject(VnNamedObject* object) { mChangedObjects.insert(object); }
    const QSet<VnNamedObject*>& ChangedObjects() const { return mChangedObjects; }
    void ClearChangedObjects() { mChangedObjects.clear(); }
    // Objects whose definitions wait to be compiled again, each once, in the order recorded.
    void AddPendingChange(VnNamedObject* object);
    const QVector<VnNamedObject*>& PendingChanges() const { return mPendingChanges; }
    // The error collection: the errors the definitions reported.
    void ReportError(const VnErrorInfo& error) { mErrors.append(error); }
    void RemoveErrorsOf(const VnDefinition* definition);
    const QVector<VnErrorInfo>& Errors() const { return mErrors; }
    // Hands one undo unit to the undo manager; nothing without one.
    void AddUndoUnit(VnPtr<VnUndoUnit> unit);
    // The sensitivity and uncertainty settings and the multi-player engine.
    VnSensitivitySettings& SensitivitySettings() { return mSensitivitySettings; }
    VnNgEngine& NgEngine() { return mNgEngine; }
    // Raised while a change made directly by the user is carried out. Process-wide, for the
    // thread that changes models.
    static bool UserChangeFlag();
    static void SetUserChangeFlag(bool raised);
    // Raised while list elements are removed: scenario copies adjust their data too.
    // Process-wide, for the thread that changes models.
    static bool ScenarioCopiesAdjust();
    static void SetScenarioCopiesAdjust(bool adjust);
    // The user mode that the model's host answers: 1 design mode, 2 game mode, 0 and 3 the
    // modes in which locks apply. Design mode until the host says otherwise.
    int UserMode() const { return mUserMode; }
    void SetUserMode(int mode) { mUserMode = mode; }
    // Gives the object's definition the text, in the model's current locale, through an undoable
    // command in the current transaction (one of its own when none is open). The object must
    // have a definition (VnDefinition::DefinitionOf).
    void SetDefinitionText(VnNamedObject* object, const QString& text);
    // The model states behind the automatic filter codes 5, 6, 7, 11 and 13 of the model
    // browser, each set by the part of the model that owns it.
    bool BrowserFilterState(int code) const { return mBrowserFilterStates.contains(code); }
    void SetBrowserFilterState(int code, bool on)
    {
        if (on)
            mBrowserFilterStates.insert(code);
        else
            mBrowserFilterStates.remove(code);
    }
    // The scenarios, the consolidations and the documentation of the model.
    VnArchivedModels& ArchivedModels() { return mArchivedModels; }
    const VnArchivedModels& ArchivedModels() const { return mArchivedModels; }
    bool HasArchivedModels() const { return mArchivedModels.HasScenarios(); }
    VnTotals& Totals() { return mTotals; }
    const VnTotals& Totals() const { return mTotals; }
    VnDocumentationMap& DocumentationMap() { return mDocumentationMap; }
    const VnDocumentationMap& DocumentationMap() const { return mDocumentationMap; }
    // The name of the source model an imported object came from; empty when none is known.
    QString ImportSourceName(const VnNamedObject* object) const { return mImportSources.value(object); }
    void SetImportSourceName(const VnNamedObject* object, const QString& name) { mImportSources.insert(object, name); }
    // The built-in names file shipped for a language and the user's working copy of it. The
    // language must be a language code (2 to 8 letters); anything else raises, so no text of
    // a document can lead the path out of its folder.
    QString BuiltInNamesFilePath(const QString& language) const;
    QString WorkingNamesFilePath(const QString& language) const;
    // The folders of the shipped files and of the working copies as the model's host answers
    // them; an empty text stands for the default: the installation's "Translations" folder and
    // the user's one.
    void SetBuiltInNamesFolders(const QString& shipped, const QString& working);
    // The built-in named types and list elements: the predefined objects of kinds 8 (ids 0 to 12)
    // and 3 (ids 0 to 27), children of the model root of the symbol table, named in the default
    // locale of its locale collection. EnsureBuiltInTypes makes each missing type;
    // EnsureBuiltInElements then rebuilds each of the month, day, quarter and basis lists that
    // misses one of its elements, reusing the elements that exist. Both run when a new model is
    // set up and when a model has been loaded; neither deletes anything. The model owns the
    // objects they make (AdoptObject).
    void EnsureBuiltInTypes();
    void EnsureBuiltInElements();
    // The format version of the file the model was read from, set by the loader; -1 for a model
    // that was not read from a file.
    int StoredFormatVersion() const { return mStoredFormatVersion; }
    void SetStoredFormatVersion(int version) { mStoredFormatVersion = version; }
    // Records the object as changed; an object that has a definition also gets
    // VnNamedObject::DefinitionPending (its text is applied later).
    void MarkChanged(VnNamedObject* object);
    // Defines the object that an equation ("name = expression") names under the target: the
    // target's child of that name (its locale prefix "_de_" or the given locale), made as a new
    // variable when there is none and creation is allowed, gets the expression as its definition
    // text in the locale. Raises VnUserException "Name %1 not found" for a name that cannot be
    // defined, and for a text without "=" or a name.
    void DefineFromEquation(VnNamedObject* target, const QString& equation, const VnLocaleInfo* locale,
                            VnNamedObject*& object, bool allowCreation);

    // Submodels. The table of built-in submodels is the model's table of predefined objects of
    // kind 5: 0 "model" (the top of the model's objects), 1 "globals" under it, 2 "scenarios"
    // (a tree of its own), 3 "natural constants" and 4 to 7 the customary measures under
    // "globals". CreateBuiltInSubmodels makes each that is missing, named in the primary
    // locale; it makes submodel 0 the model root of the symbol table when none is set. The
    // model owns the submodels it makes; undoing the creation of a user's submodel registers
    // it for later destruction.
    void CreateBuiltInSubmodels();
    VnNamedSubmodel* CreateNamedSubmodel(VnNamedObject* parent, uint32_t flags, int32_t builtInNumber = -1);
    // The factory of named objects by their element tag ("VnNamedSubmodel"); raises
    // VnSystemException for a tag it does not make.
    VnNamedObject* CreateNamedObject(VnNamedObject* parent, const QString& classTag, uint32_t flags,
                                     int32_t number);

    // Named-object registration. Marks set when objects were created or removed, cleared by
    // whoever consumed them.
    bool ObjectsChanged() const { return mObjectsChanged; }
    void SetObjectsChanged(bool changed) { mObjectsChanged = changed; }
    bool ObjectsRemoved() const { return mObjectsRemoved; }
    void SetObjectsRemoved(bool removed) { mObjectsRemoved = removed; }
    // Raised while the model sets up its built-in objects: they get no generated names.
    bool BuildsBuiltIns() const { return mBuildsBuiltIns; }
    void SetBuildsBuiltIns(bool building) { mBuildsBuiltIns = building; }
    // Raised while the equation loader reads a selection filter into the model.
    bool AppliesSelectionFilter() const { return mAppliesSelectionFilter; }
    void SetAppliesSelectionFilter(bool applies) { mAppliesSelectionFilter = applies; }
    // Whether the model's diagrams are locked whatever their own lock says.
    bool ForcesDiagramLocks() const { return mForcesDiagramLocks; }
    void SetForcesDiagramLocks(bool forces) { mForcesDiagramLocks = forces; }
    // The scenario root whose scenario is current; null when none is.
    VnNamedObject* CurrentScenario() const { return mCurrentScenario; }
    void SetCurrentScenario(VnNamedObject* root) { mCurrentScenario = root; }
    // The variables that are scenario copies or scenario roots' variables, in the order added.
    const QVector<VnNamedObject*>& ScenarioVariables() const { return mScenarioVariables; }
    void AddScenarioVariable(VnNamedObject* variable)
    {
        if (!mScenarioVariables.contains(variable))
            mScenarioVariables.append(variable);
    }
    void RemoveScenarioVariable(const VnNamedObject* variable)
    {
        mScenarioVariables.removeAll(const_cast<VnNamedObject*>(variable));
    }
    // Whether the parent-to-children index holds a child of the parent.
    bool HasChildren(const VnNamedObject* parent) const { return mChildren.contains(parent); }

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
    bool mKeepUnknownObjectsApart = false;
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
    QVector<QPair<VnTypeClient*, void*>> mTypeClients;
    QHash<QPair<VnTypeClient*, void*>, VnNamedObject*> mTypeClientHolders;
    QVector<const VnLocaleInfo*> mLocalesToRelease;
    int mLoadDepth = 0;
    int mChangeDepth = 0;
    bool mLocaleChanged = false;
    bool mStructureChanged = false;
    bool mScenarioRolesChanged = false;
    bool mNameIndexChanged = false;
    bool mElementAndUnitNamesChanged = false;
    QVector<VnNamedObject*> mDeletedObjects;
    bool mHorizonTypeChanged = false;
    bool mNeedsRecompilation = false;
    QSet<VnNamedObject*> mChangedObjects;
    QVector<VnNamedObject*> mPendingChanges;
    QVector<VnErrorInfo> mErrors;
    VnSensitivitySettings mSensitivitySettings;
    VnNgEngine mNgEngine;
    int mUserMode = 1;
    QSet<int> mBrowserFilterStates;
    VnArchivedModels mArchivedModels;
    VnTotals mTotals;
    VnDocumentationMap mDocumentationMap;
    QHash<const VnNamedObject*, QString> mImportSources;
    QString mShippedNamesFolder;
    QString mWorkingNamesFolder;
    int mStoredFormatVersion = -1;
    QSet<const VnNamedObject*> mRecreatedScenarioCopies;
    bool mBeingDestroyed = false;
    bool mObjectsChanged = false;
    bool mObjectsRemoved = false;
    bool mBuildsBuiltIns = false;
    bool mAppliesSelectionFilter = false;
    bool mForcesDiagramLocks = false;
    VnNamedObject* mCurrentScenario = nullptr;
    QVector<VnNamedObject*> mScenarioVariables;
    // The first step of the destructor: marks the model as being destroyed and drops the
    // keyword tokens before the objects they refer to go.
    void BeginTeardown();
    struct OwnedObjects {
        OwnedObjects() = default;
        OwnedObjects(const OwnedObjects&) = delete;
        OwnedObjects& operator=(const OwnedObjects&) = delete;
        ~OwnedObjects();
        QVector<VnNamedObject*> objects;
    };
    OwnedObjects mOwnedObjects;
    struct SymbolTableDeleter {
        void operator()(VnSymbolTable* table) const;
    };
    static VnSymbolTable* NewSymbolTable(VnModel* model);
    // Last, so that it goes first when the model is destroyed.
    std::unique_ptr<VnSymbolTable, SymbolTableDeleter> mSymbolTable{NewSymbolTable(this)};
};

namespace Vn::Kernel {

// Whether undo or redo replays in the model; false without a model.
inline bool ReplaysUndo(const VnModel* model)
{
    return model && model->ReplaysUndo();
}

}  // namespace Vn::Kernel

class VnModel::BeginChangeCommand : public VnCommand
{
public:
    explicit BeginChangeCommand(VnModel* model) : mModel(model) {}
    void Do(VnUndoManager& manager) override;
    bool IsEmpty() const override { return true; }

private:
    VnModel* mModel;
};

class VnModel::EndChangeCommand : public VnCommand
{
public:
    explicit EndChangeCommand(VnModel* model) : mModel(model) {}
    void Do(VnUndoManager& manager) override;
    bool IsEmpty() const override { return true; }

private:
    VnModel* mModel;
};
