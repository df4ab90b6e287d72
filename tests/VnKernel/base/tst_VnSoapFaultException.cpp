#include "base/VnSoapFaultException.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

TEST(VnSoapFaultException, Messages)
{
    struct Case
    {
        const char* code;
        const char* string;
        const char* actor;
        const char* detail;
        const char* message;
    };
    const Case cases[] = {
        {"", "", "", "", "Unspecified web service fault."},
        {"", "  Quota exceeded  ", "", "", "Quota exceeded"},
        {"soap:Server", "Quota exceeded", "", "", "Quota exceeded\nsoap:Server"},
        {"soap:Server", "", "", "", "soap:Server"},
        {"", "", "", "Trace 17", "Trace 17"},
        {"soap:Client", "Bad key", "urn:licences", "Trace 17", "Bad key\nsoap:Client\nurn:licences\nTrace 17"},
        // The actor is added only when the fault string does not name it already.
        {"", "Fault in URN:Licences", "urn:licences", "", "Fault in URN:Licences"},
        {"", "", "urn:licences", "", "urn:licences"},
        // The maker's own services write complete messages.
        {"soap:Server", "Key <b>expired</b>", "kelvaron:service", "Trace 17", "Key expired"},
        {"soap:Server", "Key expired", "Kelvaron:Service", "Trace 17", "Key expired"},
        {"soap:Server", "", "kelvaron:service", "Trace", "Unspecified web service fault."},
        // The fault string is HTML.
        {"", "<p>Line one</p><p>Line&nbsp;two &amp; more</p>", "", "", "Line one\nLine two & more"},
        {"", "<br/>  ", "", "", "Unspecified web service fault."},
    };
    for (const Case& c : cases) {
        const VnSoapFaultException fault(QString::fromUtf8(c.code), QString::fromUtf8(c.string),
                                         QString::fromUtf8(c.actor), QString::fromUtf8(c.detail));
        EXPECT_EQ(fault.Message(), QString::fromUtf8(c.message)) << c.string << " / " << c.actor;
        EXPECT_EQ(fault.Source(), QString::fromUtf8(c.actor));
    }
}

TEST(VnSoapFaultException, FieldsAndCopies)
{
    const VnSoapFaultException anonymous(QStringLiteral("soap:Server"), QStringLiteral("  Down \n"), QString(),
                                         QStringLiteral("<trace/>"));
    EXPECT_EQ(anonymous.FaultCode(), QStringLiteral("soap:Server"));
    EXPECT_EQ(anonymous.FaultString(), QStringLiteral("Down"));
    EXPECT_EQ(anonymous.FaultActor(), QStringLiteral("Anonymous SOAP service"));
    EXPECT_EQ(anonymous.Detail(), QStringLiteral("<trace/>"));
    EXPECT_TRUE(anonymous.Source().isEmpty());
    // Without a source the product name is the caption.
    EXPECT_EQ(VnUserException::Caption(anonymous), QStringLiteral("Kelvaron Orvo"));
    EXPECT_EQ(anonymous.Message(), QStringLiteral("Down\nsoap:Server\n<trace/>"));

    VnSoapFaultException copy = anonymous;
    EXPECT_EQ(copy.Message(), anonymous.Message());
    EXPECT_EQ(copy.FaultActor(), anonymous.FaultActor());
    copy = VnSoapFaultException(QString(), QStringLiteral("Gone"), QStringLiteral("kelvaron:service"), QString());
    EXPECT_EQ(copy.FaultActor(), QStringLiteral("kelvaron:service"));
    EXPECT_EQ(VnUserException::Caption(copy), QStringLiteral("Kelvaron web services"));
    EXPECT_STREQ(copy.what(), "Gone");

    try {
        throw copy;
    } catch (const VnUserException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Gone"));
    }
}
