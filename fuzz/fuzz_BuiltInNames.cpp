// The reader of built-in names files on any bytes, applied to a model's built-in objects
// directly or through undoable commands (first byte, bit 0).
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnUndoManager.h"
#include "VnNamedObject.h"
#include "base/VnException.h"

#include "VnFuzzInput.h"

#include <QXmlStreamReader>

namespace {

struct FuzzNamesModel {
    VnModel model;
    VnUndoManager manager{&model};
    const VnLocaleInfo* german;

    FuzzNamesModel()
    {
        model.CreateBuiltInSubmodels();
        model.EnsureBuiltInTypes();
        german = model.SymbolTable()->Locales()->InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")),
                                                              true);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzNamesModel* names = new FuzzNamesModel;  // kept for the process
    if (size < 1)
        return 0;
    QXmlStreamReader reader(FuzzBytes(data + 1, size - 1));
    try {
        names->model.SymbolTable()->Locales()->ReadBuiltInNames(reader, names->german, data[0] & 1);
    } catch (const VnUserException&) {
        // A malformed file is refused.
    }
    names->manager.DiscardFrom(nullptr);
    return 0;
}
