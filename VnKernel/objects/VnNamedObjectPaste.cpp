#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnEquationLoader.h"
#include "objects/VnFlatEquationLoader.h"

// Pasting equation text into an object.

QVector<VnNamedObject*> VnNamedObject::PasteEquations(QTextStream& stream)
{
    return mModel ? LoadEquationText(*mModel->SymbolTable(), stream, this) : QVector<VnNamedObject*>();
}

QVector<VnNamedObject*> VnNamedObject::PasteFlatEquations(QTextStream& stream)
{
    return mModel ? LoadFlatEquationText(*mModel->SymbolTable(), stream, this) : QVector<VnNamedObject*>();
}
