// Stored tokens: any bytes either read as token records or raise the reader's user error, and
// what was read writes as text and stores again.
#include "tokens/VnToken.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"

#include "VnFuzzInput.h"

#include <QBuffer>

namespace {

class FuzzOwner : public VnNamedObject
{
public:
    int Kind() const override { return VariableKind; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzOwner owner;
    QBuffer buffer;
    buffer.setData(FuzzBytes(data, size));
    buffer.open(QIODevice::ReadOnly);
    VnTokenlist list(&owner);
    try {
        uint32_t layout = 0;
        VnToken token;
        while (VnToken::RToken::Read(buffer, &owner, &layout, &token))
            list.AppendItem(VnTokenRef(layout, token));
    } catch (const VnUserException&) {
    }
    list.Text();
    QByteArray again;
    QBuffer out(&again);
    out.open(QIODevice::WriteOnly);
    for (const VnTokenRef& item : list.Items())
        item.Record().Store(out, item.Layout());
    return 0;
}
