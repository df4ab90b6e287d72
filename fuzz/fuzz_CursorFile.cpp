// Cursor files: the first two bytes are the wanted width and height, the rest the file. A file
// either gives a cursor or is refused with a user error.
#include "base/VnCursorFileReader.h"

#include "base/VnException.h"

#include "VnFuzzInput.h"
#include "VnQtLeakSuppressions.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QSize>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QSize wanted(data[0] + 1, data[1] + 1);
    try {
        const QCursor cursor = VnCursorFileReader::ReadBytes(FuzzBytes(data + 2, size - 2), wanted);
        const QSize shown = cursor.pixmap().size();
        if (shown.width() > 256 || shown.height() > 256)
            std::abort();
    } catch (const VnUserException&) {
    }
    return 0;
}
