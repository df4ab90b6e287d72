#pragma once

#include <QByteArray>

#include <functional>
#include <vector>

// Builds cursor files in memory: for the reader's tests and the fuzz seeds.
namespace VnCursorFileBuilder {

enum class Pixel { Black, White, Transparent, Inverted };

struct CursorImage
{
    int width;
    int height;
    int hotSpotX;
    int hotSpotY;
    std::function<Pixel(int x, int y)> pixel;
    int colourCount = 0;
    int reserved = 0;
};

inline void Put16(QByteArray& data, int at, quint32 value)
{
    data[at] = char(value & 0xFF);
    data[at + 1] = char((value >> 8) & 0xFF);
}

inline void Put32(QByteArray& data, int at, quint32 value)
{
    Put16(data, at, value & 0xFFFF);
    Put16(data, at + 2, value >> 16);
}

inline void Append32(QByteArray& data, quint32 value)
{
    data.append(4, '\0');
    Put32(data, data.size() - 4, value);
}

// Offsets into a built cursor file.
inline int EntryAt(int index)
{
    return 6 + 16 * index;
}

// A .cur file in the layout of the Windows resource compiler: directory, entries, then per
// image a 40-byte header, a black/white palette and the bottom-up XOR and AND masks.
inline QByteArray CursorFile(const std::vector<CursorImage>& images)
{
    QByteArray data(6 + 16 * int(images.size()), '\0');
    Put16(data, 2, 2);
    Put16(data, 4, quint32(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const CursorImage& image = images[i];
        const int entry = EntryAt(int(i));
        data[entry] = char(image.width == 256 ? 0 : image.width);
        data[entry + 1] = char(image.height == 256 ? 0 : image.height);
        data[entry + 2] = char(image.colourCount);
        data[entry + 3] = char(image.reserved);
        Put16(data, entry + 4, quint32(image.hotSpotX));
        Put16(data, entry + 6, quint32(image.hotSpotY));
        const int offset = data.size();

        Append32(data, 40);
        Append32(data, quint32(image.width));
        Append32(data, quint32(image.height * 2));
        data.append("\x01\x00\x01\x00", 4);  // planes, bits per pixel
        data.append(24, '\0');
        Append32(data, 0x00000000);  // black
        Append32(data, 0x00FFFFFF);  // white

        const int stride = (image.width + 31) / 32 * 4;
        QByteArray xorMask(stride * image.height, '\0');
        QByteArray andMask(stride * image.height, '\0');
        for (int y = 0; y < image.height; ++y) {
            const int row = (image.height - 1 - y) * stride;
            for (int x = 0; x < image.width; ++x) {
                const Pixel p = image.pixel(x, y);
                const char bit = char(0x80 >> (x % 8));
                if (p == Pixel::White || p == Pixel::Inverted)
                    xorMask[row + x / 8] = char(xorMask[row + x / 8] | bit);
                if (p == Pixel::Transparent || p == Pixel::Inverted)
                    andMask[row + x / 8] = char(andMask[row + x / 8] | bit);
            }
        }
        data += xorMask;
        data += andMask;
        Put32(data, entry + 8, quint32(data.size() - offset));
        Put32(data, entry + 12, quint32(offset));
    }
    return data;
}

}  // namespace VnCursorFileBuilder
