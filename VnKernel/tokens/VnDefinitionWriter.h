#pragma once

#include "values/VnLogical.h"

#include <cstdint>

class QTextCursor;
class VnSyntaxFormats;

// The client of a writing token list: where a definition's rich text goes, how long it may get,
// and what stands for a truncated end and for array values not written out. The cursor and the
// formats are not owned and outlive the writer.
class VnDefinitionWriter
{
public:
    static constexpr uint32_t NoLimit = 0xFFFFFFFFu;

    // maxLength: characters (UTF-16 code units) after which the text is cut; NoLimit for none.
    VnDefinitionWriter(QTextCursor* cursor, const VnSyntaxFormats* formats, uint32_t maxLength,
                       VnLogical elementDisplay);
    VnDefinitionWriter(const VnDefinitionWriter&) = delete;
    VnDefinitionWriter& operator=(const VnDefinitionWriter&) = delete;
    virtual ~VnDefinitionWriter();

    // Writes the marker that follows a truncated definition.
    virtual void WriteMore() = 0;
    // Writes the placeholder of an array's values: data values (isData) or element definitions.
    virtual void WriteElementsLink(bool isData, uint32_t count) = 0;
    // False: array values are written out; true: every array of values is replaced by the
    // placeholder; empty: arrays of more than five values are.
    virtual void SetElementDisplay(VnLogical mode) { mElementDisplay = mode; }
    virtual VnLogical ElementDisplay() const { return mElementDisplay; }

    QTextCursor* Cursor() const { return mCursor; }
    const VnSyntaxFormats* Formats() const { return mFormats; }
    uint32_t MaxLength() const { return mMaxLength; }
    void SetMaxLength(uint32_t length) { mMaxLength = length; }
    uint32_t Written() const { return mWritten; }
    void AddWritten(uint32_t count) { mWritten += count; }
    bool Truncated() const { return mTruncated; }
    void SetTruncated(bool on) { mTruncated = on; }

private:
    QTextCursor* mCursor;
    const VnSyntaxFormats* mFormats;
    uint32_t mMaxLength;
    uint32_t mWritten = 0;
    bool mTruncated = false;
    VnLogical mElementDisplay;
};
