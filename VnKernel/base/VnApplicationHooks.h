#pragma once

#include <QString>

#include <functional>

class QWidget;

// Services of the application object that the kernel calls. The application installs the
// handlers at start-up; the kernel does not link the widget library.
namespace Vn::Kernel {

// Buttons are QMessageBox::StandardButton values.
inline constexpr int WarningOkButton = 0x00000400;

// (caption, message, buttons, default button) -> the button pressed.
using WarningHandler = std::function<int(const QString&, const QString&, int, int)>;
using MessageBoxParentHandler = std::function<QWidget*()>;

// An empty handler removes the installed one.
void SetWarningHandler(WarningHandler handler);
void SetMessageBoxParentHandler(MessageBoxParentHandler handler);

// Shows a warning box through the application, an empty caption giving the product name.
// Without a handler the message goes to the Qt warning log and the default button is returned.
int Warning(const QString& caption, const QString& message, int buttons, int defaultButton);

// The parent of message boxes: the application's active window, or null while the splash screen
// is active or no application handler is installed.
QWidget* MessageBoxParent();

}  // namespace Vn::Kernel
