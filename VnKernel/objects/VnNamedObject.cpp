#include "VnNamedObject.h"

#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnSinkBroadcast.h"
#include "objects/VnSymbolTable.h"
#include "values/VnCode32.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Process-wide lists of the thread that changes models.
VnNamedObject* sDisplayList = nullptr;
VnNamedObject* sReadWriteList = nullptr;

struct KindWords {
    const char* context;
    const char* name;
    const char* tag;
};

const KindWords sKindWords[VnNamedObject::KindCount] = {
    {"VnKeyword::TypeNameReserved", QT_TRANSLATE_NOOP("VnKeyword::TypeNameReserved", "reserved"), "res"},
    {"VnFunction::TypeNameFunction", QT_TRANSLATE_NOOP("VnFunction::TypeNameFunction", "function"), "fun"},
    {"VnNamedUnit::TypeNameUnit", QT_TRANSLATE_NOOP("VnNamedUnit::TypeNameUnit", "unit"), "unit"},
    {"VnNamedElement::TypeNameElement", QT_TRANSLATE_NOOP("VnNamedElement::TypeNameElement", "element"),
     "element"},
    {"VnNamedComponent::TypeNameComponent",
     QT_TRANSLATE_NOOP("VnNamedComponent::TypeNameComponent", "component"), "component"},
    {"VnNamedSubmodel::TypeNameSubmodel", QT_TRANSLATE_NOOP("VnNamedSubmodel::TypeNameSubmodel", "submodel"),
     "submodel"},
    {"VnNamedVariable::TypeNameVariable", QT_TRANSLATE_NOOP("VnNamedVariable::TypeNameVariable", "variable"),
     "var"},
    {"VnNamedLabel::TypeNameLabel", QT_TRANSLATE_NOOP("VnNamedLabel::TypeNameLabel", "label"), "label"},
    {"VnNamedType::TypeNameType", QT_TRANSLATE_NOOP("VnNamedType::TypeNameType", "type"), "type"},
    {"VnNamedIndex::TypeNamedIndex", QT_TRANSLATE_NOOP("VnNamedIndex::TypeNamedIndex", "index"), "idx"},
    {"VnNamedVariable::TypeNameProbe", QT_TRANSLATE_NOOP("VnNamedVariable::TypeNameProbe", "probe"), "probe"},
    {"VnUnknownObject::TypeNameUnknown", QT_TRANSLATE_NOOP("VnUnknownObject::TypeNameUnknown", "unknown"),
     "unknown"},
    {"VnTemporaryObject::TypeNameTemporary",
     QT_TRANSLATE_NOOP("VnTemporaryObject::TypeNameTemporary", "temporary"), "temporary"},
    {"VnNamedDiagram::TypeNameDiagram", QT_TRANSLATE_NOOP("VnNamedDiagram::TypeNameDiagram", "diagram"),
     "diagram"},
};

const KindWords& WordsOfKind(int kind, const char* method)
{
    if (kind < 0 || kind >= VnNamedObject::KindCount)
        throw VnSystemException(__LINE__, "VnKernel/VnNamedObject",
                                Vn::Kernel::InvalidCaseText().arg(QLatin1String(method)));
    return sKindWords[kind];
}

// Locale objects by the name they were looked up by; made on first use, kept for the process.
struct LocaleTable {
    QMutex mutex;
    std::map<QString, std::unique_ptr<VnLocaleInfo>> locales;
};

LocaleTable& Locales()
{
    static LocaleTable table;
    return table;
}

QString LanguageOf(const QString& localeName)
{
    return localeName.section(QLatin1Char('_'), 0, 0);
}

// Removes object from a process-wide singly linked list threaded through next.
void Unthread(VnNamedObject*& head, VnNamedObject* object, VnNamedObject* VnNamedObject::*next)
{
    for (VnNamedObject** link = &head; *link; link = &((*link)->*next)) {
        if (*link == object) {
            *link = object->*next;
            object->*next = nullptr;
            return;
        }
    }
}

}  // namespace

VnNamedObject::VnNamedObject(VnModel* model, uint32_t flags, int32_t predefinedId, uint32_t objectId)
    : mModel(model), mFlags(flags), mPredefinedId(predefinedId), mObjectId(objectId)
{
    if (mPredefinedId < 0 && mModel && !mModel->IsReplaying()) {
        mCreated = mModified = mModel->TransactionTime();
        mCreator = mModificator = static_cast<uint16_t>(mModel->CurrentAuthor());
    }
}

VnNamedObject::VnNamedObject(int objectId) : VnNamedObject(nullptr, 0, -1, static_cast<uint32_t>(objectId)) {}

