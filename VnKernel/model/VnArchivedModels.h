#pragma once

#include <QHash>
#include <QSet>
#include <QVector>

class VnNamedObject;

// The scenarios of a model as far as the change rules read them: the scenario roots, which
// scenario holds an object by value, the copies of the current scenario, the links between
// scenario inputs and the sensitivity parameters that scenarios depend on. Objects are not
// owned; whoever removes an object from the model removes its entries here.
class VnArchivedModels
{
public:
    // The root objects of the scenarios (submodels carrying ScenarioSubmodel), in the order added.
    const QVector<VnNamedObject*>& Scenarios() const { return mScenarios; }
    bool HasScenarios() const { return !mScenarios.isEmpty(); }
    void AddScenario(VnNamedObject* root);
    bool HasScenario(const VnNamedObject* root) const { return mScenarios.contains(const_cast<VnNamedObject*>(root)); }
    // The selected scenario's root; null when none is selected. A root that is forgotten is
    // no longer selected.
    VnNamedObject* SelectedScenario() const { return mSelectedScenario; }
    void SelectScenario(VnNamedObject* root) { mSelectedScenario = root; }

    // The root of the scenario that uses the object by value; null when none does.
    VnNamedObject* ScenarioUsingByValue(const VnNamedObject* object) const { return mUsedByValue.value(object); }
    // A null scenario removes the use.
    void SetUsedByValue(const VnNamedObject* object, VnNamedObject* scenario);

    // The object's copy in the current scenario, and the original of a copy; null when none.
    VnNamedObject* CopyOf(const VnNamedObject* original) const { return mCopies.value(original); }
    VnNamedObject* OriginalOf(const VnNamedObject* copy) const { return mOriginals.value(copy); }
    void SetCopy(VnNamedObject* original, VnNamedObject* copy);
    // Forgets the object as a scenario root, as a copy and as the original of a copy.
    void RemoveObject(const VnNamedObject* object);

    // The input of another scenario that a scenario input is linked to; null when none.
    VnNamedObject* LinkedInputOf(const VnNamedObject* input) const { return mLinkedInputs.value(input); }
    // A null input removes the link.
    void SetLinkedInput(const VnNamedObject* input, VnNamedObject* linked);
    // The last input reached by following the links from input (input itself when it has no
    // link). A chain that comes back to an input it passed ends at the input before the loop.
    VnNamedObject* LinkedInputChainEnd(VnNamedObject* input) const;

    // Whether a scenario depends on the sensitivity parameter with that index.
    bool DependsOnSensitivityParameter(int index) const { return mSensitivityParameters.contains(index); }
    void SetDependsOnSensitivityParameter(int index, bool depends);

    // The removal of an object from the model, bracketing the removal of its descendants:
    // between the two the object counts as being removed.
    void PrepareRemoval(const VnNamedObject* object) { mBeingRemoved.insert(object); }
    void FinishRemoval(const VnNamedObject* object) { mBeingRemoved.remove(object); }
    bool IsBeingRemoved(const VnNamedObject* object) const { return mBeingRemoved.contains(object); }

private:
    QVector<VnNamedObject*> mScenarios;
    VnNamedObject* mSelectedScenario = nullptr;
    QHash<const VnNamedObject*, VnNamedObject*> mUsedByValue;
    QHash<const VnNamedObject*, VnNamedObject*> mCopies;
    QHash<const VnNamedObject*, VnNamedObject*> mOriginals;
    QHash<const VnNamedObject*, VnNamedObject*> mLinkedInputs;
    QSet<int> mSensitivityParameters;
    QSet<const VnNamedObject*> mBeingRemoved;
};
