#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

class VnModel;

// The word of a signature word code (2 to 197), translated where the word is; empty for
// every other code. The model is not consulted.
QString SignatureWord(const VnModel* model, int32_t code);

// The type of a parameter or a result: what the value means and its shape (0 scalar).
struct VnSignatureType {
    int32_t valueKind = 0;
    int32_t shape = 0;

    // "shape:kind", or whichever of the two texts is not empty.
    QString Text() const;
};

// One formal parameter of a signature.
struct VnSignatureParameter {
    int32_t nameCode = 0;  // a word code; 0 when the name is given as text
    VnSignatureType type;
    int32_t defaultCode = 0;  // 0 required, 1 optional, 2 and above optional with that word
    QString nameText;         // used instead of the name code when not empty
    QString defaultText;      // shown as the default when not empty and the parameter is optional

    // The parameter as a tip shows it: its name, the first "#" replaced by repetition + 1;
    // withType adds ":" and the type, then "=" and the default or ":opt".
    QString Text(const VnModel* model, int repetition, bool withType) const;
};

// One calling form of a function.
struct VnFunctionSignature {
    enum Notation : int32_t {
        Call = 0,
        Prefix = 1,
        Infix = 2,
        Postfix = 3,
    };

    VnSignatureType result;
    QVector<VnSignatureParameter> parameters;
    int32_t notation = Call;
    int32_t bindingStrength = 11;
    int32_t functionValue = 0;
    // The first parameter of the group that repeats after the last one; -1 when none does.
    int32_t firstRepeated = -1;
};
