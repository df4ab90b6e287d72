#include "storage/VnBinRecordWriter.h"

#include "base/VnException.h"

#include <QIODevice>

VnBinRecordWriter::VnBinRecordWriter(QIODevice* device) : mDevice(device) {}

void VnBinRecordWriter::WriteToDevice(const char* bytes, int size)
{
    if (size == 0)
        return;
    if (mDevice->write(bytes, size) != size)
        throw VnUserException(Vn::Kernel::ExceptionText("Write error: %1").arg(mDevice->errorString()));
}

void VnBinRecordWriter::WriteInline(const char* bytes, int size)
{
    if (mHeaderOpen)
        mHeader.append(bytes, size);
    else
        WriteToDevice(bytes, size);
}

void VnBinRecordWriter::OpenHeader(uint16_t code, uint16_t element)
{
    if (mHeaderOpen)
        CloseHeader();
    const VnPackedBytes packedCode = VnPackedNumber::EncodeInlineUInt(code);
    WriteToDevice(packedCode.Data(), packedCode.size);
    mHeaderOpen = true;
    WriteInline(VnPackedNumber::EncodeInlineUInt(element));
}

void VnBinRecordWriter::CloseHeader()
{
    if (!mHeaderOpen)
        return;
    mHeaderOpen = false;
    const VnPackedBytes length = VnPackedNumber::EncodeInlineUInt(static_cast<uint32_t>(mHeader.size()));
    WriteToDevice(length.Data(), length.size);
    WriteToDevice(mHeader.constData(), mHeader.size());
    mHeader.resize(0);
}

void VnBinRecordWriter::WriteEmptyElement(uint16_t element)
{
    WriteRecord(EmptyElementCode, VnPackedNumber::EncodeInlineUInt(element));
}

void VnBinRecordWriter::WriteEndElement()
{
    CloseHeader();
    const char code = EndElementCode;
    WriteToDevice(&code, 1);
}

void VnBinRecordWriter::WriteRecord(uint16_t code, const char* payload, int size)
{
    CloseHeader();
    const VnPackedBytes packedCode = VnPackedNumber::EncodeInlineUInt(code);
    const VnPackedBytes length = VnPackedNumber::EncodeInlineUInt(static_cast<uint32_t>(size));
    WriteToDevice(packedCode.Data(), packedCode.size);
    WriteToDevice(length.Data(), length.size);
    WriteToDevice(payload, size);
}
