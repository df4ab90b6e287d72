#pragma once

// The base of every object that can be selected.
class VnSelectable
{
public:
    virtual ~VnSelectable();
};
