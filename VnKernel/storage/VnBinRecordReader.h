#pragma once

#include <QByteArray>

#include <cstdint>

class QIODevice;

// Reads the records of a binary part one at a time and keeps them in order: the document
// around everything, attributes and data only inside elements. Every structural or size fault
// raises VnUserException; a record's payload is read only as far as the device delivers it, so
// a hostile length costs no more memory than the bytes that are really there.
class VnBinRecordReader
{
public:
    enum Kind
    {
        BeginDocument = 0,
        EndDocument = 1,
        BeginElement = 2,
        Data = 3,
        EndElement = 4,
        EmptyElement = 5,
        Attribute = 6,
    };

    // No payload larger than this is accepted (1 GiB).
    static constexpr uint32_t MaxPayloadSize = 1u << 30;

    explicit VnBinRecordReader(QIODevice* device);
    VnBinRecordReader(const VnBinRecordReader&) = delete;
    VnBinRecordReader& operator=(const VnBinRecordReader&) = delete;

    // Reads the next record and returns its kind.
    Kind Next();

    uint16_t Code() const { return mCode; }
    const QByteArray& Payload() const { return mPayload; }
    // For begin and empty elements: the element id, and the payload offset after it.
    uint16_t ElementId() const { return mElementId; }
    int Position() const { return mPosition; }
    // The open document and elements.
    int Depth() const { return mDepth; }
    uint32_t FormatNumber() const { return mFormatNumber; }

private:
    uint32_t ReadPacked(int maxBytes, const char* word);
    void ReadPayload(uint32_t length);
    [[noreturn]] void Misplaced(const char* text) const;

    QIODevice* mDevice;
    uint16_t mCode = 0;
    QByteArray mPayload;
    int mPosition = 0;
    int mDepth = 0;
    uint16_t mElementId = 0;
    uint32_t mFormatNumber = 0;
};
