#pragma once

#include "objects/VnSymbolTable.h"
#include "tokens/VnFlatOrvoEquationParser.h"

#include <QVector>

class QTextStream;
class VnNamedObject;

// Reads flat equation text into a target object: each equation defines (or makes) the target's
// child it names (VnModel::DefineFromEquation), in the symbol table's current locale.
class VnSymbolTable::FlatEquationLoader : public VnFlatOrvoEquationParser
{
public:
    FlatEquationLoader(QTextStream& stream, VnSymbolTable& table, VnNamedObject* target);

    // The objects the equations defined so far, one per equation, in their order.
    const QVector<VnNamedObject*>& Defined() const { return mDefined; }

protected:
    void Equation(const QString& text, int32_t equalsColumn) override;

private:
    VnSymbolTable& mTable;
    VnNamedObject* mTarget;
    QVector<VnNamedObject*> mDefined;
};

// Reads the whole text with a FlatEquationLoader and answers the objects it defined. Errors of
// the text and of a definition end the load with their VnUserException; what was defined until
// then stays with the caller's transaction.
QVector<VnNamedObject*> LoadFlatEquationText(VnSymbolTable& table, QTextStream& stream, VnNamedObject* target);
