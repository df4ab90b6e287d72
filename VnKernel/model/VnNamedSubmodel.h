#pragma once

#include "VnNamedObject.h"
#include "base/VnPtr.h"
#include "objects/VnNamedObjectSink.h"
#include "tokens/VnDefinition.h"

#include <QString>

#include <cstdint>

class VnModel;
class VnType;

// A submodel (kind 5): a named object that groups other objects. The model's root, its global
// settings, every scenario and the user's own groups are submodels. Its definition is no
// equation but the record of its place in the object-list type that lists it.
class VnNamedSubmodel : public VnNamedObject
{
public:
    // The integer error value: no place in an object list.
    static constexpr int32_t NoListPosition = 0x7FFFFFFF;

    // The record that ties the submodel to the object list that holds it.
    class SubmodelDefinition : public VnDefinition
    {
    public:
        explicit SubmodelDefinition(VnNamedSubmodel* owner);
        ~SubmodelDefinition() override;

        // A submodel's definition names nothing and writes no tokens.
        void WriteTokens(VnTokenlist& tokens) const override;
        bool HasTokens() const override { return false; }
        bool HasUnparsedText() const override { return false; }
        // The sources stay empty.
        void ClearSources() override;

        int32_t ListMemberships() const { return mListMemberships; }
        void SetListMemberships(int32_t count) { mListMemberships = count; }
        VnType* ObjectList() const { return mObjectList.get(); }
        void SetObjectList(VnType* list) { mObjectList = list; }
        int32_t ElementNumber() const { return mElementNumber; }
        void SetElementNumber(int32_t number) { mElementNumber = number; }
        int32_t ListPosition() const { return mListPosition; }
        void SetListPosition(int32_t position) { mListPosition = position; }

    private:
        int32_t mListMemberships = 0;
        VnPtr<VnType> mObjectList;
        int32_t mElementNumber = 0;
        int32_t mListPosition = NoListPosition;
    };

    // Marks for recomputation the consolidations whose total is a variable that refers to the
    // visited object; never stops the walk.
    class ConsolidateVisitor : public VnNamedObjectSink::SinkVisitor
    {
    public:
        bool Visit(VnNamedObjectSink* sink) override;
    };

    // Made in the model under the parent (null for a top-level submodel); builtInNumber -1 for
    // a submodel the user made, else its place in the model's table of built-in submodels. A
    // scenario root (ScenarioSubmodel) is registered with the model's scenarios.
    VnNamedSubmodel(VnModel* model, VnNamedObject* parent, uint32_t flags, int32_t builtInNumber = -1);
    ~VnNamedSubmodel() override;

    int Kind() const override { return SubmodelKind; }
    VnNamedSubmodel* CastToSubmodel() override { return this; }
    QString Tag() const override;
    // "submodel %1": the pattern of the names of new submodels.
    QString NameTemplate() const override;
    // A submodel has no definition text.
    using VnNamedObject::Text;
    QString Text(const VnLocaleInfo* locale, uint32_t nameStyle, uint32_t options) const override;
    // A new submodel under parent with this one's lock bits (0x3C0) and its names.
    VnNamedObject* Clone(VnNamedObject* parent) override;
    // A scenario copy under parent: the flags Mutable and ChildOfComponent of this one plus
    // ScenarioCopy; the parameter settings, names, times and authors go along.
    VnNamedSubmodel* ScenarioCopyUnder(VnNamedObject* parent);

    SubmodelDefinition* Definition() { return &mDefinition; }
    const SubmodelDefinition* Definition() const { return &mDefinition; }

    // The place in an object list, set when the object-list type that lists the submodel is
    // compiled.
    int32_t ListPosition() const { return mDefinition.ListPosition(); }
    int32_t ElementNumber() const { return mDefinition.ElementNumber(); }
    void SetElementNumber(int32_t number) { mDefinition.SetElementNumber(number); }
    // A new position marks the definition changed (state 0x40) and lets the consolidations that
    // depend on the submodel recompute; the same position changes nothing.
    void SetListPosition(int32_t position);
    VnType* ObjectList() const { return mDefinition.ObjectList(); }
    void SetObjectList(VnType* list) { mDefinition.SetObjectList(list); }
    void AddListMembership() { mDefinition.SetListMemberships(mDefinition.ListMemberships() + 1); }
    void RemoveListMembership() { mDefinition.SetListMemberships(mDefinition.ListMemberships() - 1); }
    int32_t ListMembershipCount() const { return mDefinition.ListMemberships(); }
    bool IsInOneObjectList() const { return mDefinition.ListMemberships() == 1 && ObjectList(); }
    bool HasAtMostOneListMembership() const { return mDefinition.ListMemberships() < 2; }

    // Scenarios. Whether the model's scenarios know a scenario rooted here; when not, reason
    // (where given) is "No such scenario.".
    bool CheckScenario(QString* reason) const;
    // Makes the scenario rooted here the selected one of the model's scenarios.
    void SelectScenario();

    // The definition state bit of a changed definition.
    static constexpr uint32_t DefinitionChanged = 0x40;

private:
    SubmodelDefinition mDefinition;
};
