#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

class QIODevice;

// Raw DEFLATE (level 6, 32 KiB window) of container entries. One object holds the coder's
// state (some 300 KB, so it lives on the heap) for one compression at a time.
class VnEntryCompressor
{
public:
    struct Result
    {
        QByteArray data;
        uint32_t method = 0;  // 8 deflated, 0 stored
        uint32_t crc = 0;     // CRC-32 of the input
        uint32_t size = 0;    // input bytes
    };

    VnEntryCompressor();
    ~VnEntryCompressor();
    VnEntryCompressor(const VnEntryCompressor&) = delete;
    VnEntryCompressor& operator=(const VnEntryCompressor&) = delete;

    // Reads the device to its end (a failed read counts as the end) and compresses what it read.
    // An input that ends within the first block and does not shrink is stored unchanged.
    Result CompressDevice(QIODevice* device);

    // Compresses bytes in memory with the same rules; the caller computes the CRC.
    static QByteArray CompressData(const QByteArray& data, uint32_t& method);

    // The ZIP CRC-32, continued from an earlier value.
    static uint32_t Crc32(const char* data, int64_t size, uint32_t crc = 0);
    static uint32_t Crc32(const QByteArray& data) { return Crc32(data.constData(), data.size()); }

    // Inputs up to this many bytes lie within the first DEFLATE block and may be stored.
    static constexpr int kFirstBlockSize = 16384;

private:
    struct State;
    std::unique_ptr<State> mState;
};
