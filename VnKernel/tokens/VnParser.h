#pragma once

#include "base/VnException.h"

#include <QString>

// The scanner and parser of equation text. So far only its exception is here.
class VnParser
{
public:
    class Exception;
};

// Raised for text that does not scan or parse, and for names that equation text may not give;
// shown to the user like any VnUserException.
class VnParser::Exception : public VnUserException
{
public:
    explicit Exception(const QString& message);
};
