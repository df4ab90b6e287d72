#include "files/VnEntryCompressor.h"

#include <QIODevice>

#include <limits>
#include <new>

#include <zlib.h>

namespace {

constexpr int kLevel = 6;
constexpr int kRawWindowBits = -15;  // raw DEFLATE, 32 KiB window
constexpr int kMemLevel = 8;         // 15-bit hash
constexpr int kInputChunk = 65536;

void InitDeflate(z_stream& stream)
{
    stream = z_stream();
    const int status = deflateInit2(&stream, kLevel, Z_DEFLATED, kRawWindowBits, kMemLevel, Z_DEFAULT_STRATEGY);
    if (status != Z_OK)
        throw std::bad_alloc();
}

// Runs the coder over the stream's input, growing the output as it fills; `used` counts the
// output bytes so far.
void Deflate(z_stream& stream, QByteArray& output, int64_t& used, int flush)
{
    int status = Z_OK;
    do {
        if (used == output.size()) {
            const int64_t grown = qMax<int64_t>(4096, int64_t(output.size()) * 2);
            if (grown > std::numeric_limits<int>::max() - 64)
                throw std::bad_alloc();
            output.resize(static_cast<int>(grown));
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + used);
        stream.avail_out = static_cast<uInt>(output.size() - used);
        status = deflate(&stream, flush);
        used = output.size() - stream.avail_out;
        if (status == Z_STREAM_ERROR)
            throw std::bad_alloc();  // only a broken state gets here
    } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
}

// Trims the result to its length; a short input that did not shrink is stored instead.
void Conclude(QByteArray& output, int64_t used, const QByteArray& firstBlock, int64_t size, uint32_t& method)
{
    if (size <= VnEntryCompressor::kFirstBlockSize && size <= used) {
        output = firstBlock;
        method = 0;
    } else {
        output.resize(static_cast<int>(used));
        method = 8;
    }
    output.squeeze();
}

}  // namespace

struct VnEntryCompressor::State
{
    z_stream stream;
    QByteArray input;
};

VnEntryCompressor::VnEntryCompressor() : mState(std::make_unique<State>())
{
    InitDeflate(mState->stream);
    mState->input.resize(kInputChunk);
}

VnEntryCompressor::~VnEntryCompressor()
{
    deflateEnd(&mState->stream);
}

VnEntryCompressor::Result VnEntryCompressor::CompressDevice(QIODevice* device)
{
    z_stream& stream = mState->stream;
    deflateReset(&stream);
    Result result;
    QByteArray firstBlock;
    int64_t size = 0;
    int64_t used = 0;
    uint32_t crc = 0;
    for (;;) {
        const qint64 read = device->read(mState->input.data(), kInputChunk);
        if (read <= 0)
            break;
        crc = Crc32(mState->input.constData(), read, crc);
        if (size <= kFirstBlockSize)
            firstBlock.append(mState->input.constData(), static_cast<int>(qMin<qint64>(read, kFirstBlockSize + 1)));
        size += read;
        stream.next_in = reinterpret_cast<Bytef*>(mState->input.data());
        stream.avail_in = static_cast<uInt>(read);
        Deflate(stream, result.data, used, Z_NO_FLUSH);
    }
    stream.next_in = nullptr;
    stream.avail_in = 0;
    Deflate(stream, result.data, used, Z_FINISH);
    Conclude(result.data, used, firstBlock, size, result.method);
    result.crc = crc;
    result.size = static_cast<uint32_t>(size);
    return result;
}

QByteArray VnEntryCompressor::CompressData(const QByteArray& data, uint32_t& method)
{
    z_stream stream;
    InitDeflate(stream);
    QByteArray output;
    int64_t used = 0;
    try {
        output.resize(static_cast<int>(qMin<uLong>(deflateBound(&stream, static_cast<uLong>(data.size())),
                                                   std::numeric_limits<int>::max() - 64)));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        stream.avail_in = static_cast<uInt>(data.size());
        Deflate(stream, output, used, Z_FINISH);
    } catch (...) {
        deflateEnd(&stream);
        throw;
    }
    deflateEnd(&stream);
    Conclude(output, used, data, data.size(), method);
    return output;
}

uint32_t VnEntryCompressor::Crc32(const char* data, int64_t size, uint32_t crc)
{
    const auto* bytes = reinterpret_cast<const Bytef*>(data);
    while (size > 0) {
        const uInt piece = static_cast<uInt>(qMin<int64_t>(size, 1 << 30));
        crc = static_cast<uint32_t>(crc32(crc, bytes, piece));
        bytes += piece;
        size -= piece;
    }
    return crc;
}
