#include "tokens/VnTruncateException.h"

VnTruncateException::VnTruncateException() : mMessage(QStringLiteral("truncated")) {}

VnTruncateException::~VnTruncateException() = default;

const char* VnTruncateException::what() const noexcept
{
    return "truncated";
}
