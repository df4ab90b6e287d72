// The equation loaders on any bytes, read as UTF-8 text. The first byte chooses the structured
// or the flat loader, whether the text is loaded into a target object, and whether the model is
// in a mode in which locks apply.
// Each input gets a model of its own: built-in submodel 0 with a variable, a type and a label.
#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "model/VnNamedVariable.h"
#include "objects/VnEquationLoader.h"
#include "objects/VnFlatEquationLoader.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include "VnFuzzInput.h"
#include "VnKernel/objects/VnObjectTestSupport.h"

#include <QBuffer>
#include <QTextStream>

#include <cstdlib>
#include <memory>

namespace {

struct LoaderModel {
    VnModel model;
    VnUndoManager manager{&model};
    TestObject builtIn0{&model, VnNamedObject::SubmodelKind, 0u, 0};
    std::unique_ptr<VnNamedVariable> variable = Named(new VnNamedVariable(&model, &builtIn0, 0), "Speed");
    std::unique_ptr<VnNamedType> type = Named(new VnNamedType(&builtIn0, 0), "Colour");
    // Labels have no class of their own in the kernel.
    std::unique_ptr<TestObject> label = Named(new TestObject(&model, VnNamedObject::LabelKind, &builtIn0, QString()),
                                              "Note");

    template <typename T>
    std::unique_ptr<T> Named(T* made, const char* name)
    {
        std::unique_ptr<T> object(made);
        QSet<VnNamedObject*> affected;
        model.SymbolTable()->RegisterName(object.get(),
                                          VnNameEntry(model.SymbolTable()->Locales()->CurrentLocale(),
                                                      QLatin1String(name)),
                                          affected, VnSymbolTable::RefuseClash);
        return object;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    QByteArray bytes = FuzzBytes(data + 1, size - 1);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream stream(&buffer);
    stream.setCodec("UTF-8");

    LoaderModel m;
    if (flags & 2)
        m.model.SetUserMode(0);
    const VnLocaleInfo* before = m.model.SymbolTable()->Locales()->CurrentLocale();
    VnNamedObject* target = (flags & 1) ? m.variable.get() : nullptr;
    try {
        VnDoTransaction::CurrentOrOwn transaction(&m.model);
        if (flags & 4)
            LoadFlatEquationText(*m.model.SymbolTable(), stream, target);
        else
            LoadEquationText(*m.model.SymbolTable(), stream, target);
    } catch (const VnUserException&) {
        // Faults of the text are user errors; anything else is a finding.
    }
    // The locale current before comes back, unless a dialect named by the text replaced it.
    const VnLocaleCollection* locales = m.model.SymbolTable()->Locales();
    if ((locales->HasLocale(before) && locales->CurrentLocale() != before) || m.model.LoadDepth() != 0)
        std::abort();
    return 0;
}
