#include "base/VnSoapFaultException.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace {

void AppendLine(QString& text, const QString& line)
{
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += line;
}

}  // namespace

VnSoapFaultException::VnSoapFaultException(const QString& faultCode, const QString& faultString,
                                           const QString& faultActor, const QString& detail)
    : VnUserException(faultActor, QString()),
      mFaultCode(faultCode),
      mFaultString(faultString.trimmed()),
      mFaultActor(faultActor.isEmpty() ? QCoreApplication::translate("VnSoapFaultException", "Anonymous SOAP service")
                                       : faultActor),
      mDetail(detail)
{
    // Fault strings may carry HTML markup and entities.
    QTextDocument document;
    document.setHtml(mFaultString);
    QString message = document.toPlainText().trimmed();

    if (mFaultActor.compare(QLatin1String(VnWebServiceSource), Qt::CaseInsensitive) != 0) {
        if (!faultCode.isEmpty())
            AppendLine(message, faultCode);
        if (!faultActor.isEmpty() && !faultString.contains(faultActor, Qt::CaseInsensitive))
            AppendLine(message, mFaultActor);
        if (!detail.isEmpty())
            AppendLine(message, detail);
    }
    if (message.isEmpty())
        message = QCoreApplication::translate("VnSoapFaultException", "Unspecified web service fault.");
    SetMessage(message);
}
