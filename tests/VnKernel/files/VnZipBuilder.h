#pragma once

#include <QByteArray>

#include <cstdint>

// Hand-made ZIP records for tests of archives that our writer does not make.
namespace VnZipBuilder {

inline void Put16(QByteArray& bytes, uint32_t value)
{
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

inline void Put32(QByteArray& bytes, uint32_t value)
{
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

struct Record
{
    QByteArray name;
    uint32_t method = 0;
    uint32_t flags = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    QByteArray extra;
    QByteArray data;  // as stored after the header
};

inline QByteArray LocalHeader(const Record& r)
{
    QByteArray bytes;
    Put32(bytes, 0x04034b50);
    Put16(bytes, 20);
    Put16(bytes, r.flags);
    Put16(bytes, r.method);
    Put16(bytes, 0);
    Put16(bytes, 0x21);
    Put32(bytes, r.crc);
    Put32(bytes, r.compressedSize);
    Put32(bytes, r.size);
    Put16(bytes, uint32_t(r.name.size()));
    Put16(bytes, uint32_t(r.extra.size()));
    return bytes + r.name + r.extra + r.data;
}

inline QByteArray CentralHeader(const Record& r, uint32_t offset, const QByteArray& comment = QByteArray())
{
    QByteArray bytes;
    Put32(bytes, 0x02014b50);
    Put16(bytes, 20);
    Put16(bytes, 20);
    Put16(bytes, r.flags);
    Put16(bytes, r.method);
    Put16(bytes, 0);
    Put16(bytes, 0x21);
    Put32(bytes, r.crc);
    Put32(bytes, r.compressedSize);
    Put32(bytes, r.size);
    Put16(bytes, uint32_t(r.name.size()));
    Put16(bytes, uint32_t(r.extra.size()));
    Put16(bytes, uint32_t(comment.size()));
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, offset);
    return bytes + r.name + r.extra + comment;
}

inline QByteArray EndRecord(uint32_t count, uint32_t directorySize, uint32_t directoryOffset,
                            const QByteArray& comment = QByteArray())
{
    QByteArray bytes;
    Put32(bytes, 0x06054b50);
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, count);
    Put16(bytes, count);
    Put32(bytes, directorySize);
    Put32(bytes, directoryOffset);
    Put16(bytes, uint32_t(comment.size()));
    return bytes + comment;
}

inline QByteArray ExtraField(uint32_t id, const QByteArray& data)
{
    QByteArray bytes;
    Put16(bytes, id);
    Put16(bytes, uint32_t(data.size()));
    return bytes + data;
}

// The AES field's data: vendor version, vendor id, strength, actual method.
inline QByteArray AesFieldData(uint32_t vendor = 0x4541, uint32_t strength = 3, uint32_t method = 8)
{
    QByteArray bytes;
    Put16(bytes, 2);
    Put16(bytes, vendor);
    bytes.append(char(strength));
    Put16(bytes, method);
    return bytes;
}

}  // namespace VnZipBuilder
