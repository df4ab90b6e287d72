#include "base/VnCursorFileReader.h"

#include "base/VnException.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr int kImageHeaderSize = 40;
constexpr int kPaletteSize = 2 * 4;
constexpr int kCursorType = 2;

// ARGB4444 premultiplied pixels.
constexpr quint16 kBlack = 0xF000;
constexpr quint16 kWhite = 0xFFFF;
constexpr quint16 kTransparent = 0;

[[noreturn]] void Fail(const char* text)
{
    throw VnUserException(QCoreApplication::translate("exception", text));
}

// Little-endian fields of the data; callers check that the span lies inside it.
quint32 U8(const QByteArray& data, qint64 at)
{
    return static_cast<quint8>(data[static_cast<int>(at)]);
}

quint32 U16(const QByteArray& data, qint64 at)
{
    return U8(data, at) | U8(data, at + 1) << 8;
}

quint32 U32(const QByteArray& data, qint64 at)
{
    return U16(data, at) | U16(data, at + 2) << 16;
}

qint32 I32(const QByteArray& data, qint64 at)
{
    return static_cast<qint32>(U32(data, at));
}

struct Entry
{
    int width = 0;
    int height = 0;
    int hotSpotX = 0;
    int hotSpotY = 0;
    qint64 offset = 0;
};

// The usable entry whose pixel area is closest to the wanted one; the first on ties.
Entry ChooseEntry(const QByteArray& data, const QSize& wanted)
{
    const qint64 size = data.size();
    if (size < kDirectorySize || U16(data, 0) != 0 || U16(data, 2) != kCursorType || U16(data, 4) == 0)
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor directory."));
    const int count = static_cast<int>(U16(data, 4));
    if (size < kDirectorySize + qint64(count) * kEntrySize)
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor directory entry."));

    const qint64 wantedArea = qint64(wanted.width()) * wanted.height();
    Entry best;
    qint64 bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const qint64 at = kDirectorySize + qint64(i) * kEntrySize;
        if (U8(data, at + 2) != 0 || U8(data, at + 3) != 0)
            continue;  // colour count and reserved byte must be zero
        Entry entry;
        // A stored size of 0 means 256 pixels.
        entry.width = U8(data, at) == 0 ? 256 : static_cast<int>(U8(data, at));
        entry.height = U8(data, at + 1) == 0 ? 256 : static_cast<int>(U8(data, at + 1));
        entry.hotSpotX = static_cast<int>(U16(data, at + 4));
        entry.hotSpotY = static_cast<int>(U16(data, at + 6));
        // The stored byte count (at + 8) is not needed: the image header gives the image's size.
        entry.offset = U32(data, at + 12);
        const qint64 distance = std::llabs(qint64(entry.width) * entry.height - wantedArea);
        if (bestDistance < 0 || distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    if (bestDistance < 0)
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor directory entry."));
    return best;
}

// Bit x of a mask row, most significant bit first.
bool MaskBit(const QByteArray& data, qint64 row, int x)
{
    return (U8(data, row + x / 8) >> (7 - x % 8)) & 1;
}

QImage ReadImage(const QByteArray& data, const Entry& entry)
{
    // Each stage checks that its bytes lie inside the data before reading them.
    const qint64 end = data.size();
    const qint64 header = entry.offset;
    if (end - header < kImageHeaderSize)
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor image header."));
    const qint32 width = I32(data, header + 4);
    const qint32 doubleHeight = I32(data, header + 8);  // the XOR mask above the AND mask
    if (U32(data, header) != kImageHeaderSize || width <= 0 || doubleHeight <= 0 || doubleHeight % 2 != 0
        || U16(data, header + 12) != 1 || U16(data, header + 14) != 1 || U32(data, header + 16) != 0)
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor image header."));
    const int height = doubleHeight / 2;
    // The directory's size (at most 256) bounds the image: a header may not claim a larger one.
    if (width != entry.width || height != entry.height)
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor image header."));

    const qint64 palette = header + kImageHeaderSize;
    if (end - palette < kPaletteSize)
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor palette."));

    // Rows are padded to 32 bits and stored bottom-up.
    const qint64 stride = (qint64(width) + 31) / 32 * 4;
    const qint64 xorMask = palette + kPaletteSize;
    const qint64 maskSize = stride * height;
    if ((end - xorMask) / 2 < maskSize)
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor image data."));
    const qint64 andMask = xorMask + maskSize;

    QImage image(width, height, QImage::Format_ARGB4444_Premultiplied);
    if (image.isNull())
        Fail(QT_TRANSLATE_NOOP("exception", "Error in cursor image data."));
    for (int y = 0; y < height; ++y) {
        const qint64 row = qint64(height - 1 - y) * stride;
        auto* pixels = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool andBit = MaskBit(data, andMask + row, x);
            const bool xorBit = MaskBit(data, xorMask + row, x);
            // Both bits set inverts the screen, which an image cannot show: drawn black.
            if (andBit)
                pixels[x] = xorBit ? kBlack : kTransparent;
            else
                pixels[x] = xorBit ? kWhite : kBlack;
        }
    }
    return image;
}

}  // namespace

QCursor VnCursorFileReader::Read(const QString& path, const QSize& wanted)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VnUserException(QCoreApplication::translate("exception", "Cannot open cursor file %1.").arg(path));
    return ReadBytes(file.readAll(), wanted);
}

QCursor VnCursorFileReader::ReadBytes(const QByteArray& data, const QSize& wanted)
{
    const Entry entry = ChooseEntry(data, wanted);
    const QImage image = ReadImage(data, entry);
    return QCursor(QPixmap::fromImage(image), entry.hotSpotX, entry.hotSpotY);
}
