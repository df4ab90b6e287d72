#include "VnFunction.h"

VnFunction::VnFunction(VnModel* model, int32_t number) : VnNamedObject(model, 0, number, 0)
{
    WhenCreated();
}

VnFunction::~VnFunction()
{
    WhenDestroyed();
}
