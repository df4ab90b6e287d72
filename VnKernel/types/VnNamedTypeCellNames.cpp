#include "types/VnNamedType.h"

#include "VnCellStore.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "types/VnType.h"
#include "undo/VnDoTransaction.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

namespace {

// Passed over like a position without a cell: a cell that its check declares skipped.
bool IsSkipped(const VnCellStore::Cell* cell)
{
    return !cell || (cell->validator && cell->validator->Accepts(*cell));
}

// Kinds 1, 2 and 8 name an object (or clear it when their text is empty); 3 and 4 only with
// a text. Any other content refuses the whole block.
bool IsAccepted(const VnCellStore::Cell& cell)
{
    switch (cell.kind) {
    case 1:
    case 2:
    case 8:
        return true;
    case 3:
    case 4:
        return !cell.text.isEmpty();
    default:
        return false;
    }
}

// An object that a cell stands for and the cell's text.
struct CellName
{
    VnNamedObject* object;
    QString text;
};

}  // namespace

void VnNamedType::NameElementsFromCells(const VnCellStore& block, VnNamedObject* startObject,
                                        VnNamedObject* endObject, bool transposed, bool suppress)
{
    if (!IsDefined() || suppress)
        return;
    VnNamedObject* firstLeaf = startObject ? startObject->FirstLeaf() : nullptr;
    const int e = LeafOrdinal(firstLeaf);
    const int f = LeafOrdinal(endObject ? endObject->LastLeaf() : nullptr);
    if (e == -1 || f == -1)
        return;

    const VnCellStore::Position first = block.First();
    const VnCellStore::Position last = block.Last();
    // A line holds the cells of one element; offsets along the list and across it are counted
    // from the block's first cell.
    const auto cellAt = [&](int along, int across) {
        return block.CellAt(transposed ? VnCellStore::Position(first.first + along, first.second + across)
                                       : VnCellStore::Position(first.first + across, first.second + along));
    };
    const int alongCount = transposed ? last.first - first.first + 1 : last.second - first.second + 1;
    const int acrossCount = transposed ? last.second - first.second + 1 : last.first - first.first + 1;

    // Every cell is judged before the first name changes, so that a rejected cell leaves all
    // names as they were.
    QVector<CellName> names;
    int mode = 0;
    if (alongCount == f - e + 1) {
        mode = 1;
        const int startDepth = DepthOf(startObject);
        // Offsets beyond an element's own (its groups come first) must be free of content.
        for (int p = e; p <= f; ++p) {
            const VnNamedObject* element = ElementObjectAt(p);
            if (!element)
                return;
            for (int across = DepthOf(element) - startDepth + 1; across < acrossCount; ++across) {
                const VnCellStore::Cell* cell = cellAt(p - e, across);
                if (cell && cell->kind != 1)
                    return;
            }
        }
        for (int along = 0; along < alongCount; ++along) {
            VnNamedObject* element = ElementObjectAt(e + along);
            const int ownOffset = DepthOf(element) - startDepth;
            for (int across = 0; across < acrossCount && across <= ownOffset; ++across) {
                const VnCellStore::Cell* cell = cellAt(along, across);
                if (IsSkipped(cell))
                    continue;
                VnNamedObject* object = element->AncestorAt(ownOffset - across);
                // A group is named on the line of its first element only.
                if (!object || (object != element && object->FirstLeaf() != element))
                    continue;
                if (!IsAccepted(*cell))
                    return;
                names.append({object, cell->text});
            }
        }
    } else {
        // A run of cells longer or shorter than the selection is read as one name per element
        // from the first element on.
        const VnType* list = CompiledType();
        if (!(acrossCount == 1 || e == f || firstLeaf->Kind() == ElementKind
              || int64_t(list->ElementCount()) >= int64_t(e) + alongCount))
            return;
        for (int along = 0; along < alongCount; ++along) {
            VnNamedObject* element = ElementObjectAt(e + along);
            const VnCellStore::Cell* cell = cellAt(along, 0);
            if (!element || IsSkipped(cell))
                continue;
            if (!IsAccepted(*cell))
                return;
            names.append({element, cell->text});
        }
    }
    if (names.isEmpty())
        return;

    VnModel* model = Model();
    const VnLocaleInfo* locale = VnLocaleCollection::CurrentLocaleOf(model);
    VnDoTransaction::CurrentOrOwn transaction(model);
    // All names go before any is given, so that texts may move between the objects without a
    // clash in between.
    for (const CellName& name : qAsConst(names)) {
        VnNamedObject::SetNamesCommand command(name.object, VnNameForms(locale), 0);
        transaction.DoOrThrow(command);
    }
    for (const CellName& name : qAsConst(names)) {
        if (name.text.isEmpty())
            continue;
        VnNamedObject::SetNameCommand command(name.object, VnNameEntry(locale, name.text, 0), mode);
        transaction.DoOrThrow(command);
    }
}
