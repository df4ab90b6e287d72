#include "types/VnStringType.h"

#include "base/VnException.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>

#include <cstddef>
#include <iterator>

TEST(VnStringType, SpecialValuesAreFixedTexts)
{
    const VnStringType& t = *VnStringType::Instance();
    EXPECT_EQ(t.CreateEmptyValue()->Text(), QString());
    EXPECT_EQ(t.CreateErrorValue()->Text(), QStringLiteral("?"));
    EXPECT_EQ(t.CreatePlusInfinityValue()->Text(), QStringLiteral("+?"));
    EXPECT_EQ(t.CreateMinusInfinityValue()->Text(), QStringLiteral("-?"));
    EXPECT_EQ(t.CreateValueFromReal(2.5)->Text(), QStringLiteral("?"));
    EXPECT_EQ(t.CreateValue()->Text(), QString());
    EXPECT_EQ(t.CreateErrorValue()->Type(), &t);
    // Each call makes a new scalar.
    EXPECT_NE(t.CreateErrorValue().get(), t.CreateErrorValue().get());
}

TEST(VnStringType, ConstantAnswers)
{
    const VnStringType& t = *VnStringType::Instance();
    EXPECT_EQ(t.Kind(), VnType::TextKind);
    EXPECT_EQ(t.Cardinality(), 0);
    EXPECT_FALSE(t.Countable());
    EXPECT_FALSE(t.IsPrimitive());
    EXPECT_TRUE(t.Contains(QStringLiteral("anything")));
    EXPECT_TRUE(t[0].isNull());
    EXPECT_TRUE(t.FirstValue().isNull());
    EXPECT_TRUE(t.CreateSubrange(0, 2).isNull());
    EXPECT_TRUE((t | t).isNull());
    EXPECT_TRUE((t & t).isNull());
    EXPECT_TRUE(t.AsSubset().isNull());
    EXPECT_EQ(t.BaseType().get(), &t);
    EXPECT_EQ(t.CastToString(), &t);
    EXPECT_EQ(t.LowerBound(QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(t.ElementName(0, VnType::DisplayContext()), QString());
    EXPECT_THROW(t.CreateElement(0), VnSystemException);
    EXPECT_TRUE(t.CreateSubset({0}).isNull());
    const VnPtr<VnType> none = t.CreateSubset();
    EXPECT_TRUE(none->IsSubset());
    EXPECT_EQ(none->Kind(), VnType::TextKind);
    EXPECT_EQ(none->Cardinality(), 0);
    EXPECT_EQ(none->Superset().get(), &t);
}

TEST(VnStringType, DomElementsKeepTheTextUnchanged)
{
    const VnStringType& t = *VnStringType::Instance();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("element"));
    element.appendChild(document.createTextNode(QStringLiteral("  two words ")));
    EXPECT_EQ(t.CreateElement(element)->Text(), QStringLiteral("  two words "));
    EXPECT_EQ(t.CreateElement(document.createElement(QStringLiteral("element")))->Text(), QString());
    const QDomElement written = t.AsDomElement(document, VnElement<QString>(QStringLiteral("a<b")));
    EXPECT_EQ(written.tagName(), QStringLiteral("element"));
    EXPECT_EQ(written.text(), QStringLiteral("a<b"));
    EXPECT_EQ(t.CreateEmptyElement()->Text(), QString());
}

TEST(VnStringType, ConvertsOnlyTextContent)
{
    const VnStringType& t = *VnStringType::Instance();
    const VnValue hello = VnStringType::CreateValue(&t, QStringLiteral("hello"));
    const struct
    {
        VnValue source;
        bool converts;
        const char* text;
    } cases[] = {
        {VnValue(), true, ""},
        {VnValue::AsMixed(hello), true, "hello"},
        {VnIntegerType::CreateValue(VnIntegerType::Instance(), 4), false, ""},
        {VnLogicalType::CreateValue(VnLogicalType::Instance(), 1), false, ""},
        {VnIntegerType::CreateValue(VnIntegerType::Instance(), VnCode32::Empty), true, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VnValue converted = t.CreateValue(cases[i].source);
        ASSERT_EQ(!converted.isNull(), cases[i].converts) << "case " << i;
        if (converted) {
            EXPECT_EQ(converted->Text(), QString::fromLatin1(cases[i].text)) << "case " << i;
            EXPECT_EQ(converted->Type(), &t) << "case " << i;
        }
    }
    EXPECT_EQ(t.CreateValue(hello).get(), hello.get());
    EXPECT_EQ(t.CreateValue(VnElement<QString>(QStringLiteral("x")))->Text(), QStringLiteral("x"));
    EXPECT_EQ(t.CreateValueElement(hello)->Text(), QStringLiteral("hello"));
    EXPECT_EQ(t.CreateValueElements(2).Kind(), VnType::TextKind);
}
