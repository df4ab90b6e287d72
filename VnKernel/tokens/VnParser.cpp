#include "tokens/VnParser.h"

VnParser::Exception::Exception(const QString& message) : VnUserException(message) {}
