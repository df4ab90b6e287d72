#include "files/VnEntryDecompressor.h"

#include "base/VnException.h"
#include "files/VnEntryCompressor.h"

#include <QIODevice>

#include <limits>
#include <new>

#include <zlib.h>

namespace {

constexpr int kWindowSize = 32768;
// The largest output a byte of DEFLATE data can give (a 258-byte match per 2 bits, and spare).
constexpr int64_t kMaxExpansion = 1032;

// Owns an inflate stream over a byte array.
class Inflater
{
public:
    explicit Inflater(const QByteArray& data)
    {
        if (inflateInit2(&mStream, -15) != Z_OK)
            throw std::bad_alloc();
        mStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        mStream.avail_in = static_cast<uInt>(data.size());
    }
    ~Inflater() { inflateEnd(&mStream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates into [out, out + room); returns the bytes made and whether the stream ended.
    int64_t Step(char* out, int64_t room, bool& ended)
    {
        mStream.next_out = reinterpret_cast<Bytef*>(out);
        mStream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&mStream, Z_NO_FLUSH);
        const int64_t made = room - mStream.avail_out;
        ended = status == Z_STREAM_END;
        if (status == Z_OK || ended)
            return made;
        // Invalid data, or no progress with room to spare: the input ended before the final block.
        VnEntryDecompressor::RaiseDataError();
    }

private:
    z_stream mStream = z_stream();
};

[[noreturn]] void RaiseOutOfMemory()
{
    throw VnUserException(
        Vn::Kernel::ExceptionText("Decompression failed: Out of memory. Please restart Orvo and try again."));
}

}  // namespace

void VnEntryDecompressor::RaiseDataError()
{
    throw VnUserException(Vn::Kernel::ExceptionText("Error in compressed data"));
}

QByteArray VnEntryDecompressor::Inflate(const QByteArray& data, uint32_t expectedSize, uint32_t& crc)
{
    if (expectedSize >= VnEntryDecompressor::MaxArraySize)
        RaiseDataError();
    const int64_t expected = expectedSize;
    // One spare byte shows output beyond the expected size; a hostile size reserves no more than
    // the data can give.
    const int64_t reserved = qMin(expected, int64_t(data.size()) * kMaxExpansion + kWindowSize) + 1;
    QByteArray output;
    try {
        output.reserve(static_cast<int>(reserved));
    } catch (const std::bad_alloc&) {
        RaiseOutOfMemory();
    }
    if (output.capacity() < reserved)
        RaiseOutOfMemory();
    output.resize(static_cast<int>(reserved));

    Inflater inflater(data);
    int64_t made = 0;
    bool ended = false;
    while (!ended) {
        if (made == output.size()) {
            if (made > expected)
                RaiseDataError();
            output.resize(static_cast<int>(qMin(expected + 1, qMax<int64_t>(made * 2, kWindowSize))));
        }
        made += inflater.Step(output.data() + made, output.size() - made, ended);
    }
    if (made > expected)
        RaiseDataError();
    output.resize(static_cast<int>(made));
    crc = VnEntryCompressor::Crc32(output);
    return output;
}

uint32_t VnEntryDecompressor::InflateTo(const QByteArray& data, QIODevice* device)
{
    Inflater inflater(data);
    QByteArray window(kWindowSize, Qt::Uninitialized);
    uint32_t crc = 0;
    bool ended = false;
    while (!ended) {
        int64_t made = 0;
        while (!ended && made < kWindowSize)
            made += inflater.Step(window.data() + made, kWindowSize - made, ended);
        crc = VnEntryCompressor::Crc32(window.constData(), made, crc);
        if (made > 0 && device->write(window.constData(), made) != made)
            RaiseDataError();
    }
    device->close();
    return crc;
}
