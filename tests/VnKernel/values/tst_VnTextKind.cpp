#include "values/VnTextKind.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(VnTextKind, BlankTextsConvertAsEmptyAndOthersAsError)
{
    struct Case { QString text; bool blank; };
    const Case cases[] = {
        {QString(), true}, {QStringLiteral(""), true}, {QStringLiteral("  \t\n"), true},
        {QString(QChar(0x00A0)), true},
        {QStringLiteral("a"), false}, {QStringLiteral(" 0 "), false}, {QStringLiteral("12"), false},
        {QStringLiteral("#N/A"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const int32_t code = c.blank ? VnCode32::Empty : VnCode32::Error;
        EXPECT_EQ(VnTextKind::IsBlank(c.text), c.blank);
        EXPECT_EQ(VnReal::Bits(VnTextKind::ToReal(c.text)), c.blank ? VnReal::EmptyBits : VnReal::ErrorBits);
        EXPECT_EQ(VnTextKind::ToInteger(c.text).code, code);
        EXPECT_EQ(VnTextKind::ToLogical(c.text).code, code);
        EXPECT_EQ(VnTextKind::ToEnumeration(c.text).code, code);
        EXPECT_EQ(VnTextKind::ToError(c.text).code, code);
    }
}

TEST(VnTextKind, TypelessTextOfACode)
{
    EXPECT_EQ(VnTextKind::TypelessText(VnCode32::Empty), QString());
    for (int32_t code : {VnCode32::Error, VnCode32::PlusInfinity, VnCode32::MinusInfinity, VnCode32::Invalid, 0, 1, 5})
        EXPECT_EQ(VnTextKind::TypelessText(code), QStringLiteral("?")) << code;
}

}  // namespace
