#pragma once

#include "VnTestLocales.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnEquationLoader.h"
#include "objects/VnEquationStorer.h"
#include "objects/VnNameEntry.h"
#include "objects/VnStoreEquationsOptions.h"
#include "undo/VnDoTransaction.h"

#include <QString>
#include <QTextStream>
#include <QVector>

// Equation text written and read in memory, for the tests of the equation storer and loader.

// A plain-text listing by sections, without translations and label texts.
inline VnStoreEquationsOptions PlainEquationOptions()
{
    VnStoreEquationsOptions options;
    options.format = 0;
    options.includeTranslations = false;
    options.includeLabelTexts = false;
    return options;
}

// Sets one name form of the object in the locale.
inline void NameObject(VnNamedObject& object, const char* name, const VnLocaleInfo* locale = English(), int form = 0)
{
    object.SetName(VnNameEntry(locale, QString::fromUtf8(name), form));
}

// The equations of the model, or of the selected objects, as the storer writes them.
inline QString EquationListing(VnModel& model, const VnStoreEquationsOptions& options,
                               const QVector<VnNamedObject*>& selection = {})
{
    QString text;
    QTextStream out(&text);
    if (selection.isEmpty())
        eqs::StoreEquations(model.SymbolTable(), out, options);
    else
        eqs::StoreSelectedEquations(model.SymbolTable(), out, options, selection);
    out.flush();
    return text;
}

// Loads the text into the model inside the current transaction, or one of its own.
inline QVector<VnNamedObject*> LoadEquations(VnModel& model, const QString& text, VnNamedObject* target = nullptr)
{
    QString copy = text;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    VnDoTransaction::CurrentOrOwn transaction(&model);
    return LoadEquationText(*model.SymbolTable(), stream, target);
}
