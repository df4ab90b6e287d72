#pragma once

#include "objects/VnNamedObjectCommands.h"
#include "undo/VnCommand.h"

#include <QString>

class VnLocaleInfo;
class VnNamedObject;

// Sets the definition text of a named object written in a language: the definition takes the
// text (to be compiled with the model); the inverse puts the old text back in its language.
// The object must have a definition (VnDefinition::DefinitionOf).
class VnSetTextCommand : public VnCommand
{
public:
    VnSetTextCommand(VnNamedObject* object, const QString& text, const VnLocaleInfo* language);
    void Do(VnUndoManager& manager) override;

private:
    VnSetTextCommand(VnNamedObject* object, const QString& text, VnCommandLocale language);

    VnNamedObject* mObject;
    QString mText;
    VnCommandLocale mLanguage;
};
