#include "base/VnException.h"

#include "base/VnDebug.h"

#include <QCoreApplication>

#include <atomic>
#include <cxxabi.h>
#include <memory>

namespace {

std::atomic<bool> gDebugBreakOnce{false};

void BreakIfRequested()
{
    if (gDebugBreakOnce.exchange(false))
        Vn::Kernel::DebuggerBreak();
}

}  // namespace

VnException::VnException(const QString& message) : mMessage(message) {}

VnException::VnException(const QString& source, const QString& message) : mSource(source), mMessage(message) {}

VnException::~VnException() = default;

const char* VnException::what() const noexcept
{
    if (mWhat.isEmpty() && !mMessage.isEmpty())
        const_cast<VnException*>(this)->mWhat = mMessage.toUtf8();
    return mWhat.constData();
}

void VnException::SetMessage(const QString& message)
{
    mMessage = message;
    mWhat.clear();
}

VnSystemException::VnSystemException(const QString& message) : VnException(QString(), message)
{
    BreakIfRequested();
}

VnSystemException::VnSystemException(int line, const char* sourceFile, const QString& text)
    : VnException(QString(),
                  QCoreApplication::translate("VnSystemException",
                                              "System error %3 occured on line %1 in file \"%2\"")
                      .arg(QString::number(line), QString::fromUtf8(sourceFile), text))
{
    BreakIfRequested();
}

QString VnSystemException::ClassMethodText(const std::type_info& type, const char* method, const QString& message)
{
    return QStringLiteral("%1::%2: ").arg(Vn::Kernel::DemangledTypeName(type), QString::fromUtf8(method)) + message;
}

VnUserException::VnUserException(const QString& message) : VnException(QString(), message) {}

VnUserException::VnUserException(const QString& source, const QString& message) : VnException(source, message) {}

QString VnUserException::Caption(const VnException& exception)
{
    if (exception.Source().isEmpty())
        return ProductName();
    if (exception.Source() == QLatin1String(VnWebServiceSource))
        return QCoreApplication::translate("VnUserException", "Kelvaron web services");
    return exception.Source();
}

QString ProductName()
{
    return QStringLiteral("Kelvaron Orvo");
}

namespace Vn::Kernel {

const QString& InvalidCaseText()
{
    static const QString text = QCoreApplication::translate("VnSystemException", "Invalid case %1");
    return text;
}

QString NeverCalledText(const QString& function)
{
    return QCoreApplication::translate("VnSystemException", "Function %1 should never be called").arg(function);
}

QString ExceptionText(const char* text)
{
    return QCoreApplication::translate("exception", text);
}

void RaiseInvalidCase(int line, const char* sourceFile, const QString& what)
{
    throw VnSystemException(line, sourceFile, InvalidCaseText().arg(what));
}

void RaiseInvalidCase(int line, const char* sourceFile, const char* what)
{
    RaiseInvalidCase(line, sourceFile, QString(QLatin1String(what)));
}

QString DemangledTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

void SetDebugBreakOnNextSystemException(bool on)
{
    gDebugBreakOnce = on;
}

bool DebugBreakOnNextSystemException()
{
    return gDebugBreakOnce;
}

}  // namespace Vn::Kernel