VnNamedObject::~VnNamedObject()
{
    // The derived destructor has taken the object out of its model (WhenDestroyed).
    if (mModel)
        mModel->RemovePendingDefinitionTexts(this);
    if (mKindLink) {
        *mKindLink = mNextOfKind;
        if (mNextOfKind)
            mNextOfKind->mKindLink = mKindLink;
    }
    // The process-wide lists must not keep a destroyed object.
    if (mDisplayState & 1)
        Unthread(sDisplayList, this, &VnNamedObject::mNextInDisplayList);
    if (mFlags & ReadWriteComputed)
        Unthread(sReadWriteList, this, &VnNamedObject::mNextInReadWriteList);
    // The sinks are not told; they stay alive detached, so destroying them later is safe.
    for (VnNamedObjectSink* sink : qAsConst(mSinks))
        sink->mObject = nullptr;
    mSinks.clear();
    VnSinkBroadcast::ObjectGone(this);
}

QString VnNamedObject::TypeName() const { return TypeNameOfKind(Kind()); }

QString VnNamedObject::TypeTag() const { return TypeTagOfKind(Kind()); }

QString VnNamedObject::TypeNameOfKind(int kind)
{
    const KindWords& words = WordsOfKind(kind, "VnNamedObject::TypeNameOfKind");
    return QCoreApplication::translate(words.context, words.name);
}

QString VnNamedObject::TypeTagOfKind(int kind)
{
    return QLatin1String(WordsOfKind(kind, "VnNamedObject::TypeTagOfKind").tag);
}

void VnNamedObject::RaiseCast(int line, const char* cast)
{
    throw VnSystemException(line, "include/VnNamedObject", Vn::Kernel::NeverCalledText(QLatin1String(cast)));
}

VnProbe* VnNamedObject::CastToProbe() { RaiseCast(__LINE__, "CastToProbe"); }
VnNamedVariable* VnNamedObject::CastToVariable() { RaiseCast(__LINE__, "CastToVariable"); }
VnNamedType* VnNamedObject::CastToType() { RaiseCast(__LINE__, "CastToType"); }
VnNamedUnit* VnNamedObject::CastToUnit() { RaiseCast(__LINE__, "CastToUnit"); }
VnKeyword* VnNamedObject::CastToKeyword() { RaiseCast(__LINE__, "CastToKeyword"); }
VnFunction* VnNamedObject::CastToFunction() { RaiseCast(__LINE__, "CastToFunction"); }
VnNamedElement* VnNamedObject::CastToElement() { RaiseCast(__LINE__, "CastToElement"); }
VnNamedIndex* VnNamedObject::CastToIndex() { RaiseCast(__LINE__, "CastToIndex"); }
VnNamedComponent* VnNamedObject::CastToComponent() { RaiseCast(__LINE__, "CastToComponent"); }
VnNamedSubmodel* VnNamedObject::CastToSubmodel() { RaiseCast(__LINE__, "CastToSubmodel"); }
VnNamedLabel* VnNamedObject::CastToLabel() { RaiseCast(__LINE__, "CastToLabel"); }
VnNamedDiagram* VnNamedObject::CastToDiagram() { RaiseCast(__LINE__, "CastToDiagram"); }
VnUnknownObject* VnNamedObject::CastToUnknown() { RaiseCast(__LINE__, "CastToUnknown"); }

// --- parent and enclosing chain

void VnNamedObject::SetParent(VnNamedObject* parent)
{
    VnNamedObject* previous = mParent;
    mParent = parent;
    if (mModel && mModel->SymbolTable())
        mModel->SymbolTable()->MoveInChildrenIndex(this, previous, parent);
    else if (mModel)
        mModel->MoveChild(this, previous, parent);
}

VnNamedObject* VnNamedObject::Enclosing() const
{
    return const_cast<VnNamedObject*>(Parent());
}

QVector<VnNamedObject*> VnNamedObject::Children() const
{
    return mModel ? mModel->ChildrenOf(this) : QVector<VnNamedObject*>();
}

QVector<VnNamedObject*> VnNamedObject::AncestorPath(const VnNamedObject* stop) const
{
    QVector<VnNamedObject*> path;
    for (const VnNamedObject* object = this; object && object != stop; object = object->Parent())
        path.prepend(const_cast<VnNamedObject*>(object));
    return path;
}

QVector<VnNameList> VnNamedObject::AncestorNames(const VnNamedObject* stop) const
{
    QVector<VnNameList> names;
    for (const VnNamedObject* object : AncestorPath(stop))
        names.append(object->Names());
    return names;
}

bool VnNamedObject::IsChildOfTemplate() const
{
    const VnNamedObject* parent = Parent();
    if (!parent)
        return false;
    return parent->HasFlag(ChildOfTemplate) || (parent->Kind() == ComponentKind && parent->HasFlag(TemplateComponent));
}

// --- names

QString VnNamedObject::Text(const VnLocaleInfo* locale, int form) const
{
    for (const VnNameEntry& entry : mNames) {
        if (entry.Locale() == locale && entry.Form() == form)
            return entry.Text();
    }
    return QString();
}

