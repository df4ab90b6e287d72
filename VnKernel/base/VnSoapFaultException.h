#pragma once

#include "base/VnException.h"

#include <QString>

// A SOAP Fault of a web service. The source is the fault actor as received (empty when none);
// the message is the fault string as plain text, followed by the fault code, the actor and the
// detail unless the fault comes from the maker's own services.
class VnSoapFaultException : public VnUserException
{
public:
    VnSoapFaultException(const QString& faultCode, const QString& faultString, const QString& faultActor,
                         const QString& detail);

    const QString& FaultCode() const { return mFaultCode; }
    // Trimmed.
    const QString& FaultString() const { return mFaultString; }
    // The translated "Anonymous SOAP service" when the fault named no actor.
    const QString& FaultActor() const { return mFaultActor; }
    const QString& Detail() const { return mDetail; }

private:
    QString mFaultCode;
    QString mFaultString;
    QString mFaultActor;
    QString mDetail;
};
