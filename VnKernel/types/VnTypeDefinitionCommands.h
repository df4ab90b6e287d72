#pragma once

#include "types/VnTypeDefinition.h"
#include "undo/VnCommand.h"

#include <QString>
#include <QVector>

#include <cstdint>

class VnNamedObject;
class VnNamedType;

// Recorded when a list defined without tokens changed: the list's elements are detached and
// the named type is defined by the text again.
class VnTypeDefinition::DetachElementsCommand : public VnCommand
{
public:
    DetachElementsCommand(VnNamedType* type, const QString& text);
    void Do(VnUndoManager& manager) override;

    const QString& Text() const { return mText; }

private:
    VnNamedType* mType;
    QString mText;
};

// Puts removed list elements back: the element objects return at position, everything that
// uses the list follows, and the named subranges take in the elements. Its inverse removes
// them again.
class VnTypeDefinition::AdjustInsertListElementsCommand : public VnCommand
{
public:
    AdjustInsertListElementsCommand(VnNamedType* type, int32_t position, QVector<VnNamedObject*> elements);
    void Do(VnUndoManager& manager) override;

private:
    VnNamedType* mType;
    int32_t mPosition;
    QVector<VnNamedObject*> mElements;
};

// Removes count elements at position of a named type's list again (the redo of a removal).
class VnTypeDefinition::RemoveListElementsCommand : public VnCommand
{
public:
    RemoveListElementsCommand(VnNamedType* type, int32_t position, int32_t count);
    void Do(VnUndoManager& manager) override;

private:
    VnNamedType* mType;
    int32_t mPosition;
    int32_t mCount;
};
