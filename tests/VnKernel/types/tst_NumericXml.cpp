#include "types/VnIntegerType.h"

#include "types/VnRealType.h"
#include "values/VnElement.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>

#include <cmath>
#include <limits>

namespace {

// An element "element" holding the text, parsed from XML as a stored file would be.
QDomElement Parsed(QDomDocument& document, const QString& text)
{
    const QString xml = QStringLiteral("<element>%1</element>").arg(text.toHtmlEscaped());
    EXPECT_TRUE(document.setContent(xml));
    return document.documentElement();
}

QString WrittenText(const VnType& type, const VnValue::RElement& element)
{
    QDomDocument document;
    const QDomElement written = type.AsDomElement(document, element);
    EXPECT_EQ(written.tagName(), QStringLiteral("element"));
    EXPECT_TRUE(written.firstChild().isText());
    return written.text();
}

// Written, serialised to text, parsed again and read back.
VnValueElement RoundTrip(const VnType& type, const VnValue::RElement& element)
{
    QDomDocument document;
    document.appendChild(type.AsDomElement(document, element));
    QDomDocument reread;
    EXPECT_TRUE(reread.setContent(document.toString()));
    return type.CreateElement(reread.documentElement());
}

}  // namespace

TEST(NumericXml, IntegerElementsRoundTrip)
{
    const VnPtr<VnIntegerType> type(new VnIntegerType(0, 1, 10));
    const struct
    {
        int32_t code;
        const char* text;
    } cases[] = {
        {kEmpty, ""},
        {VnCode32::PlusInfinity, "+?"},
        {VnCode32::MinusInfinity, "-?"},
        {kError, "?"},
        {0, "0"},
        {-17, "-17"},
        {2147483645, "2147483645"},
        {-2147483645, "-2147483645"},
        // The second error code has no sign of its own: it is written as its number.
        {VnCode32::Invalid, "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const VnElement<VnInteger> element{VnInteger(c.code)};
        EXPECT_EQ(WrittenText(*type, element), QString::fromLatin1(c.text));
        const VnValueElement back = RoundTrip(*type, element);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Kind(), VnType::IntegerKind);
        EXPECT_EQ(back->ToInteger().code, c.code);
    }
}

