#include "base/VnCursorFileReader.h"

#include "base/VnException.h"

#include "VnCursorFileBuilder.h"
#include "VnTestSupport.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace VnCursorFileBuilder;

Pixel SmallPattern(int x, int y)
{
    // Asymmetric in x and y, so that flipped rows or columns show.
    if (y < 2)
        return Pixel::Transparent;
    if (x == y)
        return Pixel::White;
    if (x + 2 * y == 20)
        return Pixel::Inverted;
    return x < 8 ? Pixel::Black : Pixel::Transparent;
}

Pixel LargePattern(int x, int y)
{
    return (x / 4 + y / 3) % 3 == 0 ? Pixel::White : (x > 2 * y ? Pixel::Black : Pixel::Transparent);
}

Pixel OddPattern(int x, int y)
{
    return x == 32 || y == 0 ? Pixel::White : ((x * 7 + y) % 5 == 0 ? Pixel::Black : Pixel::Transparent);
}

const CursorImage kSmall{16, 16, 3, 4, SmallPattern};
const CursorImage kLarge{32, 32, 10, 20, LargePattern};

QRgb ExpectedColour(Pixel pixel)
{
    switch (pixel) {
    case Pixel::White:
        return 0xFFFFFFFF;
    case Pixel::Transparent:
        return 0x00000000;
    case Pixel::Black:
    case Pixel::Inverted:
        break;
    }
    return 0xFF000000;
}

void ExpectCursor(const QCursor& cursor, const CursorImage& image)
{
    EXPECT_EQ(cursor.hotSpot(), QPoint(image.hotSpotX, image.hotSpotY));
    const QImage shown = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(image.width, image.height));
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (shown.pixel(x, y) != ExpectedColour(image.pixel(x, y)) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << shown.pixel(x, y);
    EXPECT_EQ(wrong, 0);
}

