#pragma once

#include <QByteArray>

#include <cstdint>
#include <limits>

class QIODevice;

// Inflating raw DEFLATE data of container entries. Failures raise VnUserException
// "Error in compressed data"; the partly filled output is discarded.
class VnEntryDecompressor
{
public:
    // The largest byte array an entry or a read may fill.
    static constexpr int64_t MaxArraySize = std::numeric_limits<int>::max() - 64;

    // Inflates into a byte array reserved for the expected size and returns it with the CRC-32
    // of the output. Output beyond the expected size is an error, so a hostile size cannot make
    // the result grow past what the entry claims.
    static QByteArray Inflate(const QByteArray& data, uint32_t expectedSize, uint32_t& crc);

    // Inflates into a device in window-sized pieces, closes the device at the end and returns
    // the CRC-32 of the output. A device that takes fewer bytes than given is an error.
    static uint32_t InflateTo(const QByteArray& data, QIODevice* device);

    // The failure of an unusable stream (also Deflate64, which is recognised but not decoded).
    [[noreturn]] static void RaiseDataError();
};
