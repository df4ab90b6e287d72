#include "types/VnNamedElement.h"

VnNamedElement::VnNamedElement(int objectId) : VnNamedObject(objectId) {}

VnNamedElement::~VnNamedElement() = default;