QString ErrorOf(const QByteArray& data, const QSize& wanted = QSize(32, 32))
{
    try {
        VnCursorFileReader::ReadBytes(data, wanted);
    } catch (const VnUserException& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

TEST(VnCursorFileReader, PicksTheEntryWithTheClosestArea)
{
    const QByteArray data = CursorFile({kSmall, kLarge});
    struct Case
    {
        QSize wanted;
        const CursorImage* chosen;
    };
    const Case cases[] = {
        {QSize(16, 16), &kSmall},
        {QSize(32, 32), &kLarge},
        {QSize(25, 25), &kSmall},  // 625: 369 from 256, 399 from 1024
        {QSize(26, 26), &kLarge},  // 676: 420 from 256, 348 from 1024
        {QSize(64, 64), &kLarge},
        {QSize(8, 64), &kSmall},   // area 512, not the width
        {QSize(0, 0), &kSmall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted " << c.wanted.width() << "x" << c.wanted.height());
        ExpectCursor(VnCursorFileReader::ReadBytes(data, c.wanted), *c.chosen);
    }
}

TEST(VnCursorFileReader, FirstEntryWinsTiesAndUnusableEntriesAreSkipped)
{
    CursorImage otherSmall = kSmall;
    otherSmall.hotSpotX = 15;
    otherSmall.hotSpotY = 0;
    otherSmall.pixel = LargePattern;
    ExpectCursor(VnCursorFileReader::ReadBytes(CursorFile({kSmall, otherSmall}), QSize(16, 16)), kSmall);
    ExpectCursor(VnCursorFileReader::ReadBytes(CursorFile({otherSmall, kSmall}), QSize(16, 16)), otherSmall);

    CursorImage coloured = kLarge;
    coloured.colourCount = 2;
    CursorImage reserved = kLarge;
    reserved.reserved = 1;
    ExpectCursor(VnCursorFileReader::ReadBytes(CursorFile({coloured, reserved, kSmall}), QSize(32, 32)), kSmall);
}

TEST(VnCursorFileReader, RowsArePaddedTo32Bits)
{
    const CursorImage odd{33, 5, 32, 4, OddPattern};
    ExpectCursor(VnCursorFileReader::ReadBytes(CursorFile({odd}), QSize(32, 32)), odd);
}

TEST(VnCursorFileReader, StoredWidthZeroMeans256)
{
    const CursorImage huge{256, 256, 128, 1, LargePattern};
    const QByteArray data = CursorFile({kLarge, huge});
    ASSERT_EQ(data[EntryAt(1)], '\0');
    ExpectCursor(VnCursorFileReader::ReadBytes(data, QSize(200, 200)), huge);
    ExpectCursor(VnCursorFileReader::ReadBytes(data, QSize(100, 100)), kLarge);
}

TEST(VnCursorFileReader, ReadsFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pointer.cur"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CursorFile({kSmall, kLarge}));
    file.close();
    ExpectCursor(VnCursorFileReader::Read(path, QSize(32, 32)), kLarge);

    const QString missing = dir.filePath(QStringLiteral("missing.cur"));
    try {
        VnCursorFileReader::Read(missing, QSize(32, 32));
        ADD_FAILURE() << "no exception";
    } catch (const VnUserException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open cursor file %1.").arg(missing));
        EXPECT_TRUE(e.Source().isEmpty());
    }
    EXPECT_EQ(ErrorOf(QByteArray()), QStringLiteral("Error in cursor directory."));
}

TEST(VnCursorFileReader, MalformedFilesGiveTheirError)
{
    const QByteArray valid = CursorFile({kSmall, kLarge});
    const int small = EntryAt(0);
    const int large = EntryAt(1);
    const int header = int(quint8(valid[large + 12])) | int(quint8(valid[large + 13])) << 8;
    const int palette = header + 40;
    const int masks = palette + 8;
    const int imageEnd = masks + 2 * 4 * 32;
    ASSERT_EQ(imageEnd, valid.size());

    const QString directory = QStringLiteral("Error in cursor directory.");
    const QString entry = QStringLiteral("Error in cursor directory entry.");
    const QString imageHeader = QStringLiteral("Error in cursor image header.");
    const QString paletteError = QStringLiteral("Error in cursor palette.");
    const QString imageData = QStringLiteral("Error in cursor image data.");

    struct Case
    {
        const char* what;
        std::function<void(QByteArray&)> damage;
        QString error;
    };
    const Case cases[] = {
        {"shorter than the directory", [](QByteArray& d) { d.truncate(5); }, directory},
        {"reserved word set", [](QByteArray& d) { Put16(d, 0, 1); }, directory},
        {"icon, not cursor", [](QByteArray& d) { Put16(d, 2, 1); }, directory},
        {"no entries", [](QByteArray& d) { Put16(d, 4, 0); }, directory},
        {"entries cut off", [](QByteArray& d) { d.truncate(6 + 16 + 15); }, entry},
        {"more entries than stored", [](QByteArray& d) { Put16(d, 4, 0xFFFF); }, entry},
        {"no entry without colours", [&](QByteArray& d) { d[small + 2] = 2; d[large + 3] = 1; }, entry},
        {"image offset past the end", [&](QByteArray& d) { Put32(d, large + 12, quint32(d.size())); }, imageHeader},
        {"image offset far past the end", [&](QByteArray& d) { Put32(d, large + 12, 0xFFFFFFF0); }, imageHeader},
        {"header cut off", [&](QByteArray& d) { d.truncate(header + 39); }, imageHeader},
        {"header size", [&](QByteArray& d) { Put32(d, header, 12); }, imageHeader},
        {"zero width", [&](QByteArray& d) { Put32(d, header + 4, 0); }, imageHeader},
        {"negative width", [&](QByteArray& d) { Put32(d, header + 4, 0xFFFFFFE0); }, imageHeader},
        {"negative height", [&](QByteArray& d) { Put32(d, header + 8, 0xFFFFFFC0); }, imageHeader},
        {"odd height", [&](QByteArray& d) { Put32(d, header + 8, 63); }, imageHeader},
        {"two planes", [&](QByteArray& d) { Put16(d, header + 12, 2); }, imageHeader},
        {"four bits per pixel", [&](QByteArray& d) { Put16(d, header + 14, 4); }, imageHeader},
        {"compressed", [&](QByteArray& d) { Put32(d, header + 16, 1); }, imageHeader},
        {"palette cut off", [&](QByteArray& d) { d.truncate(palette + 7); }, paletteError},
        {"masks missing", [&](QByteArray& d) { d.truncate(masks); }, imageData},
        {"AND mask cut off", [&](QByteArray& d) { d.truncate(imageEnd - 1); }, imageData},
        // Larger than the directory says: refused before the data is looked at.
        {"height beyond the data", [&](QByteArray& d) { Put32(d, header + 8, 2000000); }, imageHeader},
        {"largest height", [&](QByteArray& d) { Put32(d, header + 8, 0x7FFFFFFE); }, imageHeader},
        {"largest width", [&](QByteArray& d) { Put32(d, header + 4, 0x7FFFFFFF); }, imageHeader},
    };
    for (const Case& c : cases) {
        QByteArray data = valid;
        c.damage(data);
        EXPECT_EQ(ErrorOf(data), c.error) << c.what;
    }

    // The smaller image stays readable when only the larger one is damaged.
    QByteArray data = valid;
    data.truncate(imageEnd - 1);
    ExpectCursor(VnCursorFileReader::ReadBytes(data, QSize(16, 16)), kSmall);
}

TEST(VnCursorFileReader, ImageSizeMustAgreeWithTheDirectory)
{
    struct Case
    {
        int width;  // of the image header and the masks
        int height;
        int directoryWidth;  // as stored: 0 means 256
        int directoryHeight;
        bool readable;
    };
    const Case cases[] = {
        {32, 32, 32, 32, true},
        {33, 5, 33, 5, true},
        {256, 256, 0, 0, true},
        {64, 64, 32, 32, false},
        {16, 16, 32, 32, false},
        {32, 64, 32, 32, false},
        {64, 32, 32, 32, false},
        {300, 300, 0, 0, false},  // over 256 pixels, which the directory cannot hold
        {512, 1, 0, 1, false},
        {256, 256, 255, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " listed as " << c.directoryWidth << "x"
                                        << c.directoryHeight);
        const CursorImage image{c.width, c.height, 0, 0, LargePattern};
        QByteArray data = CursorFile({image});
        data[EntryAt(0)] = char(c.directoryWidth);
        data[EntryAt(0) + 1] = char(c.directoryHeight);
        if (c.readable)
            ExpectCursor(VnCursorFileReader::ReadBytes(data, QSize(32, 32)), image);
        else
            EXPECT_EQ(ErrorOf(data), QStringLiteral("Error in cursor image header."));
    }
}
