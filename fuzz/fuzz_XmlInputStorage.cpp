// XML parts: the bytes are read as one part through a small loader that walks every token,
// reads every attribute of its vocabulary in its type, skips, reads element data and resolves
// references. A part is either read or refused with a user error.
#include "storage/VnXmlInputStorage.h"

#include "base/VnException.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"
#include "vnserializable.h"

#include "VnFuzzInput.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

enum : uint16_t {
    kPart = 6000,
    kItem = 6001,
    kSkip = 6002,
    kEmpty = 6003,
    kReal = 6004,
    kInt = 6005,
    kList = 6100,
};

// One attribute per value type, ids 100 up, on every element through the shared base.
const char* const kAttributes[] = {"b",   "l",  "i8", "u8",   "i16",  "u16", "i32", "u32", "i64", "u64", "id",
                                   "int", "en", "li", "d",    "r",    "dt",  "col", "by",  "s",   "bs",  "refs"};

VnTagTable& Vocabulary()
{
    static VnTagTable tags;
    static const bool filled = [] {
        tags.Insert(5999, "/Base/");
        tags.Insert(kPart, "p:Part", VnTagTable::GlobalContext, 5999);
        tags.Insert(kItem, "p:Item", VnTagTable::GlobalContext, 5999);
        tags.Insert(kSkip, "p:Skip", VnTagTable::GlobalContext, 5999);
        tags.Insert(kEmpty, "p:Empty", VnTagTable::GlobalContext, 5999);
        tags.Insert(kReal, "p:Real", VnTagTable::GlobalContext, 5999);
        tags.Insert(kInt, "p:Int", VnTagTable::GlobalContext, 5999);
        tags.Insert(kList, "/List/");
        tags.Insert(1, "One", kList);
        tags.Insert(2, "Two", kList);
        uint16_t id = 100;
        for (const char* name : kAttributes)
            tags.Insert(id++, name, 5999);
        return true;
    }();
    Q_UNUSED(filled)
    return tags;
}

// Stands for the objects a real loader would create.
class FuzzObject : public VnSerializable
{
public:
    QString Tag() const override { return QStringLiteral("p:Item"); }
};

void ReadAttribute(VnInputStorage& s, uint16_t id)
{
    switch (id - 100) {
    case 0: s.ReadBoolAttribute(id, false); break;
    case 1: s.ReadLogicalAttribute(id, VnLogical::False); break;
    case 2: s.ReadInt8Attribute(id, -5, 5, 0); break;
    case 3: s.ReadUInt8Attribute(id, 0); break;
    case 4: s.ReadInt16Attribute(id, 0); break;
    case 5: s.ReadUInt16Attribute(id, 0, 100, 0); break;
    case 6: s.ReadInt32Attribute(id, 0); break;
    case 7: s.ReadUInt32Required(id, 0, 1000); break;
    case 8: s.ReadInt64Required(id); break;
    case 9: s.ReadUInt64Required(id); break;
    case 10: s.ReadIdAttribute(id, 0); break;
    case 11: s.ReadIntegerRequired(id); break;
    case 12: s.ReadEnumerationRequired(id); break;
    case 13: s.ReadEnumAttribute(id, kList, 1, 2, 1); break;
    case 14: s.ReadDoubleAttribute(id, -1e6, 1e6, 0.0); break;
    case 15: s.ReadRealRequired(id); break;
    case 16: s.ReadDateTimeAttribute(id, QDateTime()); break;
    case 17: s.ReadColourAttribute(id, QColor()); break;
    case 18: s.ReadBytesAttribute(id, QByteArray()); break;
    case 19: s.ReadTrimmedStringRequired(id); break;
    case 20: s.ReadBytesAsString(id); break;
    case 21: s.ReadIdRefsAttribute(id); break;
    default: break;
    }
}

void ReadElement(VnInputStorage& s, VnObjectIdTable& objects, std::vector<std::unique_ptr<FuzzObject>>& owned)
{
    const uint16_t element = s.CurrentElementId();
    for (uint16_t id = 100; id < 100 + sizeof(kAttributes) / sizeof(kAttributes[0]); ++id) {
        try {
            ReadAttribute(s, id);
        } catch (const VnUserException&) {
        }
    }
    s.RegisterIdAttribute(QStringLiteral("x"));
    s.ReadReferencedObject(kPart, 110);
    try {
        if (const uint32_t id = s.ReadIdAttribute(VnInputStorage::IdAttribute, 0)) {
            owned.push_back(std::make_unique<FuzzObject>());
            objects.Register(owned.back().get(), id);
        }
    } catch (const VnUserException&) {
    }
    switch (element) {
    case kSkip: s.DiscardElement(); break;
    case kEmpty: s.ReadEmptyElement(); break;
    case kReal: s.ReadDoubleElement(); break;
    case kInt: s.ReadInt32Element(); break;
    default: break;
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
    const QByteArray bytes = FuzzBytes(data, size);
    QXmlStreamReader reader(bytes);
    std::vector<std::unique_ptr<FuzzObject>> owned;
    VnObjectIdTable objects;
    QStringList warnings;

    try {
        VnXmlInputStorage storage(Vocabulary(), reader, objects, nullptr, nullptr, warnings, 135);
        int depth = 0;
        for (VnInputStorage::Token token = storage.ReadToken(); token != VnInputStorage::EndDocument;
             token = storage.ReadToken()) {
            if (token == VnInputStorage::BeginElement) {
                ReadElement(storage, objects, owned);
                // Element readers consume their element's end.
                if (storage.CurrentToken() != VnInputStorage::EndElement)
                    ++depth;
            } else if (token == VnInputStorage::EndElement) {
                --depth;
            }
            if (depth != storage.Depth() || depth < 0)
                std::abort();
        }
    } catch (const VnUserException&) {
    }
    return 0;
}
