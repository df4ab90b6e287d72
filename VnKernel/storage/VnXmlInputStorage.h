#pragma once

#include "storage/VnInputStorage.h"

#include <QByteArray>

class QXmlStreamReader;
class QStringRef;

// Reads a part stored as XML: element and attribute names become ids through the tag table,
// attribute values stay text until a typed reader parses them. Unknown elements are skipped
// with all they contain and unknown attributes dropped, each with a warning; malformed XML
// raises VnUserException with the line and column. The reader and its device are the caller's.
class VnXmlInputStorage : public VnInputStorage
{
public:
    VnXmlInputStorage(VnTagTable& tags, QXmlStreamReader& reader, VnObjectIdTable& objects,
                      VnDeserializeContext* context, void* loader, QStringList& warnings, int readVersion);
    VnXmlInputStorage(VnInputStorage& parent, QXmlStreamReader& reader);

    Token ReadToken() override;

private:
    [[noreturn]] void RaiseReaderError() const;
    // The name as Latin-1 in a reused buffer; false when it has other characters.
    bool Latin1Name(const QStringRef& name);
    void RecordAttributes();

    QXmlStreamReader* mReader;
    QByteArray mName;
    // Open elements inside an unknown element being skipped.
    int mSkipDepth = 0;
};
