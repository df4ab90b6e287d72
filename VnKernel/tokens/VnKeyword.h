#pragma once

#include "VnNamedObject.h"

// A reserved word or symbol of the equation language: a named object of kind 0 whose predefined
// number is its keyword id (0 to 85, the same in every model). A token that stands for a
// keyword is an ordinary name token whose object is the keyword.
class VnKeyword : public VnNamedObject
{
public:
    // A keyword of no model; a model's keywords are made with the model.
    explicit VnKeyword(int id);
    ~VnKeyword() override;

    int Kind() const override { return KeywordKind; }
    VnKeyword* CastToKeyword() override { return this; }
    // Keywords are never stored as elements: raises VnSystemException.
    QString Tag() const override;
    int Id() const { return PredefinedId(); }
};
