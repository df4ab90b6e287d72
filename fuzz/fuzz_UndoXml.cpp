// Undo and clipboard XML read into a small object tree: the first byte chooses the paste in
// the id form, the paste in the address form or a set-property command; the rest is the XML
// as UTF-8. Any text either reads or raises the readers' exceptions, and the failed action's
// revert removes what was read.
#include "base/VnException.h"
#include "undo/VnCopyCommand.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnParentCommand.h"
#include "undo/VnSetPropertyCommand.h"
#include "undo/VnUndoManager.h"

#include "VnFuzzInput.h"
#include "VnTestSerializable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int selector = data[0] % 3;
    const QString xml = QString::fromUtf8(FuzzBytes(data + 1, size - 1));

    TestNode root(nullptr, 1);
    TestNode first(&root, 2);
    TestNode second(&root, 3);
    VnUndoManager manager(static_cast<VnUndoManagerOwner*>(nullptr));
    const VnSerializable::AddressForm previous =
        VnSerializable::SetAddressForm(selector == 1 ? VnSerializable::AddressKeys : VnSerializable::IdKeys);

    auto* transaction = new VnDoTransaction(manager, new VnParentCommand(QStringLiteral("Fuzz"), nullptr), false);
    transaction->SetRethrowUserErrors(true);
    try {
        if (selector == 2) {
            VnSetPropertyCommand command(false, &root, xml);
            transaction->Do(command);
        } else {
            const VnCopyCommand::Pieces pieces = {{&root, xml}, {&first, xml}};
            VnCopyCommand::Results results;
            const VnCopyCommand::KnownAddresses known = {{quint64(3 | 0x40000000), &second}};
            VnCopyCommand paste(&pieces, &results, &known, nullptr);
            transaction->Do(paste);
        }
    } catch (const VnUserException&) {
    } catch (const VnSystemException&) {
    }
    transaction->SetSucceeded(false);
    transaction->Finish();
    VnSerializable::SetAddressForm(previous);
    return 0;
}
