#include "base/VnSslErrors.h"

#include <algorithm>

namespace Vn::Kernel {

bool AllSslErrorsIn(const QList<QSslError>& errors, const QList<QSslError>& accepted)
{
    return std::all_of(errors.cbegin(), errors.cend(),
                       [&](const QSslError& error) { return accepted.contains(error); });
}

void AppendSslErrors(QList<QSslError>& list, const QList<QSslError>& errors)
{
    list.append(errors);
}

}  // namespace Vn::Kernel
