#include "undo/VnCreateCommand.h"

#include "undo/VnDeleteCommand.h"
#include "undo/VnUndoManager.h"

#include <utility>

VnCreateCommand::VnCreateCommand(VnSerializable** result, VnRCreator* creator, const QString& tag)
    : mResult(result), mCreator(creator), mTag(tag)
{
}

VnCreateCommand::~VnCreateCommand() = default;

void VnCreateCommand::Do(VnUndoManager& manager)
{
    struct Restore {
        int previous;
        ~Restore() { sCreateFlag = previous; }
    } restore{std::exchange(sCreateFlag, 1)};
    // Filed before the object exists; it learns the object below. Without an object it does
    // nothing, which is the undo of a creation that failed.
    VnPtr<VnDeleteCommand> inverse(new VnDeleteCommand(nullptr, true));
    manager.Add(VnPtr<VnUndoUnit>(inverse.get()));
    VnDeserializeContext context(manager, VnDeserializeContext::NewestVersion);
    VnSerializable* object = mCreator->Create(mTag, context, nullptr);
    if (mResult)
        *mResult = object;
    inverse->SetObject(object);
}