QString VnNamedObject::Name(const QString& language) const
{
    const VnNameEntry* best = nullptr;
    int bestScore = 0;
    for (const VnNameEntry& entry : mNames) {
        const QString name = LocaleName(entry.Locale());
        const int match = name == language ? 0 : (LanguageOf(name) == LanguageOf(language) ? 1 : 2);
        const int score = 2 * match + (entry.Form() == 0 ? 0 : 1);
        if (!best || score < bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    return best ? best->Text() : QString();
}

void VnNamedObject::SetName(const VnNameEntry& entry)
{
    DropGeneratedNameFor(entry);
    StoreName(entry);
}

void VnNamedObject::StoreName(const VnNameEntry& entry)
{
    for (int i = 0; i < mNames.size(); ++i) {
        if (mNames[i].Locale() == entry.Locale() && mNames[i].Form() == entry.Form()) {
            if (entry.IsEmpty())
                mNames.removeAt(i);
            else
                mNames[i].SetText(entry.Text());
            return;
        }
    }
    if (!entry.IsEmpty())
        mNames.append(entry);
}

void VnNamedObject::SetName(const QString& language, const QString& text)
{
    SetName(VnNameEntry(LocaleByName(language), text, 0));
}

QString VnNamedObject::DebugName() const
{
    return mNames.isEmpty() ? QString() : mNames.first().Text();
}

bool VnNamedObject::HasNameEntry(const VnNameList& list, const VnNameEntry& entry)
{
    for (const VnNameEntry& candidate : list) {
        if (candidate.Form() == entry.Form() && candidate == entry)
            return true;
    }
    return false;
}

int VnNamedObject::NameForm(bool longForm, bool plural)
{
    return (longForm ? 0 : 1) + (plural ? 2 : 0);
}

VnNameList VnNamedObject::NameListFromValue(const QVariant& value)
{
    VnNameList names;
    const QVariantList items = value.toList();
    for (const QVariant& item : items) {
        const QVariantList parts = item.toList();
        if (parts.size() != 3)
            continue;
        names.append(VnNameEntry(LocaleByName(parts[1].toString()), parts[2].toString(), parts[0].toInt()));
    }
    return names;
}

const VnLocaleInfo* VnNamedObject::LocaleByName(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    LocaleTable& table = Locales();
    QMutexLocker lock(&table.mutex);
    std::unique_ptr<VnLocaleInfo>& locale = table.locales[name];
    if (!locale)
        locale = std::make_unique<VnLocaleInfo>(QLocale(name));
    return locale.get();
}

QString VnNamedObject::LocaleName(const VnLocaleInfo* locale)
{
    if (!locale)
        return QString();
    LocaleTable& table = Locales();
    QMutexLocker lock(&table.mutex);
    for (const auto& entry : table.locales) {
        if (entry.second.get() == locale)
            return entry.first;
    }
    return locale->Locale().name();
}

// --- authoring and locks

QString VnNamedObject::CreatorName() const
{
    return mModel ? mModel->AuthorNames().value(mCreator) : QString();
}

bool VnNamedObject::HasAutoDefinitionLock() const
{
    return mDefinitionLockOverride == LockSettingAuto
        || (mDefinitionLockOverride == LockSettingFromFlags && (mFlags & LockAuto));
}

int VnNamedObject::DefinitionLockState() const
{
    const bool forcedDiagram = Kind() == DiagramKind && mModel && mModel->ForcesDiagramLocks();
    switch (mDefinitionLockOverride) {
    case LockSettingOff:
        return forcedDiagram ? LockSettingStructure : LockSettingOff;
    case LockSettingStructure:
    case LockSettingOn:
        return mModel && mModel->AppliesSelectionFilter() ? int(LockSettingOff) : mDefinitionLockOverride;
    default:
        if (mFlags & LockOn)
            return LockSettingOn;
        if (forcedDiagram)
            return LockSettingStructure;
        return (mFlags & LockStructure) ? LockSettingStructure : LockSettingOff;
    }
}

// --- deletion mark

void VnNamedObject::MarkForDeletion()
{
    if (mDeletionMark || Kind() == IndexKind)
        return;
    if (mModel && mPendingChangeList != LaterDestruction && mPendingChangeList != LaterDestructionOfScenarioCopy)
        mModel->RecordForDeletion(this);
    mDeletionMark = 1;
    for (VnNamedObject* child : Children()) {
        if (!child->mDeletionMark)
            child->MarkSubtreeForDeletion();
    }
}

void VnNamedObject::MarkSubtreeForDeletion()
{
    mDeletionMark = 1;
    for (VnNamedObject* child : Children()) {
        if (!child->mDeletionMark)
            child->MarkSubtreeForDeletion();
    }
}

void VnNamedObject::UnmarkForDeletion()
{
    mDeletionMark = 0;
    for (VnNamedObject* child : Children()) {
        if (child->mDeletionMark)
            child->UnmarkForDeletion();
    }
}

void VnNamedObject::CollectUnmarkedSubtree(QSet<VnNamedObject*>& set)
{
    if (mDeletionMark || set.contains(this))
        return;
    set.insert(this);
    for (VnNamedObject* child : Children())
        child->CollectUnmarkedSubtree(set);
}

void VnNamedObject::ClearImportedFlags(VnModel* model)
{
    for (int kind = 0; kind < KindCount; ++kind) {
        for (VnNamedObject* object : model->ObjectsOfKind(kind))
            object->mFlags &= ~uint32_t(Imported);
    }
}

// --- display pass

void VnNamedObject::SetDisplayState(uint32_t state)
{
    const bool linked = mDisplayState & 1;
    if (!linked && state != 0) {
        mNextInDisplayList = sDisplayList;
        sDisplayList = this;
    }
    mDisplayState = (linked || state != 0) ? (state | 1) : state;
}

void VnNamedObject::ComputeShownAncestor()
{
    if (!(mDisplayState & 1))
        SetDisplayState(mDisplayState | 1);
    mShownAncestor = nullptr;
    for (VnNamedObject* ancestor = Parent(); ancestor; ancestor = ancestor->Parent()) {
        if (ancestor->mDisplayState & 2) {
            mShownAncestor = ancestor;
            break;
        }
    }
}

void VnNamedObject::ResetDisplayStates()
{
    while (VnNamedObject* object = sDisplayList) {
        sDisplayList = object->mNextInDisplayList;
        object->mNextInDisplayList = nullptr;
        object->mDisplayState = 0;
        object->mShownAncestor = nullptr;
    }
}

// --- read-write mark

void VnNamedObject::MarkReadWriteComputed()
{
    const bool listed = mFlags & ReadWriteComputed;
    mFlags = (mFlags & ~uint32_t(ReadWriteComputing)) | ReadWriteComputed;
    if (!listed) {
        mNextInReadWriteList = sReadWriteList;
        sReadWriteList = this;
    }
}

void VnNamedObject::ResetReadWriteList()
{
    while (VnNamedObject* object = sReadWriteList) {
        sReadWriteList = object->mNextInReadWriteList;
        object->mNextInReadWriteList = nullptr;
        object->mFlags &= ~uint32_t(ReadWriteComputing | ReadWriteComputed);
    }
}

// --- evaluation time

int64_t& VnNamedObject::EvaluationTimeSlot()
{
    if (mModel && mModel->RunCounter() != mRunStamp) {
        mRunStamp = mModel->RunCounter();
        mEvaluationTime = 0;
    }
    return mEvaluationTime;
}

double VnNamedObject::RunEvaluationSeconds() const
{
    if (!mModel)
        return double(mEvaluationTime) / double(PerformanceFrequency());
    std::lock_guard<VnRecursiveMutex> lock(mModel->RecursiveLock());
    return double(mEvaluationTime) / double(PerformanceFrequency());
}

double VnNamedObject::EvaluationSeconds() const
{
    if (!mModel)
        return double(mAccumulatedEvaluationTime) / double(PerformanceFrequency());
    std::lock_guard<VnRecursiveMutex> lock(mModel->RecursiveLock());
    return double(mAccumulatedEvaluationTime) / double(PerformanceFrequency());
}

bool VnNamedObject::EvaluationTimeLess(const VnNamedObject* a, const VnNamedObject* b)
{
    return a->mAccumulatedEvaluationTime < b->mAccumulatedEvaluationTime;
}

int64_t VnNamedObject::PerformanceCounter()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

int64_t VnNamedObject::PerformanceFrequency()
{
    using Period = std::chrono::steady_clock::period;
    return Period::den / Period::num;
}

// --- list operations; the list element and the named type override them

int VnNamedObject::Level() const { return 0; }
void VnNamedObject::SetLevel(int) {}
int VnNamedObject::LevelOrdinal() const { return VnCode32::Empty; }
void VnNamedObject::SetLevelOrdinal(int) {}
void VnNamedObject::LeaveList() {}
void VnNamedObject::SetGroupRange(const VnElementListType&, int, int) {}

namespace Vn::Kernel {

bool IsAtOrAbove(const VnNamedObject* ancestor, const VnNamedObject* object)
{
    return ancestor == object || (ancestor && object && IsAncestorOf(ancestor, object));
}

bool IsAncestorOf(const VnNamedObject* ancestor, const VnNamedObject* object)
{
    for (const VnNamedObject* outer = object->Enclosing(); outer; outer = outer->Enclosing()) {
        if (outer == ancestor)
            return true;
    }
    return false;
}

}  // namespace Vn::Kernel
