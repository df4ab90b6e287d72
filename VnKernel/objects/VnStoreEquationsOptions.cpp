#include "objects/VnStoreEquationsOptions.h"

#include <QCoreApplication>

VnStoreEquationsOptions::CssReadException::CssReadException(const QString& fileName)
    : VnUserException(QCoreApplication::translate(
                          "exception",
                          "Cannot open style sheet %1.\nPlease check your local style sheet folder and file name "
                          "found under Edit | Options | Copy/save equations")
                          .arg(fileName))
{
}
