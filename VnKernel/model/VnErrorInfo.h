#pragma once

#include <QString>

class VnDefinition;

// An error record of a definition: the message and the range of terms it concerns (an empty
// range when it concerns the whole definition).
struct VnErrorInfo
{
    const VnDefinition* definition = nullptr;
    QString message;
    int firstTerm = 0;
    int termCount = 0;
};
