#include "tokens/VnKeyword.h"

VnKeyword::VnKeyword(int id) : VnNamedObject(nullptr, 0, id, static_cast<uint32_t>(-1))
{
    WhenCreated();
}

VnKeyword::~VnKeyword()
{
    WhenDestroyed();
}
