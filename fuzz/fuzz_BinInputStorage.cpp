// Binary parts: every token is walked; at each element every inline value is read as a type
// chosen by its position, and every attribute that arrived is read as every type. A part
// either reads to its end or is refused with a user error.
#include "storage/VnBinInputStorage.h"

#include "base/VnException.h"
#include "storage/VnBinRecordReader.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"

#include "VnFuzzInput.h"
#include "VnQtLeakSuppressions.h"

#include <QBuffer>
#include <QCoreApplication>

#include <functional>

namespace {

using Storage = VnInputStorage;

void ReadAttributeEveryWay(Storage::ValueNode& node, uint16_t listId)
{
    const std::function<void()> reads[] = {
        [&] { node.ParseBool(); },        [&] { node.ParseLogical(); },     [&] { node.ParseInt8(); },
        [&] { node.ParseUInt8(); },       [&] { node.ParseInt16(); },       [&] { node.ParseUInt16(); },
        [&] { node.ParseInt32(); },       [&] { node.ParseUInt32(); },      [&] { node.ParseInt64(); },
        [&] { node.ParseUInt64(); },      [&] { node.ParseId(); },          [&] { node.ParseInteger(); },
        [&] { node.ParseEnumeration(); }, [&] { node.ParseEnum(listId); },  [&] { node.ParseDouble(); },
        [&] { node.ParseReal(); },        [&] { node.ParseDateTime(); },    [&] { node.ParseColour(); },
        [&] { node.DecodeBytes(); },      [&] { node.ParseIdRefs(); },      [&] { node.Text(); },
    };
    for (const auto& read : reads) {
        try {
            read();
        } catch (const VnUserException&) {
        }
    }
}

// Reads the next inline value as type `kind`.
void ReadInline(Storage& storage, int kind, uint16_t id)
{
    switch (kind % 21) {
    case 0: storage.ReadBool(id); break;
    case 1: storage.ReadLogical(id); break;
    case 2: storage.ReadInt8(id); break;
    case 3: storage.ReadUInt8(id); break;
    case 4: storage.ReadInt16(id); break;
    case 5: storage.ReadUInt16(id); break;
    case 6: storage.ReadInt32(id); break;
    case 7: storage.ReadUInt32(id); break;
    case 8: storage.ReadInt64(id); break;
    case 9: storage.ReadUInt64(id); break;
    case 10: storage.ReadId(id); break;
    case 11: storage.ReadInteger(id); break;
    case 12: storage.ReadEnumeration(id); break;
    case 13: storage.ReadEnum(id, 400); break;
    case 14: storage.ReadDouble(id); break;
    case 15: storage.ReadReal(id); break;
    case 16: storage.ReadDateTime(id); break;
    case 17: storage.ReadColour(id); break;
    case 18: storage.ReadBytes(id); break;
    case 19: storage.ReadString(id); break;
    default: storage.ReadBytesAsString(id); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    VnTagTable tags;
    VnObjectIdTable objects;
    QStringList warnings;
    try {
        VnBinRecordReader reader(&buffer);
        VnBinInputStorage storage(tags, reader, objects, nullptr, nullptr, warnings, 135);
        for (Storage::Token token = storage.CurrentToken(); token != Storage::EndDocument;
             token = storage.ReadToken()) {
            if (token == Storage::BeginElement) {
                for (uint16_t id = Storage::FirstAttributeId; id <= Storage::LastAttributeId; ++id) {
                    if (Storage::ValueNode* node = storage.FindAttribute(id))
                        ReadAttributeEveryWay(*node, 400);
                }
                // Inline values: the kinds follow the element id, so the seeds' headers read
                // back with the types they were written with.
                const uint16_t element = storage.CurrentElementId();
                for (int i = 0; storage.HasInlineValues(); ++i) {
                    try {
                        ReadInline(storage, element + i, uint16_t(Storage::FirstAttributeId + i % 900));
                    } catch (const VnUserException&) {
                        storage.SkipInlineValues();
                    }
                }
            } else if (token == Storage::Data) {
                storage.ElementBytes();
                storage.ElementText();
                try {
                    storage.ElementDataId();
                } catch (const VnUserException&) {
                }
            }
        }
    } catch (const VnUserException&) {
    }
    return 0;
}
