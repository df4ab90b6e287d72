#include "tokens/VnDefinitionWriter.h"

VnDefinitionWriter::VnDefinitionWriter(QTextCursor* cursor, const VnSyntaxFormats* formats, uint32_t maxLength,
                                       VnLogical elementDisplay)
    : mCursor(cursor), mFormats(formats), mMaxLength(maxLength), mElementDisplay(elementDisplay)
{
}

VnDefinitionWriter::~VnDefinitionWriter() = default;
