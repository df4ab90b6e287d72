#include "objects/VnFlatEquationLoader.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"

VnSymbolTable::FlatEquationLoader::FlatEquationLoader(QTextStream& stream, VnSymbolTable& table,
                                                      VnNamedObject* target)
    : VnFlatOrvoEquationParser(stream), mTable(table), mTarget(target)
{
}

void VnSymbolTable::FlatEquationLoader::Equation(const QString& text, int32_t)
{
    VnNamedObject* object = nullptr;
    mTable.Model()->DefineFromEquation(mTarget, text, mTable.Locales()->CurrentLocale(), object, true);
    mDefined.append(object);
}

QVector<VnNamedObject*> LoadFlatEquationText(VnSymbolTable& table, QTextStream& stream, VnNamedObject* target)
{
    VnSymbolTable::FlatEquationLoader loader(stream, table, target);
    loader.Read();
    // Inside a component the definitions would be written again from their tokens here, once
    // definitions keep the tokens their text is parsed into.
    return loader.Defined();
}