TEST(NumericXml, IntegerElementsFromStoredTexts)
{
    const VnPtr<VnIntegerType> type(new VnIntegerType(0, 1, 10));
    const struct
    {
        const char* text;
        int32_t code;
    } cases[] = {
        {"  +?  ", VnCode32::PlusInfinity},
        {"\n-?\t", VnCode32::MinusInfinity},
        {" 42 ", 42},
        {"   ", kEmpty},
        {"abc", kError},
        {"12.5", kError},
        {"99999999999", kError},
        {"+ ?", kError},
        {"??", kError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QDomDocument document;
        const VnValueElement read = type->CreateElement(Parsed(document, QString::fromLatin1(c.text)));
        EXPECT_EQ(read->ToInteger().code, c.code);
    }
    // An element without text, or whose first child is no text, reads as empty.
    QDomDocument document;
    EXPECT_EQ(type->CreateElement(document.createElement(QStringLiteral("element")))->ToInteger().code, kEmpty);
    ASSERT_TRUE(document.setContent(QStringLiteral("<element><x>5</x></element>")));
    EXPECT_EQ(type->CreateElement(document.documentElement())->ToInteger().code, kEmpty);
}

TEST(NumericXml, RealElementsAreWrittenInTheTypeUnit)
{
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> kilometre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 1000.0));
    // Offset units such as degrees on a scale: n in the unit is n + 273.15 in base form.
    const VnConstPtr<VnUnit> shifted(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 1.0, 273.15, VnUnit::Point));
    const VnPtr<VnRealType> plain(new VnRealType(VnUnit::One(), 0.0, nullptr, VnCode32::PlusInfinity, 0));
    const VnPtr<VnRealType> kilometres(new VnRealType(kilometre.get(), 0.0, nullptr, VnCode32::PlusInfinity, 0));
    const VnPtr<VnRealType> degrees(new VnRealType(shifted.get(), 0.0, nullptr, VnCode32::PlusInfinity, 0));
    const struct
    {
        const char* name;
        const VnRealType* type;
        double held;
        const char* text;
    } cases[] = {
        {"plain number", plain.get(), 0.1, "0.1"},
        {"twelve significant digits", plain.get(), 1.0 / 3.0, "0.333333333333"},
        {"large number", plain.get(), 1e20, "1e+20"},
        {"negative number", plain.get(), -2.5, "-2.5"},
        {"empty", plain.get(), VnReal::Empty(), ""},
        {"plus infinity", plain.get(), kInf, "+?"},
        {"minus infinity", plain.get(), -kInf, "-?"},
        {"error", plain.get(), VnReal::Error(), "?"},
        {"scaled unit", kilometres.get(), 0.1, "0.0001"},
        {"scaled unit, whole number", kilometres.get(), 2500.0, "2.5"},
        {"scaled unit, empty", kilometres.get(), VnReal::Empty(), ""},
        {"scaled unit, infinity", kilometres.get(), -kInf, "-?"},
        {"unit with offset", degrees.get(), 373.15, "100"},
        {"unit with offset, empty", degrees.get(), VnReal::Empty(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnElement<VnReal> element{VnReal(c.held)};
        EXPECT_EQ(WrittenText(*c.type, element), QString::fromLatin1(c.text));
        const VnReal back = RoundTrip(*c.type, element)->ToReal();
        if (VnReal::IsNaN(c.held)) {
            EXPECT_EQ(back.IsEmpty(), VnReal::IsEmpty(c.held));
            EXPECT_EQ(back.IsError(), VnReal::IsError(c.held));
        } else if (std::isinf(c.held)) {
            EXPECT_EQ(back.value, c.held);
        } else {
            // Twelve significant digits are kept.
            EXPECT_NEAR(back.value, c.held, std::abs(c.held) * 1e-11);
        }
    }
}

TEST(NumericXml, RealElementsFromStoredTexts)
{
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> kilometre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 1000.0));
    const VnPtr<VnRealType> plain(new VnRealType(VnUnit::One(), 0.0, nullptr, VnCode32::PlusInfinity, 0));
    const VnPtr<VnRealType> kilometres(new VnRealType(kilometre.get(), 0.0, nullptr, VnCode32::PlusInfinity, 0));
    const struct
    {
        const char* name;
        const VnRealType* type;
        const char* text;
        double held;
    } cases[] = {
        {"infinity with blanks", plain.get(), "  +?  ", kInf},
        {"same in another unit", kilometres.get(), " +? ", kInf},
        {"minus infinity", plain.get(), "-?", -kInf},
        {"error mark", plain.get(), "?", VnReal::Error()},
        {"blank text", plain.get(), " ", VnReal::Empty()},
        {"number with blanks", plain.get(), " 2.5 ", 2.5},
        {"exponent form", plain.get(), "1e-3", 0.001},
        {"number in the unit", kilometres.get(), "2.5", 2500.0},
        {"inf spelled out", plain.get(), "inf", kInf},
        {"nan reads as empty", kilometres.get(), "nan", VnReal::Empty()},
        {"not a number", plain.get(), "abc", VnReal::Error()},
        {"not a number in a unit", kilometres.get(), "abc", VnReal::Error()},
        {"decimal comma", plain.get(), "2,5", VnReal::Error()},
        {"trailing text", plain.get(), "2.5 m", VnReal::Error()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        const VnValueElement read = c.type->CreateElement(Parsed(document, QString::fromLatin1(c.text)));
        EXPECT_EQ(read->Kind(), VnType::RealKind);
        const VnReal value = read->ToReal();
        if (VnReal::IsNaN(c.held)) {
            EXPECT_EQ(value.IsEmpty(), VnReal::IsEmpty(c.held));
            EXPECT_EQ(value.IsError(), VnReal::IsError(c.held));
        } else {
            EXPECT_DOUBLE_EQ(value.value, c.held);
        }
    }
}
