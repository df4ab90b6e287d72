#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the system's exceptions: thrown by value, caught by reference. The source selects
// the caption under which the message is shown (empty for most errors).
class VnException : public std::exception
{
public:
    VnException() = default;
    explicit VnException(const QString& message);
    VnException(const QString& source, const QString& message);
    ~VnException() override;

    const QString& Source() const { return mSource; }
    const QString& Message() const { return mMessage; }
    const char* what() const noexcept override;

protected:
    void SetSource(const QString& source) { mSource = source; }
    void SetMessage(const QString& message);

private:
    QString mSource;
    QString mMessage;
    QByteArray mWhat;
};

// An internal error: a failed consistency check with its source location.
class VnSystemException : public VnException
{
public:
    explicit VnSystemException(const QString& message);
    // "System error %3 occured on line %1 in file "%2"", translated in context "VnSystemException".
    VnSystemException(int line, const char* sourceFile, const QString& text);

    // The text "%1::%2: " + message, %1 the demangled run-time class name of the object.
    template <class T>
    static QString ClassMethodText(const T& object, const char* method, const QString& message)
    {
        return ClassMethodText(typeid(object), method, message);
    }
    static QString ClassMethodText(const std::type_info& type, const char* method, const QString& message);
};

// A refusal or failure to be shown to the user.
class VnUserException : public VnException
{
public:
    explicit VnUserException(const QString& message);
    VnUserException(const QString& source, const QString& message);

    // The caption under which an exception is shown: the product name for an empty source,
    // the web services' name for the source "kelvaron:service", else the source itself.
    static QString Caption(const VnException& exception);
};

// Raised when a stack overflow is detected; carries no text.
class VnStackOverflowException : public VnException
{
public:
    VnStackOverflowException() = default;
};

// The source marking faults of the maker's web services.
inline constexpr const char* VnWebServiceSource = "kelvaron:service";

QString ProductName();

namespace Vn::Kernel {

// tr("Invalid case %1") in context "VnSystemException", made once.
const QString& InvalidCaseText();
// tr("Function %1 should never be called") in context "VnSystemException".
QString NeverCalledText(const QString& function);
// tr(text) in context "exception", the context of the texts that refusals show.
QString ExceptionText(const char* text);
// Throws the system exception "Invalid case <what>" for a line of a source file.
[[noreturn]] void RaiseInvalidCase(int line, const char* sourceFile, const QString& what);
[[noreturn]] void RaiseInvalidCase(int line, const char* sourceFile, const char* what);

// The demangled name of a run-time type.
QString DemangledTypeName(const std::type_info& type);

// One-shot debug flag: the next system exception clears it and breaks into a debugger
// (only when one is attached).
void SetDebugBreakOnNextSystemException(bool on);
bool DebugBreakOnNextSystemException();

}  // namespace Vn::Kernel
