#include "storage/VnBinRecordReader.h"

#include "base/VnException.h"
#include "storage/VnBinRecordWriter.h"
#include "storage/VnPackedNumber.h"

#include <QIODevice>

#include <algorithm>

namespace {

[[noreturn]] void RecordUnexpectedEnd()
{
    throw VnUserException(Vn::Kernel::ExceptionText("Unexpected end of data"));
}

}  // namespace

VnBinRecordReader::VnBinRecordReader(QIODevice* device) : mDevice(device) {}

void VnBinRecordReader::Misplaced(const char* text) const
{
    throw VnUserException(Vn::Kernel::ExceptionText(text));
}

uint32_t VnBinRecordReader::ReadPacked(int maxBytes, const char* word)
{
    uint64_t value = 0;
    for (int used = 1;; ++used) {
        char c = 0;
        if (!mDevice->getChar(&c))
            RecordUnexpectedEnd();
        const uint8_t byte = static_cast<uint8_t>(c);
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80))
            break;
        if (used >= maxBytes)
            throw VnUserException(Vn::Kernel::ExceptionText("Invalid %1").arg(QLatin1String(word)));
    }
    // 3 groups hold 21 bits, 5 groups 35: more than the type's width is no number of it.
    if (value > (maxBytes == 3 ? 0xFFFFu : 0xFFFFFFFFu))
        throw VnUserException(Vn::Kernel::ExceptionText("Invalid %1").arg(QLatin1String(word)));
    return static_cast<uint32_t>(value);
}

void VnBinRecordReader::ReadPayload(uint32_t length)
{
    mPayload.resize(0);
    if (length == 0)
        return;
    if (length > MaxPayloadSize)
        RecordUnexpectedEnd();
    // A random-access device tells how much is left; a stream is read in pieces, so the
    // buffer grows only with bytes that arrived.
    if (!mDevice->isSequential() && mDevice->size() - mDevice->pos() < qint64(length))
        RecordUnexpectedEnd();
    constexpr int chunk = 1 << 16;
    int have = 0;
    const int want = static_cast<int>(length);
    while (have < want) {
        const int piece = mDevice->isSequential() ? std::min(chunk, want - have) : want - have;
        mPayload.resize(have + piece);
        const qint64 got = mDevice->read(mPayload.data() + have, piece);
        if (got <= 0)
            RecordUnexpectedEnd();
        have += static_cast<int>(got);
        mPayload.resize(have);
    }
}

VnBinRecordReader::Kind VnBinRecordReader::Next()
{
    mCode = static_cast<uint16_t>(ReadPacked(3, "packed uint16"));
    mPosition = 0;
    if (mCode == VnBinRecordWriter::EndElementCode)
        mPayload.resize(0);
    else
        ReadPayload(ReadPacked(5, "packed uint32"));
    switch (mCode) {
    case VnBinRecordWriter::BeginDocumentCode: {
        if (mDepth != 0)
            Misplaced("Misplaced begin document");
        const auto format = VnPackedNumber::DecodeInlineUInt32(mPayload.constData(), mPayload.size());
        mFormatNumber = format.value;
        mPosition = format.size;
        mDepth = 1;
        return BeginDocument;
    }
    case VnBinRecordWriter::EndDocumentCode:
        if (mDepth != 1)
            Misplaced("Misplaced end document");
        if (!mPayload.isEmpty())
            Misplaced("Unexpected data for end document");
        mDepth = 0;
        return EndDocument;
    case VnBinRecordWriter::BeginElementCode:
    case VnBinRecordWriter::EmptyElementCode: {
        const bool empty = mCode == VnBinRecordWriter::EmptyElementCode;
        if (!empty && mDepth < 1)
            Misplaced("Misplaced begin element");
        const auto element = VnPackedNumber::DecodeInlineUInt16(mPayload.constData(), mPayload.size());
        mElementId = element.value;
        mPosition = element.size;
        if (empty)
            return EmptyElement;
        ++mDepth;
        return BeginElement;
    }
    case VnBinRecordWriter::EndElementCode:
        if (mDepth < 2)
            Misplaced("Misplaced end element");
        --mDepth;
        return EndElement;
    case VnBinRecordWriter::DataCode:
        if (mDepth < 2)
            Misplaced("Misplaced data");
        return Data;
    default:
        if (mDepth < 2)
            Misplaced("Misplaced attribute");
        return Attribute;
    }
}
