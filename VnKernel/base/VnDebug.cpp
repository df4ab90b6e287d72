#include "base/VnDebug.h"


#include <QFile>

#include <csignal>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>
#include <vector>

namespace Vn::Kernel {

bool IsDebuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = status.readAll();
    const int at = text.indexOf("TracerPid:");
    if (at < 0)
        return false;
    const int end = text.indexOf('\n', at);
    return text.mid(at + 10, end < 0 ? -1 : end - at - 10).trimmed().toInt() != 0;
}

void DebuggerBreak()
{
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}

void ErrorLocationText(QString& out, int frameCount)
{
    constexpr int kMaxFrames = 1024;
    constexpr int kSkipped = 2;
    if (frameCount <= 0)
        return;
    const int wanted = std::min(frameCount, kMaxFrames);
    std::vector<void*> frames(static_cast<size_t>(wanted + kSkipped));
    const int got = backtrace(frames.data(), static_cast<int>(frames.size()));
    for (int i = kSkipped; i < got; ++i) {
        QString function = QStringLiteral("<Unresolved function>");
        QString file = QStringLiteral("<Unresolved file>");
        Dl_info info{};
        if (dladdr(frames[static_cast<size_t>(i)], &info) != 0) {
            if (info.dli_sname) {
                int status = 0;
                std::unique_ptr<char, void (*)(void*)> name(
                    abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
                function = QString::fromUtf8(status == 0 && name ? name.get() : info.dli_sname);
            }
            if (info.dli_fname && *info.dli_fname)
                file = QString::fromUtf8(info.dli_fname);
        }
        // Line numbers need debug information that the running program does not read.
        out += QStringLiteral("%1 in %2: line: %3\n").arg(function, file, QStringLiteral("<Unresolved line>"));
    }
}

}  // namespace Vn::Kernel
