#pragma once

#include <QStringList>

#include <functional>

// The application's user-interface languages as the kernel sees them: locale names as
// VnLocaleId::ToString writes them ("deCH", "en"), first choice first. The application object
// installs a handler that applies a new list. Used by the GUI thread only.
namespace Vn::Kernel {

QStringList LanguagePriorities();

// Normalises each name through locale name parsing (names without a language are dropped) and
// makes the result the list. Unless forced, a list that lacks one of the current names is
// ignored. The handler is called with the new list.
void SetLanguagePriorities(const QStringList& names, bool forced);

using LanguagePrioritiesHandler = std::function<void(const QStringList&)>;
// An empty handler removes the installed one.
void SetLanguagePrioritiesHandler(LanguagePrioritiesHandler handler);

}  // namespace Vn::Kernel
