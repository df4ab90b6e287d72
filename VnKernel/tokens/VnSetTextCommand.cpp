#include "tokens/VnSetTextCommand.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "tokens/VnDefinition.h"
#include "undo/VnUndoManager.h"

#include <utility>

VnSetTextCommand::VnSetTextCommand(VnNamedObject* object, const QString& text, const VnLocaleInfo* language)
    : mObject(object), mText(text), mLanguage(language)
{
}

VnSetTextCommand::VnSetTextCommand(VnNamedObject* object, const QString& text, VnCommandLocale language)
    : mObject(object), mText(text), mLanguage(std::move(language))
{
}

void VnSetTextCommand::Do(VnUndoManager& manager)
{
    VnDefinition* definition = VnDefinition::DefinitionOf(mObject);
    if (!definition)
        throw VnSystemException(__LINE__, __FILE__, Vn::Kernel::InvalidCaseText().arg(QStringLiteral("VnSetTextCommand::Do")));
    mLanguage.Resolve(mObject->Model());
    if (manager.IsEnabled()) {
        // A recorded command keeps the language as its code.
        const VnLocaleInfo* oldLanguage = definition->TextLocale() ? definition->TextLocale() : mLanguage.Locale();
        manager.Add(VnPtr<VnUndoUnit>(
            new VnSetTextCommand(mObject, definition->Text(), VnCommandLocale::Coded(oldLanguage))));
    }
    definition->SetTextInLocale(mText, mLanguage.Locale());
}
