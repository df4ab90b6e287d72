#include "base/VnApplicationHooks.h"

#include "base/VnException.h"

#include <QDebug>

#include <mutex>

namespace {

struct Hooks
{
    std::mutex mutex;
    Vn::Kernel::WarningHandler warning;
    Vn::Kernel::MessageBoxParentHandler messageBoxParent;
};

Hooks& TheHooks()
{
    static Hooks hooks;
    return hooks;
}

}  // namespace

namespace Vn::Kernel {

void SetWarningHandler(WarningHandler handler)
{
    Hooks& hooks = TheHooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.warning = std::move(handler);
}

void SetMessageBoxParentHandler(MessageBoxParentHandler handler)
{
    Hooks& hooks = TheHooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.messageBoxParent = std::move(handler);
}

int Warning(const QString& caption, const QString& message, int buttons, int defaultButton)
{
    WarningHandler handler;
    {
        Hooks& hooks = TheHooks();
        std::lock_guard<std::mutex> lock(hooks.mutex);
        handler = hooks.warning;
    }
    const QString shownCaption = caption.isEmpty() ? ProductName() : caption;
    if (!handler) {
        qWarning().noquote() << shownCaption + QStringLiteral(": ") + message;
        return defaultButton;
    }
    // Called outside the lock: the box runs an event loop that may show further warnings.
    return handler(shownCaption, message, buttons, defaultButton);
}

QWidget* MessageBoxParent()
{
    MessageBoxParentHandler handler;
    {
        Hooks& hooks = TheHooks();
        std::lock_guard<std::mutex> lock(hooks.mutex);
        handler = hooks.messageBoxParent;
    }
    return handler ? handler() : nullptr;
}

}  // namespace Vn::Kernel
