#include "vnserializable.h"

std::atomic<VnSerializable*> VnSerializable::sCurrentContext{nullptr};

VnSerializable::~VnSerializable()
{
    // A context that goes while it is current must not be read afterwards.
    VnSerializable* self = this;
    sCurrentContext.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}
