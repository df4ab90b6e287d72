// Decoding HTML entities of any UTF-16 text, unpaired surrogates included.
#include "base/VnText.h"

#include "VnFuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    const QString decoded = Vn::Kernel::DecodeHtmlEntities(text);
    // Every entity is at least as long as what it stands for.
    if (decoded.size() > text.size())
        std::abort();
    return 0;
}
