// Wildcard keys of element searches: the text before the first U+0000 is the key, the rest are
// the elements, split at each further U+0000. Each key is tried as given and with a trailing "*",
// so that every input reaches the pattern compiler and matcher. The test's per-input time limit
// stands for the bound on compiling and matching.
#include "types/VnElementSearch.h"

#include "VnFuzzInput.h"

#include <QStringList>
#include <QVector>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QVector<QString> parts = FuzzText(data, size).split(QChar(0)).toVector();
    const QString key = parts.takeFirst();
    const int n = parts.size();
    for (const QString& k : {key, key + QLatin1Char('*')}) {
        const int found = Vn::Kernel::FindExact(k, parts.constData(), n);
        if (found < -1 || found >= n)
            std::abort();
    }
    return 0;
}
