#pragma once

#include "storage/VnPackedNumber.h"

#include <QByteArray>

#include <cstdint>

class QIODevice;

// Writes the records of a binary part: code (inline uint16), length (inline uint32, none for
// an end element) and payload. Between opening and closing an element header every write goes
// into the header buffer, which closing writes as size and bytes. Device failures raise
// VnUserException "Write error: %1".
class VnBinRecordWriter
{
public:
    static constexpr uint16_t BeginElementCode = 0;
    static constexpr uint16_t EndElementCode = 1;
    static constexpr uint16_t EmptyElementCode = 2;
    static constexpr uint16_t DataCode = 3;
    static constexpr uint16_t BeginDocumentCode = 998;
    static constexpr uint16_t EndDocumentCode = 999;

    explicit VnBinRecordWriter(QIODevice* device);
    VnBinRecordWriter(const VnBinRecordWriter&) = delete;
    VnBinRecordWriter& operator=(const VnBinRecordWriter&) = delete;

    QIODevice* Device() const { return mDevice; }
    bool IsHeaderOpen() const { return mHeaderOpen; }

    // A begin or empty element record whose header stays open for inline values. An open
    // header is closed first, so a writer that forgets to close it still writes a sound part.
    void OpenHeader(uint16_t code, uint16_t element);
    void CloseHeader();
    // An empty element without values: code 2, the id's length and the id.
    void WriteEmptyElement(uint16_t element);
    void WriteEndElement();
    // A record with its payload (closes an open header first).
    void WriteRecord(uint16_t code, const char* payload, int size);
    void WriteRecord(uint16_t code, const VnPackedBytes& payload) { WriteRecord(code, payload.Data(), payload.size); }
    void WriteRecord(uint16_t code, const QByteArray& payload) { WriteRecord(code, payload.constData(), payload.size()); }

    // Inline bytes: into the open header, or straight to the device.
    void WriteInline(const char* bytes, int size);
    void WriteInline(const VnPackedBytes& bytes) { WriteInline(bytes.Data(), bytes.size); }

private:
    void WriteToDevice(const char* bytes, int size);

    QIODevice* mDevice;
    bool mHeaderOpen = false;
    QByteArray mHeader;
};
