#pragma once

#include "VnNamedObject.h"
#include "tokens/VnFunctionSignature.h"

#include <QVector>

// Base of every function an equation can call: a named object of kind 1 that answers the
// questions about its syntax (written forms, argument counts) and carries its signatures,
// one per calling form, in the order the forms are shown.
class VnFunction : public VnNamedObject
{
public:
    // A built-in function of the model with its built-in number: linked into the model and
    // entered as its predefined function of that number.
    VnFunction(VnModel* model, int32_t number);
    ~VnFunction() override;

    int Kind() const override { return FunctionKind; }
    VnFunction* CastToFunction() override { return this; }

    const QVector<VnFunctionSignature>& Signatures() const { return mSignatures; }
    void AppendSignature(const VnFunctionSignature& signature) { mSignatures.append(signature); }

    // Whether the function may be written before one operand, between two or after one.
    virtual bool HasPrefixForm() const { return false; }
    virtual bool HasInfixForm() const { return false; }
    virtual bool HasPostfixForm() const { return false; }
    bool HasOperatorForm() const { return HasPrefixForm() || HasInfixForm() || HasPostfixForm(); }
    // The most arguments a call takes (255 at most).
    virtual int GreatestParameterCount() const = 0;

private:
    QVector<VnFunctionSignature> mSignatures;
};
