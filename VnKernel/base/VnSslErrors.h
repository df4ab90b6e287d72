#pragma once

#include <QList>
#include <QSslError>

namespace Vn::Kernel {

// True when every error of errors equals (same error and certificate) some error of accepted.
bool AllSslErrorsIn(const QList<QSslError>& errors, const QList<QSslError>& accepted);
// Appends the errors to the list.
void AppendSslErrors(QList<QSslError>& list, const QList<QSslError>& errors);

}  // namespace Vn::Kernel
