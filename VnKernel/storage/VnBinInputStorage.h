#pragma once

#include "storage/VnBinRecordReader.h"
#include "storage/VnInputStorage.h"
#include "storage/VnPackedNumber.h"

// Reads a binary part through the record reader and presents it as the tokens and attribute
// table of the input storage. An element's header bytes become its data: required values are
// read from them in the order in which they were written; attribute records become raw binary
// values of the element.
class VnBinInputStorage : public VnInputStorage
{
public:
    // The reader (and its device) belong to the caller. Reads up to the first token.
    VnBinInputStorage(VnTagTable& tags, VnBinRecordReader& reader, VnObjectIdTable& objects,
                      VnDeserializeContext* context, void* loader, QStringList& warnings, int readVersion);
    // A storage for a sub-part read inside parent's part.
    VnBinInputStorage(VnInputStorage& parent, VnBinRecordReader& reader);
    ~VnBinInputStorage() override;

    Token ReadToken() override;
    bool ReadBool(uint16_t id) override;
    VnLogical ReadLogical(uint16_t id) override;
    int8_t ReadInt8(uint16_t id) override;
    int16_t ReadInt16(uint16_t id) override;
    int32_t ReadInt32(uint16_t id) override;
    int64_t ReadInt64(uint16_t id) override;
    uint8_t ReadUInt8(uint16_t id) override;
    uint16_t ReadUInt16(uint16_t id) override;
    uint32_t ReadUInt32(uint16_t id) override;
    uint64_t ReadUInt64(uint16_t id) override;
    uint32_t ReadId(uint16_t id) override;
    VnInteger ReadInteger(uint16_t id) override;
    VnEnumeration ReadEnumeration(uint16_t id) override;
    uint16_t ReadEnum(uint16_t id, uint16_t listId) override;
    double ReadDouble(uint16_t id) override;
    VnReal ReadReal(uint16_t id) override;
    QDateTime ReadDateTime(uint16_t id) override;
    QColor ReadColour(uint16_t id) override;
    QByteArray ReadBytes(uint16_t id) override;
    QString ReadString(uint16_t id) override;
    QString ReadBytesAsString(uint16_t id) override;
    bool HasInlineValues() const override;
    void SkipInlineValues() override;

private:
    void Advance();
    // The current element's inline data from the read position; raises at its end.
    ElementNode& InlineElement() const;
    uint8_t NextByte();
    template <class T>
    T NextPacked(VnUnpacked<T> (*decode)(const char*, int));
    QByteArray NextCounted();
    // Attaches an inline value to the current element so that lookups by id find it.
    template <class T>
    T Remember(uint16_t id, T value);
    void RememberBytes(uint16_t id, const QByteArray& bytes);

    VnBinRecordReader& mReader;
    VnBinRecordReader::Kind mAhead = VnBinRecordReader::BeginDocument;
    // An element whose BeginElement is still to be returned (its attributes come first).
    bool mPending = false;
};
