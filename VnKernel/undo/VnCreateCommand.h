#pragma once

#include "base/VnPtr.h"
#include "undo/VnCommand.h"
#include "vnserializable.h"

#include <QString>

// Creates an object through its creator and records the delete command that removes it again.
class VnCreateCommand : public VnCommand
{
public:
    // result receives the created object; it must outlive the command's execution.
    VnCreateCommand(VnSerializable** result, VnRCreator* creator, const QString& tag);
    ~VnCreateCommand() override;

    void Do(VnUndoManager& manager) override;

    // 1 while a create command runs, else 0.
    static int CreateFlag() { return sCreateFlag; }

private:
    VnSerializable** mResult;
    VnPtr<VnRCreator> mCreator;
    QString mTag;

    static inline int sCreateFlag = 0;
};
