#pragma once

#include "base/VnPtr.h"
#include "objects/VnNameEntry.h"
#include "objects/VnNamedObjectSink.h"
#include "vnserializable.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <functional>

class VnDefinition;
class VnElementListType;
class VnLocaleInfo;
class VnModel;
class VnUndoManager;
class VnUndoUnit;
class VnType;
struct VnLogical;

class VnKeyword;
class VnFunction;
class VnNamedUnit;
class VnNamedElement;
class VnNamedComponent;
class VnNamedSubmodel;
class VnNamedVariable;
class VnNamedLabel;
class VnNamedType;
class VnNamedIndex;
class VnProbe;
class VnUnknownObject;
class VnNamedDiagram;
class VnNameForms;
class QTextStream;

// A further base of named objects: gives an object its place in the outline (tree) views.
class VnOutlineable
{
public:
    virtual ~VnOutlineable() = default;
    // Adds the object to the outline.
    virtual void GenerateOutline() = 0;
};

// Base of every model object that can be named in an equation. It carries what all of them
// share: the owning model, the kind code, the names per locale, the observers (sinks), the
// flag word, lock settings, authoring and review metadata, the role in scenarios and the
// links through which the model keeps its per-kind and per-purpose lists.
//
// The list operations (level, ordinal on a level, leaving a list, group range) are answered by
// the objects that take part in lists: the named list element and the named type that stands
// for a group. Every other object keeps the defaults.
class VnNamedObject : public VnSerializable
    , public VnOutlineable
{
public:
    enum KindCode : int {
        KeywordKind = 0,
        FunctionKind = 1,
        UnitKind = 2,
        ElementKind = 3,
        ComponentKind = 4,
        SubmodelKind = 5,
        VariableKind = 6,
        LabelKind = 7,
        TypeKind = 8,
        IndexKind = 9,
        ProbeKind = 10,
        UnknownKind = 11,
        TemporaryKind = 12,
        DiagramKind = 13,
    };
    static constexpr int KindCount = 14;

    // The flag word.
    enum Flag : uint32_t {
        ReadWriteComputing = 0x1,  // also the re-entrancy mark of NotifyNameChanged, with 0x2
        ReadWriteComputed = 0x2,
        PredefinedUnitFlag = 0x4,
        GeneratedName = 0x8,
        LockStructure = 0x40,
        LockOn = 0x80,
        LockAuto = 0x100,
        ChildrenLocked = 0x200,
        Mutable = 0x800,
        ChildOfComponent = 0x1000,
        ChildOfTemplate = 0x2000,
        ScenarioCopy = 0x4000,
        ScenarioSubmodel = 0x8000,
        TemplateComponent = 0x10000,
        ComponentFunction = 0x20000,
        Imported = 0x40000,
        ImportedForeign = 0x80000,
        DefinitionPending = 0x100000,
        HasErrors = 0x200000,
        ReadWriteMark = 0x800000,
    };

    // Stored lock settings; 2 in the override means "take the flags".
    enum LockSetting : int {
        LockSettingOff = 0,
        LockSettingStructure = 1,
        LockSettingFromFlags = 2,
        LockSettingOn = 3,
        LockSettingAuto = 4,
    };

    // Pending-change list index.
    enum PendingChange : int {
        NoPendingChange = -1,
        MarkedForDeletionList = 0,
        LaterDestruction = 1,
        LaterDestructionOfScenarioCopy = 2,
    };

    // Stores the arguments; a user object (predefinedId below 0) made outside undo replay is
    // stamped with the model's transaction time and current author. Registers nothing: the
    // derived constructor links the object into its model's kind list.
    VnNamedObject(VnModel* model, uint32_t flags, int32_t predefinedId, uint32_t objectId);
    // An object without a model.
    explicit VnNamedObject(int objectId = -1);
    VnNamedObject(const VnNamedObject&) = delete;
    VnNamedObject& operator=(const VnNamedObject&) = delete;
    // Removes the object's pending definition texts and its entries in the model's lists,
    // detaches the sinks that are still attached (without telling them) and drops the names.
    ~VnNamedObject() override;

    // Lifecycle. The constructor of every concrete class ends with WhenCreated and its
    // destructor begins with WhenDestroyed. WhenCreated links the object into its model's kind
    // list, enters a predefined object (PredefinedId 0 or more) in the model's table, enters the
    // object under its parent in the parent-to-children index (VnSymbolTable::AddToChildrenIndex)
    // and notes a scenario copy re-created while undo or redo replays. Outside replay an object
    // with GeneratedName is named. Objects other than keywords, indexes and unknown objects (and
    // functions other than special functions) then take ScenarioCopy and ChildOfComponent from
    // their parent, mark the model's objects changed and are announced to the model's owner;
    // with edit tracking on and no transfer source, ChildOfTemplate follows the parent too.
    // Probes and temporary objects never come here: kinds 10 and 12 raise VnSystemException
    // "Invalid case %1" before anything is registered.
    void WhenCreated();
    // Takes the object out of its model: its documentation (recorded for undo), the table of
    // predefined objects, the name index, the pending-change lists, the model's per-purpose
    // lists and scenario records, and the parent's child list. Submodels, units, variables,
    // types, labels and components mark the model's objects removed; they and diagrams are
    // announced to the owner. The sinks are not told. While the model itself is destroyed it
    // only detaches the sinks.
    void WhenDestroyed();
    // Removes every name entry of the object from the name index and its name list; the
    // objects whose names are affected (the object itself among them) are added to affected.
    void RemoveAllNames(QSet<VnNamedObject*>& affected);
    // A modifier applied to every descendant of an object (ModifyChildren).
    class ModifyChildFun;
    class SetChildOfComponentFun;
    class SetChildOfTemplateFun;
    // Applies the modifier to every descendant, depth first in the model's order of children.
    void ModifyChildren(ModifyChildFun& fun);
    // Sets or clears ChildOfTemplate and ChildOfComponent together.
    void SetChildFlags(bool childOfTemplate, bool childOfComponent);
    // The generic delete command's notice: the object's errors leave the model's collection,
    // an object not yet unregistered leaves the name and children indexes, a deleted scenario
    // variable leaves the model's list, a current scenario root stops being current, and the
    // sinks hear that the object is going.
    void OnDeleted(bool flag) override;
    // The registration state: PendingChangeList (-1 after construction, 1 or 2 once
    // registered for later destruction).
    bool IsUnregistered() const
    {
        return mPendingChangeList == LaterDestruction || mPendingChangeList == LaterDestructionOfScenarioCopy;
    }

    virtual int Kind() const = 0;
    // A script function: a function object (kind 1) with the id -2.
    bool IsSpecialFunction() const { return Kind() == FunctionKind && PredefinedId() == -2; }
    // The translated and the untranslated word for the object's kind.
    virtual QString TypeName() const;
    virtual QString TypeTag() const;
    static QString TypeNameOfKind(int kind);
    static QString TypeTagOfKind(int kind);

    // Typed casts: the class of the matching kind answers itself; the base raises.
    virtual VnProbe* CastToProbe();
    virtual VnNamedVariable* CastToVariable();
    virtual VnNamedType* CastToType();
    virtual VnNamedUnit* CastToUnit();
    virtual VnKeyword* CastToKeyword();
    virtual VnFunction* CastToFunction();
    virtual VnNamedElement* CastToElement();
    virtual VnNamedIndex* CastToIndex();
    virtual VnNamedComponent* CastToComponent();
    virtual VnNamedSubmodel* CastToSubmodel();
    virtual VnNamedLabel* CastToLabel();
    virtual VnNamedDiagram* CastToDiagram();
    virtual VnUnknownObject* CastToUnknown();

    VnModel* Model() const { return mModel; }
    uint32_t Flags() const { return mFlags; }
    bool HasFlag(uint32_t flag) const { return (mFlags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { mFlags = on ? mFlags | flag : mFlags & ~flag; }
    int32_t PredefinedId() const { return mPredefinedId; }
    // The object id the model gave; the objects made without a model keep the id they were
    // given (-1 when none).
    int ObjectId() const { return static_cast<int>(mObjectId); }
    // The stored identity (the id form of "_Addr"): the object id; 0 without one.
    int Id() const override { return ObjectId() > 0 ? ObjectId() : 0; }

    // Parent and enclosing chain.
    virtual VnNamedObject* Parent() { return mParent; }
    virtual const VnNamedObject* Parent() const { return mParent; }
    // Sets the parent and moves the object in the model's parent-to-children index.
    void SetParent(VnNamedObject* parent);
    // The object's next object outward (its parent unless a class says otherwise); null at
    // the end of the chain.
    virtual VnNamedObject* Enclosing() const;
    // The objects whose parent is this object (the model's parent-to-children index).
    QVector<VnNamedObject*> Children() const;
    // The objects from the walk up from this object to stop (excluded), topmost first.
    QVector<VnNamedObject*> AncestorPath(const VnNamedObject* stop) const;
    // The name lists of the objects of AncestorPath(stop), in the same order.
    QVector<VnNameList> AncestorNames(const VnNamedObject* stop) const;
    bool IsChildOfTemplate() const;

    // Names.
    const VnNameList& Names() const { return mNames; }
    // The name text of that form in that locale; empty when there is none.
    QString Text(const VnLocaleInfo* locale, int form) const;
    // The five forms of the locale.
    VnNameForms NameForms(const VnLocaleInfo* locale) const;
    // One record per locale of the name list, in order of first occurrence.
    QVector<VnNameForms> NameFormsByLocale() const;
    // The entry to show for the wanted locale and form: each entry scores its form's rank for
    // the wanted form, plus for another locale 5 times (its place in ranking plus 1; not in
    // ranking: ranking's size, or with exactLanguages a very large number); the lowest score
    // wins, the first of equal ones. Neutral entries compete on form rank alone. Empty for an
    // empty list.
    static VnNameEntry BestNameEntry(const VnNameList& list, const VnLocaleInfo* wanted, int form,
                                     const QVector<const VnLocaleInfo*>& ranking, bool exactLanguages = false);
    // The forms 0 to 3 (0 to 4 with subscripts) of the locale joined: each non-empty form
    // quoted where it needs it, preceded by as many "&" as forms were passed since the last
    // written one ("a&&c", "&b").
    QString NameListText(const VnLocaleInfo* locale, bool withSubscripts) const;
    // Splits an edited name text into the five forms. A form not given stays U+0001
    // (unchanged); once the text names several forms, forms 1 to 3 not given are cleared.
    // "&" ends a form (a fifth is dropped), "=" starts the subscripts form, which takes the
    // rest; apostrophes quote ("''" inside quotes is one apostrophe). Forms are trimmed.
    static void SplitNameText(const QString& text, QString (&forms)[5]);
    static constexpr char16_t UnchangedForm = 0x0001;
    // The name in a language (a locale name such as "en_GB" or a language such as "en"): an
    // exact match, else the name of the same language, else the name first given; long
    // singular names are preferred to other forms of the same locale. Empty without names.
    QString Name(const QString& language) const;
    // Adds or replaces the name of that locale and form; an empty text removes it.
    void SetName(const VnNameEntry& entry);
    void SetName(const QString& language, const QString& text);
    // Marks the object changed in its model and gives the text, to be parsed in that locale, to
    // the object's definition; an object without a definition keeps nothing.
    void StoreText(const QString& text, const VnLocaleInfo* locale);
    // The name that diagnostic messages show: the first name.
    QString DebugName() const;
    static bool HasNameEntry(const VnNameList& list, const VnNameEntry& entry);
    // Whether the two lists hold the same entries in any order, entries compared as VnNameEntry
    // does (same locale, texts equal ignoring case; the form is not compared).
    static bool SameNames(const VnNameList& a, const VnNameList& b);
    // Whether the two lists hold the same entries in any order, compared by locale, form and
    // exact text: a new spelling (letter case, blanks) is a change.
    static bool SameNamesExactly(VnNameList a, VnNameList b);
    // 0 long singular, 1 short singular, 2 long plural, 3 short plural.
    static int NameForm(bool longForm, bool plural);
    // A name list from a property value: a list of (form, locale name, text) lists.
    static VnNameList NameListFromValue(const QVariant& value);
    // The value NameListFromValue reads: each entry as the list (form, locale name, text).
    static QVariant NameListToValue(const VnNameList& names);
    // The locale object for a locale name (made on first use, kept for the process); null for
    // the empty name, which stands for the language-neutral locale.
    static const VnLocaleInfo* LocaleByName(const QString& name);
    // The name the locale was looked up by; empty for the neutral locale.
    static QString LocaleName(const VnLocaleInfo* locale);
    // The name without the name blanks ("_", the soft hyphen U+00AD, white space) at its ends,
    // each inner run of them replaced by its first character, a line break read as a space.
    static QString NormalizeName(const QString& text);
    // The entry with the same locale and form and its text normalised.
    static VnNameEntry NormalizedEntry(const VnNameEntry& entry);
    // A template for numbered names: the name itself when it holds "%1", else the name with
    // its last run of digits replaced by "%1", else the name with " %1" appended.
    static QString NumberingPattern(const QString& name);
    // The number's place in a numbering pattern: "%1".
    static QString NumberPlaceholder() { return QStringLiteral("%1"); }
    // The process-wide name-style word with which definitions are written as text: 0x60222
    // (text literals quoted, separating spaces, choice code 2 in bits 8 and 9).
    static uint32_t DefinitionNameStyle();
    // The object's name as definitions write it (DefinitionNameStyle) in the model's current
    // locale, for the definition's owner: compile errors name keywords and functions with it.
    static QString NameInDefinition(const VnNamedObject* object, const VnDefinition* definition);
    // The process-wide equation name style, 0x40222: qualification as needed, automatic name
    // forms, equation form.
    static uint32_t EquationNameStyle();

    // Scenario, parameter and authoring data.
    uint32_t ParType() const { return mParType; }
    uint8_t Number() const { return mNumber; }
    uint8_t ParameterOption() const { return mParameterOption; }
    uint8_t ParseOption() const { return mParseOption; }
    int32_t RoleInScenario() const { return mRoleInScenario; }
    bool Mutated() const { return mMutated != 0; }
    bool Extra() const { return mExtra != 0; }
    bool IsMarkedForDeletion() const { return mDeletionMark != 0; }
    bool IsPreferred() const { return mPreferredMark != 0; }
    bool ExportAsReadOnly() const { return mExportAsReadOnly != 0; }
    bool ImportAsReadOnly() const { return mImportAsReadOnly != 0; }
    bool ImportedAsReadOnly() const { return mImportedAsReadOnly != 0; }
    uint8_t ScenarioState(int index) const { return mScenarioState[index]; }
    int PendingChangeList() const { return mPendingChangeList; }
    uint32_t StorageWord() const { return mStorageWord; }
    uint32_t PassStamp() const { return mPassStamp; }
    void SetPassStamp(uint32_t stamp) { mPassStamp = stamp; }
    uint32_t Created() const { return mCreated; }
    uint32_t Modified() const { return mModified; }
    uint32_t Reviewed() const { return mReviewed; }
    uint16_t Creator() const { return mCreator; }
    uint16_t Modificator() const { return mModificator; }
    uint16_t Reviewer() const { return mReviewer; }
    int32_t ReviewStatus() const { return mReviewStatus; }
    // The name in the model's list of authors at the Creator index; empty when none.
    QString CreatorName() const;
    bool SharedConfigurationMark() const { return mSharedConfigurationMark != 0; }
    int DefinitionLockOverride() const { return mDefinitionLockOverride; }
    // Whether the effective lock setting is "Auto": override 4, or override 2 with 0x100.
    bool HasAutoDefinitionLock() const;
    // The effective lock state 0, 1 or 3 from the override and the flags. A stored 1 or 3
    // reads 0 while the model applies its selection filter; a diagram of a model that forces
    // diagram locks reads at least 1.
    int DefinitionLockState() const;

    // Deletion mark: spreads down the parent-to-children index; objects already in the
    // wanted state end a branch.
    void MarkForDeletion();
    void UnmarkForDeletion();
    // Adds the object and its unmarked descendants to the set; a marked object ends a branch.
    void CollectUnmarkedSubtree(QSet<VnNamedObject*>& set);
    // Clears Imported on every object of every kind list of the model.
    static void ClearImportedFlags(VnModel* model);

    // Display pass of a diagram.
    uint32_t DisplayState() const { return mDisplayState; }
    // A non-zero word links the object into the display list (bit 0 stays set while linked).
    void SetDisplayState(uint32_t state);
    VnNamedObject* ShownAncestor() const { return mShownAncestor; }
    // Links the object into the display list and stores its nearest ancestor shown on the
    // diagram being processed (display bit 1), or null.
    void ComputeShownAncestor();
    // Empties the display list, clearing the display word and shown ancestor of each object.
    static void ResetDisplayStates();

    // Read-write mark computation: clears 0x1, sets 0x2 and pushes the object on the process-wide read-write list.
    void MarkReadWriteComputed();
    // Clears 0x1 and 0x2 on every object of the read-write list and empties it.
    static void ResetReadWriteList();
    // Sets ReadWriteMark when the object's own answer (IsReadWrite) is yes, or else when the owner
    // of a definition that refers to it gets the mark (computed first; an owner still being
    // computed counts as unmarked); then MarkReadWriteComputed. Nothing when the mark is set,
    // being computed or computed.
    void ComputeReadWriteMark();
    // Whether a term of some definition refers to the object.
    bool IsReferenced();
    class CountTermsVisitor;
    class HasReadWriteTermVisitor;
    // The process-wide pass counter of walks over named objects: a walk calls StartPass first;
    // ReachInPass answers false for an object that the current pass has reached already, and
    // otherwise stamps it with the pass and answers true.
    static uint32_t StartPass();
    bool ReachInPass();

    // Sinks.
    const QSet<VnNamedObjectSink*>& Sinks() const { return mSinks; }
    // Calls the visitor on every sink until one answers true; answers whether one did.
    bool VisitSinks(VnNamedObjectSink::SinkVisitor& visitor);

    // Broadcasts: each calls the sink operation of the same name without the prefix on every
    // sink attached when it starts and still attached when its turn comes.
    // Calls ObjectDestroyed on each sink until none is left; a sink that stays is detached.
    void NotifyObjectDestroyed();
    // Sends NameChanged to the sinks, AncestorNameChanged to every descendant's sinks and, for
    // a type or element, NameChanged(true) to each enclosing type. Nothing while the model
    // suppresses name notifications or while a name change of this object is being sent.
    void NotifyNameChanged(bool inherited);
    void NotifyAncestorNameChanged();
    void NotifyDefinitionLockChanged();
    void NotifyStructureChanged();
    void NotifyListRefreshed();
    void NotifyPropertiesChanged(bool refreshed);
    void NotifyReviewedTimeChanged();
    // Sends ParentChanged to the sinks, then AncestorParentChanged to every descendant.
    void NotifyParentChanged(VnNamedObject* previousParent);
    void NotifyAncestorParentChanged();
    void NotifyChildDeleted(VnNamedObject* child);
    void NotifyVariableStructureChanged();
    void NotifyChildrenAppeared();
    void NotifyChildrenGone();
    void NotifyObjectIndexChanged();
    void NotifySummaryStateChanged();
    void NotifyModelUpdated();
    void NotifyImportStateChanged();
    void NotifyDocumentationChanged(VnNamedObject* object, bool flag);
    void NotifyDocumentationChanged2(int number, bool flag);
    void NotifyDocumentationChanged3(int number, bool flag);
    void NotifyDocumentationChanged4(int number, bool flag);
    void NotifyDocumentationChanged5(int number, bool flag);
    void NotifyScenarioStateChanged(bool state);
    // The model's undo manager goes first.
    void NotifyDataShifted(int first, int second, int third, int fourth);
    void NotifyDataMoved(int first, const QVector<int>& from, const QVector<int>& to, int last);
    void NotifyDefinitionChanged(const QVector<VnNamedObject*>& path, VnNamedObjectSink::NotifyDefinitionFun& fun);
    void NotifyComponentUpdated();
    void NotifyDiagramObjectChanged(VnNamedObject* first, VnNamedObject* second);
    void NotifyArchivedDefinitionChanged(bool archived);
    void NotifyRoleInScenarioChanged(int role);
    void NotifyImportAsReadOnlyChanged(bool readOnly);
    void NotifyExportAsReadOnlyChanged(bool readOnly);
    void NotifyChildrenLockChanged(bool locked);
    void NotifyCloneBound(VnNamedObject* original);
    void NotifyLinkedInputChanged(VnNamedObject* object);
    void NotifyListDefinitionChanged(int first, int second);
    void NotifyReferenceScenarioChanged();

    // Evaluation time, in ticks of the performance counter (PerformanceCounter).
    // The slot the definitions add to; reset first when a new run started.
    int64_t& EvaluationTimeSlot();
    // The current run's evaluation time in seconds, read under the model's lock.
    double RunEvaluationSeconds() const;
    // The evaluator's accumulated count.
    int64_t& AccumulatedEvaluationTime() { return mAccumulatedEvaluationTime; }
    // The accumulated time in seconds, read under the model's lock.
    double EvaluationSeconds() const;
    static bool EvaluationTimeLess(const VnNamedObject* a, const VnNamedObject* b);
    static int64_t PerformanceCounter();
    static int64_t PerformanceFrequency();

    // The level of a list element or group: the number of groups above it.
    virtual int Level() const;
    virtual void SetLevel(int level);
    // The position of a group on its level of a hierarchical list.
    virtual int LevelOrdinal() const;
    virtual void SetLevelOrdinal(int ordinal);
    // Asks the object to leave its list (a list element clears its slot).
    virtual void LeaveList();
    // Removes the object (RemoveFromModel) when nothing refers to it any more, that is when no
    // sink observes it; only unknown and temporary objects are ever removed this way. Nothing
    // for a scenario input or output (role 1 or 2), while undo replays, once the object is
    // registered for destruction, or while its model is destroyed.
    virtual void DeleteIfUnused();
    // A group learns the run of leaves it spans: count leaves of the list from first on.
    virtual void SetGroupRange(const VnElementListType& list, int first, int count);
    // Makes the type the object's list type: a list element takes the type's list as its list,
    // a named type (a list or group) takes the type as its compiled type. Nothing in the base.
    virtual void SetListType(VnType* type);
    // Keeps a command for the end of the next compile of the object's definition (named
    // types); the base drops it.
    virtual void QueueCommand(const VnPtr<VnUndoUnit>& command);
    // The object reached by climbing n parents; null when the chain ends before.
    VnNamedObject* AncestorAt(int n) const;
    // The first and the last leaf at or below the object: a list element is its own leaf; a
    // named type whose type is a list (kind 6) gives the list's first or last element object;
    // anything else null.
    VnNamedObject* FirstLeaf();
    VnNamedObject* LastLeaf();

    // Change commands: each carries one new value, and its Do records the command that puts
    // the current value back before writing the new one.
    class SetNameCommand;
    class SetNameListCommand;
    class SetNamesCommand;
    class SetParentCommand;
    class SetMutableCommand;
    class LockChildrenCommand;
    class LockDefinitionCommand;
    class SetParTypeAndNumberCommand;
    class SetCreationTimeCommand;
    class SetModificationTimeCommand;
    class SetReviewedTimeCommand;
    class SetCreatorCommand;
    class SetModificatorCommand;
    class SetReviewerCommand;
    class SetReviewStatusCommand;
    class SetRoleInScenarioCommand;
    class SetIsMutatedCommand;
    class SetIsExtraCommand;
    // The name operations that the name commands carry out: one name (an empty text removes
    // it), the whole list, or the five forms of one locale (empty forms removed). Each tells
    // the object and its descendants that the name changed. The mode is passed on by the
    // commands (2 while undo or redo replays).
    void ApplyName(const VnNameEntry& entry, int mode);
    void ApplyNameList(const VnNameList& names, int mode);
    void ApplyNames(const VnNameForms& forms, int mode);
    // After a name change: every affected object resolves its references again (all but this
    // one hear that another object was renamed), the model's name marks are set and, for
    // modes 1 and 2, the object is matched with its counterpart in a component's source.
    void FinishNameChange(QSet<VnNamedObject*>& affected, int mode);
    // Whether the user made the object (most classes: a negative PredefinedId).
    virtual bool IsUserDefined() const;
    // Class work after the parent changed; nothing in the base.
    virtual void DerivedSetParent(VnNamedObject* parent);

    // Change rules. Each answers whether the change may be made and, on no, sets reason (when
    // one is given) to the text the user is shown. They change nothing and never throw.
    // mode: the user mode to judge by; AskHost asks the model's host.
    enum UserMode : int {
        DesignMode = 1,
        GameMode = 2,
        AskHost = 4,
    };
    bool CanClone() const;
    // A child of any kind (paste, drawing tools) or of a known kind (the equation loader).
    bool CanCreateChild(QString* reason);
    bool CanCreateChild(int kind, QString* reason);
    bool CanDelete(QString* reason);
    // valuesOnly: only values change, not the structure.
    bool CanModify(QString* reason, bool valuesOnly, int mode);
    // Whether the definition or the values may change; ends with CanModify.
    bool CanModifyValues(QString* reason, bool valuesOnly, int mode);
    // newParent may be null.
    bool CanMove(VnNamedObject* newParent, QString* reason);
    // Whether all objects of the set may move together; adds the totals of consolidations
    // whose members all move along to the set.
    static bool CanMoveObjects(VnModel* model, QSet<VnNamedObject*>& objects, VnNamedObject* newParent,
                               QString* reason);
    // Whether the object's data may be edited in place.
    bool IsEditable();
    bool CanLockChildren();
    bool CanLockDefinition();
    bool CanSetMutable();
    bool CanSetReviewStatus();
    bool CanHaveRoleInScenario();
    bool CanEditNames();
    // The effective lock setting: LockSettingAuto, else DefinitionLockState().
    int EffectiveLockSetting() const;
    // Whether the definition is locked against a change (valuesOnly: only values change).
    bool IsDefinitionLocked(bool valuesOnly) const;
    // The kind rule of the "Auto" lock.
    bool IsAutoLocked(bool valuesOnly) const;
    // A submodel carrying ScenarioSubmodel.
    bool IsScenario() const;
    // The object is, or lies under, the model's current scope object.
    bool IsInCurrentScope() const;
    // For a child of a component whose nearest component is a clone: the object at the same
    // path of names below the source component, of the same kind at each step; else null.
    VnNamedObject* ComponentCounterpart() const;
    // The object's name as written in equations seen from the context object: the name in the
    // model's current locale, quoted where it needs quotes.
    QString NameSeenFrom(const VnNamedObject* context) const;
    // Class answers read by the change rules. By kind: components, submodels, variables and
    // temporary objects can have children; units, components, variables, types and probes
    // have a definition (functions decide per function).
    virtual bool CanHaveChildren() const;
    virtual bool HasDefinition() const;
    // Whether the object's values may be written; true in the base.
    virtual bool IsReadWrite() const;
    // Whether the object's definition has been given; true in the base.
    virtual bool IsDefined() const;
    // The object's definition as text in the locale: names written in the name style (a format
    // word), special values as words with bit 18 of options. Classes with a definition answer.
    virtual QString Text(const VnLocaleInfo* locale, uint32_t nameStyle, uint32_t options) const;
    // A class's own check of a move under newParent; true in the base.
    virtual bool CanChangeParent(const VnNamedObject* newParent, QString* reason) const;
    // Set by the loader of the shared model configuration on the objects that it fixes.
    void SetSharedConfigurationMark(bool mark) { mSharedConfigurationMark = mark ? 1 : 0; }
    // Set by the import of a source model.
    void SetImportAsReadOnly(bool readOnly) { mImportAsReadOnly = readOnly ? 1 : 0; }
    void SetImportedAsReadOnly(bool readOnly) { mImportedAsReadOnly = readOnly ? 1 : 0; }

    // Name lookups below this object (see VnSymbolTable::FindInScope).
    VnNamedObject* FindChild(const VnNameEntry& name, bool strict, bool* flag = nullptr) const;
    // The first descendant with ParType 1 and that Number: the children in index order first,
    // then the descendants of each child that is not a component.
    VnNamedObject* FindParameter(int number) const;
    // The first descendant with ParType 2 and Number 255, searched as FindParameter.
    VnNamedObject* FindDescendantInState() const;
    // Enclosing scopes. For a child of a component, the nearest ancestor that is a component;
    // else null.
    VnNamedObject* EnclosingComponent() const;
    // The nearest component above the parent, for an object that lies inside a component.
    VnNamedObject* EnclosingComponentInfo() const;
    // The object itself when it is a component, else EnclosingComponent.
    VnNamedObject* ComponentScope() const;
    // The outermost of the nested components that enclose the object.
    VnNamedObject* OutermostComponent() const;
    // For a child of a template: the first enclosing component that is no child of a template.
    VnNamedObject* TemplateRoot() const;
    // The first object that is no scenario copy, climbing from the object itself.
    VnNamedObject* ScenarioRoot() const;
    // ScenarioRoot when that is a scenario submodel, else null.
    VnNamedObject* ScenarioSubmodelRoot() const;
    // The mark that name resolution prefers among equally good matches under the context.
    void SetPreferred(bool preferred) { mPreferredMark = preferred ? 1 : 0; }
    // Numbers every name of the object that a sibling carries too, recording the old names
    // for undo and telling the sinks.
    void MakeNamesUnique();
    // A name from the pattern that no sibling carries (VnSymbolTable::UniqueName).
    VnNameEntry UniqueName(const VnNameEntry& pattern) const;
    // A name that neither the object's siblings nor other's siblings carry.
    VnNameEntry UniqueNameBeside(const VnNameEntry& pattern, const VnNamedObject* other) const;

    // Removal.
    // Deletes the object's name of that form in that locale from the name index and the name
    // list; an emptied list gets a generated name, and every object that carried an
    // equivalent name is told that its name changed (inherited for the others).
    void DeleteName(const VnLocaleInfo* locale, int form);
    // Removes the object and its descendants from the model: hidden from lookups, a list it
    // defines replaced by an integer range where it is used, the enclosing component told,
    // registered for later destruction. Nothing while undo replays or once registered.
    void RemoveFromModel();
    // Unless the object is an index, runs a RegisterForLaterDestructionCommand in the model's
    // current transaction; then records the object as deleted in the model.
    void RegisterForLaterDestruction();
    // Gives an object without names a generated name from NameTemplate in the model's current
    // locale (form 4); the objects whose names clash with it are added to affected.
    void AssignGeneratedName(QSet<VnNamedObject*>& affected);
    // A generated name (form 4) that leads the name list is dropped, from the list and the
    // name index, as soon as another name of the object's own arrives; GeneratedName is cleared.
    void DropGeneratedNameFor(const VnNameEntry& arriving);
    // SetName without that rule: a whole name list is taken over as it is.
    void StoreName(const VnNameEntry& entry);
    // Adds the entry, or replaces the object's entry of its locale and form, in the list and
    // the name index without any clash check (the model reader).
    void AddNameEntry(const VnNameEntry& entry);
    // Moves the names in previous to replacement, in the name list and the name index; a name
    // of replacement of the same form gives way.
    void ReplaceNameLocale(const VnLocaleInfo* previous, const VnLocaleInfo* replacement);
    // The pattern of a generated name ("%1" takes the number): the kind name and " %1".
    virtual QString NameTemplate() const;
    // Whether the class's name changes are replicated into component instances; false here.
    virtual bool AsksForNameNotifications() const;
    // Replicates a change of the object into the instances of the components that contain it:
    // the path from the object up to its enclosing component goes, with the functor, to the
    // sinks of that component (and of each component enclosing it, once per change counter).
    // Nothing for an object outside components or a scenario copy, while the model loads, or
    // when the functor declines the replay.
    void NotifyDefinitionChange(VnNamedObjectSink::NotifyDefinitionFun& fun);
    // The removals of component functions in progress (process-wide).
    static int ComponentFunctionRemovals();
    // The process-wide named-object change counter.
    static uint32_t ChangeCounter();
    // Raised while the user's edits are tracked: objects created inside components are then
    // replicated into the instances. Process-wide, for the thread that changes models.
    static bool EditTracking();
    static void SetEditTracking(bool tracking);
    // The document whose content is being dropped or imported; null otherwise. Process-wide.
    static const void* TransferSource();
    static void SetTransferSource(const void* source);
    // The object whose change is being replicated into component instances; null while none
    // is. Process-wide, for the thread that changes models.
    static VnNamedObject* NotificationOrigin();
    // Moves the sinks of the object that accept it (Retarget) to other (terms that named this
    // object now name other); the others stay.
    void RetargetSinks(VnNamedObject* other);
    // Replication into component instances.
    // Adds 1 to the change counter: a setter starting a replicated change calls it first.
    static void BumpChangeCounter();
    // The change counter's value at the last replication step that reached the object.
    uint32_t ChangeStamp() const { return mChangeStamp; }
    void SetChangeStamp(uint32_t stamp) { mChangeStamp = stamp; }
    // True when the object was already reached under the current change counter; otherwise
    // stamps it and answers false.
    bool CheckChangeStamp();
    // The per-instance step: follows path (the changed object first, then its ancestors below
    // the enclosing component) from its last entry down, by names, below instance and applies
    // the functor to the object reached; missing objects are cloned when the functor allows
    // it. Nothing unless the instance may be modified.
    static void ReplicateIntoInstance(VnNamedObject* instance, const QVector<VnNamedObject*>& path,
                                      VnNamedObjectSink::NotifyDefinitionFun& fun);
    // Sends VnNotifyChildInsertedFun for the object when it may be cloned.
    void ReplicateInsertion();
    // Sink walkers: whether a sink answers AnswersQuery / RefersTo (object); the sums of
    // AddCounts and AddToPair (both values reset first) and of UseCount; SweepSinks calls Sweep
    // and starts again from the first sink after every sink that answers true, until a whole
    // walk meets none.
    bool AnySinkAnswers();
    bool AnySinkRefersTo(const VnNamedObject* object);
    void SumSinkCounts(int& first, int& second);
    void AccumulateSinkPairs(double& first, double& second);
    int SumSinkValues();
    void SweepSinks();
    class RegisterForCreationCommand;
    class RegisterForLaterDestructionCommand;

    // Component clones, parameters and the model browser.
    // The class's copy of the object under parent (names, parameter settings and definition go
    // along); null in the base, for the classes that are not copied.
    virtual VnNamedObject* Clone(VnNamedObject* parent);
    // Called on a clone (or an object inside one) with a child of its source: makes, replaces or
    // updates the counterpart of that child under this object, then goes on with the
    // counterpart's children. onlyChanged: a counterpart that is Mutated or already defined
    // like the source child keeps its definition.
    void SyncCloneChild(VnNamedObject* sourceChild, bool onlyChanged);
    // SyncCloneChild on clone for every child of source, in the model's order of children.
    static void SyncClone(VnNamedObject* clone, VnNamedObject* source, bool onlyChanged);
    // Whether both definitions, each written as tokens in the context of its enclosing
    // component (or of the object outside components) in the model's current locale, are the
    // same; false when only one of the objects has a definition.
    bool HasSameDefinition(const VnNamedObject* other) const;
    // Appends the variables with that ParType (1 or 2) below the object, depth first in the
    // model's order of children, descending into submodels and below each appended variable:
    // type 1 as (null, variable), type 2 as (variable, null).
    void CollectParameters(int parType, QVector<QPair<VnNamedObject*, VnNamedObject*>>& list) const;
    // Component instances and moves.
    // Moves the object under newParent as an undoable change in the model's current
    // transaction, replicating the move, the deletion or the insertion into the instances of
    // the components concerned and updating the inside-component flags of the object and its
    // descendants. Nothing when newParent is the current parent.
    void MoveTo(VnNamedObject* newParent);
    // MoveTo as the start of a new replicated change (drag and drop, paste).
    void BumpAndMoveTo(VnNamedObject* newParent);
    // Whether instances of the object may be made; true for components.
    virtual bool MayBeInstantiated() const;
    // Makes this instance match source: every child of source gets its counterpart here
    // (SyncClone), and when the instance had children before, those without a counterpart in
    // source are marked extra (mutableInstance) or removed when no definition refers to them.
    void SyncInstanceWithComponent(VnNamedObject* source, bool mutableInstance);
    // SyncInstanceWithComponent with the component's source and own mutable flag; nothing
    // without a source, for an instance flagged Imported or one marked for deletion.
    void SyncFromSource();
    // The sets of one refresh of instances after a bulk change.
    struct RefreshState {
        QSet<VnNamedObject*> requested;
        QSet<VnNamedObject*> refreshed;
        QSet<VnNamedObject*> visited;
    };
    // Refreshes the component when it is an instance whose source (or enclosing component)
    // was refreshed or it was requested, sources first and each component once; answers
    // whether the component counts as refreshed.
    static bool RefreshInstance(RefreshState& state, VnNamedObject* component);
    // For the object and each descendant that is a diagram: its sinks hear DiagramObjectChanged
    // (previous, replacement).
    void TellDiagramsObjectReplaced(VnNamedObject* previous, VnNamedObject* replacement);
    // The in (ParType 1) or out (ParType 2) parameters among the component's descendants,
    // searched in the model's order of children without descending into the ones collected
    // or into components; empty for an object that is no component.
    QVector<VnNamedObject*> InParameters() const;
    QVector<VnNamedObject*> OutParameters() const;
    bool HasInParameters() const;
    // All descendants, not descending into components: in parameters with a number other than
    // 0 go to in, out parameters with number 255 to out.
    void NumberedParameters(QVector<VnNamedObject*>& in, QVector<VnNamedObject*>& out) const;
    // The (from, to) pairs that a link from source to target connects: one (parameter, null)
    // per out parameter of a source component or (variable, null) for a source variable, then
    // one (null, parameter) per in parameter of a target component or (null, variable) for a
    // target variable whose values may be modified. The list is cleared first.
    static void LinkEndpoints(VnNamedObject* source, VnNamedObject* target,
                              QVector<QPair<VnNamedObject*, VnNamedObject*>>& pairs);
    void NotifyMovedIntoComponent();
    // The order of the model browser: -1, 0 (the caller compares names) or 1; negated when not
    // ascending.
    int CompareForBrowser(const VnNamedObject* other, bool ascending) const;
    // The nearest object that is an ancestor of all the objects (a single object: its parent);
    // null for an empty set or when the objects share no ancestor.
    static VnNamedObject* CommonParent(const QSet<VnNamedObject*>& objects);
    // Whether an automatic filter choice (code) of a browser group applies to this object's model.
    bool BrowserFilterApplies(int code, int group) const;
    class TermVisitor;

    // Persistence protocol over the stored keys ("PredefinedId", "RoleInScenario", "Locked",
    // "Created", ...). Values are the QDataStream bytes of the member: 32-bit for the id, the
    // enumerations and the times, 16-bit for the author indexes, one byte for the switches.
    // Values shorter than their type read as the key's default; an enumeration value outside
    // its stored list raises VnUserException. "Locked" read while the model loads is recorded
    // as the definition lock override; otherwise it sets the lock bits of the flag word.
    bool HasProperty(const QString& name) const override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    // The reader of a child element: a predefined object of the model for the element tag of
    // its class with the attribute "_ID".
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    QString PropertyToString(const QString& name) const override;
    // The stored default of a key: the value a store leaves out.
    QString PropertyValueText(const QString& name) const override;
    // The names and values of the stored lists "/RoleInScenario/", "/LockSettingListTag/" and
    // "/ReviewStatusList/"; -1 and an empty name for what the list does not hold.
    static int StoredListValue(const QString& list, const QString& name);
    static QString StoredListName(const QString& list, int value);
    // The name as the model's token writer writes it in the locale, options being the
    // name-style word.
    virtual QString ObjectDisplayText(const VnLocaleInfo* locale, uint32_t options) const;
    // Outlineable classes override it; the base raises VnSystemException.
    void GenerateOutline() override;
    // For an element: the element of its list at its ordinal; null without a list or when the
    // ordinal is special or outside the list.
    VnNamedElement* ElementAtOwnOrdinal();

    // Clone binding, reverting to the source and documentation.
    // For an object inside a component, or a component: its counterpart in the sources of
    // the clones that enclose it. Climbing the parents, the path of objects from each clone
    // down to this object is followed below the clone's source (byKind: each step also of the
    // same kind); the counterpart in the outermost source that has one. A clone whose source
    // holds the counterpart found so far ends the climb. Null for any other object.
    VnNamedObject* FindInEnclosingComponents(bool byKind) const;
    // The first enclosing component, from EnclosingComponent outward, that is a clone of a
    // source; the climb ends with null at a component that is no child of a component.
    VnNamedObject* EnclosingClone() const;
    // For a scenario copy or a scenario root: the object registered as its original in the
    // model's scenarios; null for any other object.
    VnNamedObject* ScenarioOriginal() const;
    // Whether a child of a component differs from its counterpart in the source of an
    // enclosing clone and may be reset to it: its definition (compared as HasSameDefinition
    // does), or for a label its own text.
    bool CanRevertToSource();
    // Run a SetIsExtraCommand / SetIsMutatedCommand in the model's current transaction;
    // nothing when the flag is unchanged.
    void SetIsExtra(bool extra);
    void SetIsMutated(bool mutated);
    // Runs a SetNameListCommand in the model's current transaction (its failure passes on);
    // nothing when the list is unchanged or while undo replays. A tracked edit is counted and
    // repeated on the consolidation total (mode 0 for mode 2).
    void SetNameList(const VnNameList& names, int mode);

    // Setters of names, metadata, locks and roles. Each runs its command in the current
    // transaction of the undo manager given (the model's when null), or in one of its own when
    // none is open; a value equal to the stored one runs nothing. A command's failure is shown
    // and fails the transaction.
    void SetCreationTime(VnUndoManager* manager, uint32_t time);
    void SetCreator(VnUndoManager* manager, uint16_t author);
    void SetModificationTime(VnUndoManager* manager, uint32_t time);
    // To the start of the current transaction.
    void TouchModificationTime(VnUndoManager* manager);
    void SetModificator(VnUndoManager* manager, uint16_t author);
    // To the model's current author.
    void TouchModificator(VnUndoManager* manager);
    // The review setters count a change and repeat it in the instances of the enclosing components.
    void SetReviewStatus(VnUndoManager* manager, int32_t status);
    void SetReviewedTime(VnUndoManager* manager, uint32_t time);
    void TouchReviewedTime(VnUndoManager* manager);
    void SetReviewer(VnUndoManager* manager, uint16_t author);
    void TouchReviewer(VnUndoManager* manager);
    // Drops the documentation of kind 2 first.
    void DoSetRoleInScenario(VnUndoManager* manager, int32_t role);
    // Mutable (0x800) and children-locked (0x200) flags; a change is counted.
    void SetMutable(bool on);
    void LockChildren(bool locked);
    // The definition lock from a logical: false off, true structure and values, any other
    // value automatic. Equal to LockDefinitionValue: nothing.
    void LockDefinition(VnLogical value);
    // The undetermined logical while the lock is automatic, else whether DefinitionLockState is on.
    VnLogical LockDefinitionValue() const;
    // A lock state 0 to 4. While the model applies its selection filter the state is stored
    // as it is, with no command.
    void SetLockState(int state);
    // The lock encoded in the flag bits (0x40, 0x80, 0x100), read and written without a command.
    int LockStateFromFlags() const;
    bool IsLockDefaultFlag() const { return HasFlag(LockAuto); }
    void SetLockFlags(int state);
    // False no bit, true 0x40 and 0x80, any other value 0x100.
    void SetLockFlagsFromLogical(VnLogical value);
    void SetParTypeAndNumber(uint32_t parType, uint8_t number);
    // SetIsMutated and SetIsExtra on every descendant, not below components.
    void SetMutatedAndExtraOfChildren(bool mutated, bool extra);
    // A name through a SetNameCommand, its text normalised (NormalizeName); nothing while undo
    // replays. A tracked edit outside replication counts a change and is repeated on the
    // total of the consolidation the object belongs to.
    void SetName(const VnNameEntry& entry, int mode);
    // The five forms of one locale (mode 1); counted and repeated on the consolidation total.
    void SetNames(const VnNameForms& forms);
    void SetNamesEach(const QVector<VnNameForms>& records);
    // Replaces the Name form in the model's current locale.
    void SetCurrentNameForm(const QString& text);
    // The object's name in the model's current locale, as the name formatter writes it.
    QString LocalName() const;
    // The clone-naming rule, after a name change with a mode other than 0: an Extra object
    // inside a clone that now carries the name of an object of the clone's source becomes the
    // clone of that object (Extra cleared, Mutated when the definitions differ, the original's
    // names taken, CloneBound sent). Raises VnParser::Exception when the kinds differ.
    void BindCloneByName();
    // Raised while names are imported: the clone-naming rule is not applied then.
    // Process-wide, for the thread that changes models.
    static bool NameImportActive();
    static void SetNameImportActive(bool active);
    // The object's documentation text of that kind (0 to 2) in the model's documentation; null
    // when it has none.
    QString* FindDocumentation(int kind) const;
    // Removes the object's documentation text of that kind, recorded for undo.
    void DropDocumentation(int kind);
    // Clears the own text of a label, the documentation texts of any other object, and the
    // same of every descendant.
    void ClearDocumentation();

    // Categories of the model browser and read-only questions about objects.
    enum BrowserCategory : int {
        CurrentComponentCategory = 0,
        InterfaceCategory = 1,
        MutableCategory = 2,
        ImplementationCategory = 3,
        ComponentFunctionCategory = 4,
        SimulationCategory = 5,
        UncertaintyCategory = 6,
        CurrencyCategory = 7,
        MetricUnitCategory = 8,
        CustomaryUnitCategory = 9,
        PredefinedTypeCategory = 10,
        ScenarioCategory = 11,
        UnmodifiedScenarioCategory = 12,
        GamingCategory = 13,
    };
    // The browser category of object seen with current (the current component, or an object
    // whose enclosing component is the current one; may be null).
    static int Category(const VnNamedObject* object, const VnNamedObject* current);
    // The category's translated text; the null text for an unknown code.
    static QString CategoryText(int code);
    // The built-in number is below 0.
    bool IsUserObject() const { return mPredefinedId < 0; }
    // Whether ancestor is among object's parents (object itself not).
    static bool IsAncestorOf(const VnNamedObject* ancestor, const VnNamedObject* object);
    static bool HasAncestor(const VnNamedObject* object, const VnNamedObject* ancestor)
    {
        return IsAncestorOf(ancestor, object);
    }
    // Whether ancestor is object or one of its parents.
    static bool IsSelfOrAncestor(const VnNamedObject* ancestor, const VnNamedObject* object);
    static bool IsSelfOrAncestorOf(const VnNamedObject* object, const VnNamedObject* ancestor)
    {
        return IsSelfOrAncestor(ancestor, object);
    }
    // The parents passed from object's parent up to ancestor (excluded): all of them when
    // ancestor is null or no ancestor of object.
    static int LevelsBetween(const VnNamedObject* object, const VnNamedObject* ancestor);
    // The object is built-in submodel 1 ("globals") or lies under it.
    bool IsInModelScope() const;
    // The object is built-in submodel 2 ("scenarios") or lies under it.
    bool IsInScenariosScope() const;
    // object is set and is built-in submodel 2.
    static bool IsBuiltInSubmodel2(const VnNamedObject* object);
    bool IsBuiltInType(int32_t number) const { return Kind() == TypeKind && mPredefinedId == number; }
    // A unit marks itself metric with the bit 0x8000 that submodels use for scenario roots.
    bool IsMetricUnit() const { return Kind() == UnitKind && HasFlag(ScenarioSubmodel); }
    // For an object inside a component and not inside a nested shared one: the nearest
    // enclosing component that is a component function; else null.
    VnNamedObject* EnclosingComponentFunction() const;
    // For an object inside a nested shared component: whether other has the same outermost
    // shared component; else false.
    bool SameSharedComponent(const VnNamedObject* other) const;
    // Whether the model's error collection holds an error of the object's definition; the
    // second only for an object inside a component.
    bool HasErrorEntry() const;
    bool HasErrorsInComponent() const;
    // The object has a child, or is a variable whose definition holds a value.
    bool HasContent() const;
    bool HasNameInLocale(const VnLocaleInfo* locale) const;
    // Reviewed once, modified since, and no scenario input.
    bool NeedsReview() const;
    // The names in the model's list of authors; empty when none.
    QString ModificatorName() const;
    QString ReviewerName() const;
    // The name in the model's current locale of the built-in type of a value kind (0 to 5:
    // error, mixed, integer, real, text, logical), or the translated "list" for kind 6; empty
    // otherwise.
    QString TypeNameOfValueKind(int valueKind) const;
    // The source component of an instance; null for any other object.
    VnNamedObject* ComponentSource() const;

    // Services for the model and its user interfaces.
    // The evaluation counter that the integrator raises; 0 at construction.
    uint32_t EvaluationCounter() const { return mEvaluationCounter; }
    void SetEvaluationCounter(uint32_t count) { mEvaluationCounter = count; }
    // The selection-filter state, and a second mark that an object shares with its direct
    // children.
    uint8_t FilterState() const { return mFilterState; }
    void SetFilterState(uint8_t state) { mFilterState = state; }
    uint8_t FilterMark() const { return mFilterMark; }
    void SetFilterMarkOfChildren(uint8_t mark);
    // Calls visit on the object and then, depth first, on every descendant.
    static void VisitTree(VnNamedObject* object, const std::function<void(VnNamedObject*)>& visit);
    // The user variables (no scenario copies) that a variable's definition refers to; the set is
    // cleared first and stays empty for other objects.
    void ReferencedVariables(QSet<VnNamedObject*>& variables) const;
    bool HasReferencedVariables() const;
    // A predefined object with a name in an English locale: its names are translated in the
    // built-in names files.
    bool HasTranslatableBuiltInName() const;

    // Reads structured (LoadEquationText) or flat (LoadFlatEquationText) equation text into the
    // object; answers the objects made, or the objects the equations defined.
    QVector<VnNamedObject*> PasteEquations(QTextStream& stream);
    QVector<VnNamedObject*> PasteFlatEquations(QTextStream& stream);

protected:
    // Stores the parent of an object under construction; WhenCreated enters it in the model's
    // parent-to-children index.
    void InitParent(VnNamedObject* parent) { mParent = parent; }
    // The model of an object under construction: its parent's; null without a parent.
    static VnModel* ModelOf(const VnNamedObject* parent) { return parent ? parent->Model() : nullptr; }

private:
    friend class VnModel;
    friend class VnNamedObjectSink;

    template <typename... Parameters, typename... Arguments>
    void Broadcast(void (VnNamedObjectSink::*operation)(Parameters...), Arguments&&... arguments);
    template <typename... Parameters, typename... Arguments>
    void BroadcastToDescendants(void (VnNamedObjectSink::*operation)(Parameters...), Arguments&&... arguments);
    [[noreturn]] static void RaiseCast(int line, const char* cast);
    void MarkSubtreeForDeletion();

    uint32_t mDisplayState = 0;
    VnNamedObject* mShownAncestor = nullptr;
    VnNamedObject* mNextInDisplayList = nullptr;
    VnModel* mModel;
    uint32_t mFlags;
    int32_t mPredefinedId;
    uint32_t mObjectId;
    VnNameList mNames;
    int32_t mPendingChangeList = NoPendingChange;
    QSet<VnNamedObjectSink*> mSinks;
    uint32_t mParType = 0;
    uint8_t mNumber = 0;
    uint8_t mParameterOption = 0;
    uint8_t mParseOption = 0;
    int32_t mRoleInScenario = 0;
    uint8_t mMutated = 0;
    uint8_t mExtra = 0;
    uint8_t mDeletionMark = 0;
    uint8_t mPreferredMark = 0;
    uint8_t mScenarioState[4] = {0, 0, 0, 1};
    uint8_t mExportAsReadOnly = 1;
    uint8_t mImportAsReadOnly = 0;
    uint8_t mImportedAsReadOnly = 0;
    VnNamedObject** mPendingChangeLink = nullptr;  // the link that points at this object
    VnNamedObject* mNextPendingChange = nullptr;
    VnNamedObject* mNextInReadWriteList = nullptr;
    uint32_t mStorageWord = 0;
    VnNamedObject* mNextOfKind = nullptr;
    VnNamedObject** mKindLink = nullptr;  // the link that points at this object
    uint32_t mPassStamp = 0;
    uint32_t mChangeStamp = 0;
    uint32_t mCreated = 0;
    uint32_t mModified = 0;
    uint32_t mReviewed = 0;
    uint16_t mCreator = 0;
    uint16_t mModificator = 0;
    uint16_t mReviewer = 0;
    int32_t mReviewStatus = 0;
    int64_t mAccumulatedEvaluationTime = 0;
    int64_t mEvaluationTime = 0;
    uint32_t mRunStamp = 0;
    uint8_t mSharedConfigurationMark = 0;
    int32_t mDefinitionLockOverride = LockSettingFromFlags;
    // Held here until the parent tables of the model take it over.
    VnNamedObject* mParent = nullptr;
    uint32_t mEvaluationCounter = 0;
    uint8_t mFilterState = 0;
    uint8_t mFilterMark = 0;
};

using VnNamedObjectType = VnNamedObject::KindCode;

namespace Vn::Kernel {

// Whether ancestor is reached from object by applying Enclosing one or more times.
bool IsAncestorOf(const VnNamedObject* ancestor, const VnNamedObject* object);
// Whether ancestor is object (both null included) or an ancestor of it.
bool IsAtOrAbove(const VnNamedObject* ancestor, const VnNamedObject* object);

}  // namespace Vn::Kernel

// The visitor with which a diagram collects the definition terms that lead to its target
// object as links: VisitShownTerm filters each reference and hands the ones shown on the
// diagram to Report.
class VnNamedObject::TermVisitor
{
public:
    // excludeTarget: references to the target itself are not reported.
    TermVisitor(VnNamedObject* target, bool excludeTarget) : mTarget(target), mExcludeTarget(excludeTarget) {}
    TermVisitor(const TermVisitor&) = delete;
    TermVisitor& operator=(const TermVisitor&) = delete;
    virtual ~TermVisitor() = default;

    VnNamedObject* Target() const { return mTarget; }
    bool ExcludesTarget() const { return mExcludeTarget; }
    // Set by the walk over the definitions while it passes through the target's shown parent.
    bool PassingShownParent() const { return mPassingShownParent; }
    void SetPassingShownParent(bool passing) { mPassingShownParent = passing; }

    // Reports the reference from referring to referred found at that depth of the walk (0: the
    // referring object's own definition) unless the filter drops it; answers whether it did.
    bool VisitShownTerm(VnNamedObject* referring, VnNamedObject* referred, int level, bool first, bool second,
                        bool third);
    // Whether a reference to referred is left out, judged by where the target is shown.
    bool Excludes(const VnNamedObject* referred) const;

protected:
    // direct: found in the referring object's own definition.
    virtual void Report(VnNamedObject* referring, VnNamedObject* referred, VnNamedObject* target, bool direct,
                        bool first, bool second, bool third) = 0;

private:
    VnNamedObject* mTarget;
    bool mExcludeTarget;
    bool mPassingShownParent = false;
};

// Counts the sinks of an object that are terms of definitions; never stops the walk.
class VnNamedObject::CountTermsVisitor : public VnNamedObjectSink::SinkVisitor
{
public:
    bool Visit(VnNamedObjectSink* sink) override;
    int Count() const { return mCount; }

private:
    int mCount = 0;
};

// Finds a term whose definition's owner has the read-write mark, computing each owner's mark
// first; does nothing once found and never stops the walk.
class VnNamedObject::HasReadWriteTermVisitor : public VnNamedObjectSink::SinkVisitor
{
public:
    bool Visit(VnNamedObjectSink* sink) override;
    bool Found() const { return mFound; }

private:
    bool mFound = false;
};
