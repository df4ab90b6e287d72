#include "model/VnModel.h"

#include "objects/VnSymbolTable.h"

VnSymbolTable* VnModel::NewSymbolTable(VnModel* model)
{
    return new VnSymbolTable(model);
}

void VnModel::SymbolTableDeleter::operator()(VnSymbolTable* table) const
{
    delete table;
}
