#include "application/VnLanguagePriorities.h"

#include "formats/VnLocaleId.h"

namespace {

struct Priorities
{
    QStringList names;
    Vn::Kernel::LanguagePrioritiesHandler handler;
};

Priorities& ThePriorities()
{
    static Priorities priorities;
    return priorities;
}

}  // namespace

namespace Vn::Kernel {

QStringList LanguagePriorities()
{
    return ThePriorities().names;
}

void SetLanguagePriorities(const QStringList& names, bool forced)
{
    QStringList normalised;
    for (const QString& name : names) {
        const VnLocaleId id = VnLocaleId::FromString(name);
        if (!id.Language().isEmpty())
            normalised.append(id.ToString());
    }
    Priorities& priorities = ThePriorities();
    if (!forced) {
        for (const QString& name : priorities.names) {
            if (!normalised.contains(name))
                return;
        }
    }
    priorities.names = normalised;
    if (priorities.handler)
        priorities.handler(priorities.names);
}

void SetLanguagePrioritiesHandler(LanguagePrioritiesHandler handler)
{
    ThePriorities().handler = std::move(handler);
}

}  // namespace Vn::Kernel
