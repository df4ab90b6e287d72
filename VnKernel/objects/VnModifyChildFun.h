#pragma once

#include "VnNamedObject.h"

// A change that VnNamedObject::ModifyChildren applies to each descendant of an object.
class VnNamedObject::ModifyChildFun
{
public:
    ModifyChildFun() = default;
    ModifyChildFun(const ModifyChildFun&) = delete;
    ModifyChildFun& operator=(const ModifyChildFun&) = delete;
    virtual ~ModifyChildFun() = default;

    virtual void Modify(VnNamedObject* child) = 0;
};

// After a reparenting: sets or clears ChildOfComponent and tells the child's sinks
// (StructureChanged); a child that leaves a component also gets ParType and Number 0 through
// the undoable command, in the model's current transaction.
class VnNamedObject::SetChildOfComponentFun : public VnNamedObject::ModifyChildFun
{
public:
    explicit SetChildOfComponentFun(bool childOfComponent) : mChildOfComponent(childOfComponent) {}
    void Modify(VnNamedObject* child) override;

private:
    bool mChildOfComponent;
};

// Hands both flags to VnNamedObject::SetChildFlags.
class VnNamedObject::SetChildOfTemplateFun : public VnNamedObject::ModifyChildFun
{
public:
    SetChildOfTemplateFun(bool childOfTemplate, bool childOfComponent)
        : mChildOfTemplate(childOfTemplate), mChildOfComponent(childOfComponent)
    {
    }
    void Modify(VnNamedObject* child) override;

private:
    bool mChildOfTemplate;
    bool mChildOfComponent;
};
