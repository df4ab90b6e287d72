#include "values/VnValue.h"

#include "values/VnArrayValue.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

VnScalarValue<VnValue>& AsMixedScalar(const VnValue& value)
{
    return static_cast<VnScalarValue<VnValue>&>(*value);
}

}  // namespace

TEST(MixedScalars, WithoutContent)
{
    const VnValue mixed = MakeMixed(VnValue());
    EXPECT_TRUE(mixed->IsMixed());
    EXPECT_FALSE(mixed->HasValue());
    EXPECT_FALSE(mixed->Abs());
    EXPECT_EQ(mixed->Sign(), 0);
    EXPECT_EQ(mixed->Not().code, T);
    mixed->SetError();
    EXPECT_FALSE(mixed->Inner());
    mixed->SetEmpty();
    EXPECT_FALSE(mixed->Inner());
    EXPECT_FALSE(MakeInteger(1)->IsMixed());
}

TEST(MixedScalars, ForwardToTheirContent)
{
    const VnValue inner = MakeInteger(-4);
    const VnValue mixed = MakeMixed(inner);
    EXPECT_TRUE(mixed->HasValue());
    EXPECT_EQ(mixed->Sign(), -1);
    EXPECT_EQ(mixed->Abs()->ToInteger().code, 4);
    EXPECT_EQ(mixed->Abs()->ElementKind(), VnType::IntegerKind);
    EXPECT_EQ(VnValue::Unwrapped(MakeMixed(mixed)).get(), inner.get());

    // SetError changes a private copy: the shared content keeps its value.
    mixed->SetError();
    EXPECT_EQ(inner->ToInteger().code, -4);
    EXPECT_EQ(mixed->Inner()->ToInteger().code, X);
    EXPECT_EQ(mixed->Inner()->ElementKind(), VnType::IntegerKind);
}

TEST(MixedScalars, ContentIsSharedAndReplacedSafely)
{
    const VnValue inner = MakeReal(2.5);
    const uint32_t alone = inner->ReferenceCount();
    const VnValue mixed = MakeMixed(inner);
    EXPECT_EQ(inner->ReferenceCount(), alone + 1);

    // Its own content again: unchanged and alive.
    VnScalarValue<VnValue>& scalar = AsMixedScalar(mixed);
    scalar.SetInner(scalar.Element());
    EXPECT_EQ(mixed->Inner().get(), inner.get());
    EXPECT_EQ(inner->ReferenceCount(), alone + 1);

    // Assign shares the other's content.
    const VnValue other = MakeMixed(MakeText("t"));
    mixed->Assign(*other);
    EXPECT_EQ(mixed->Inner().get(), other->Inner().get());
    EXPECT_EQ(inner->ReferenceCount(), alone);

    // Setting an element of the own kind sets the content; the other kinds do nothing.
    const VnValue element = MakeLogical(T);
    mixed->SetAt(7, *VnValueElement(new VnElement<VnValue>(element)));
    EXPECT_EQ(mixed->Inner().get(), element.get());
    mixed->SetAt(0, VnReal(1.0));
    mixed->SetAt(0, VnInteger(1));
    mixed->SetAt(0, QString("x"));
    mixed->AssignAt(0, MakeInteger(3));
    mixed->AddAt(0, VnReal(1.0));
    mixed->AddAt(0, MakeInteger(3));
    EXPECT_EQ(mixed->Inner().get(), element.get());
    EXPECT_EQ(element->ToLogical().code, T);
}

TEST(MixedScalars, ErrorsAtAnIndexAndInRawElementArrays)
{
    const VnValue mixed = MakeMixed(MakeInteger(1));
    mixed->SetErrorAt(0);
    EXPECT_EQ(mixed->Inner().get(), VnErrorType::UndefinedValue().get());

    VnValue elements[3] = {MakeInteger(1), MakeInteger(2), MakeInteger(3)};
    const VnValue kept = elements[1];
    mixed->SetErrorRaw(elements, 1);
    EXPECT_FALSE(elements[1]);
    EXPECT_EQ(kept->ToInteger().code, 2);
    mixed->SetErrorRawIf(elements, 0, false);
    EXPECT_TRUE(elements[0]);
    mixed->SetErrorRawIf(elements, 0, true);
    EXPECT_FALSE(elements[0]);

    // Copying into a raw array makes the copied element private.
    const VnValue source = MakeInteger(9);
    mixed->CopyElementIf(elements, 2, &source, true);
    ASSERT_TRUE(elements[2]);
    EXPECT_NE(elements[2].get(), source.get());
    EXPECT_EQ(elements[2]->ToInteger().code, 9);
    mixed->CopyElementIf(elements, 2, &kept, false);
    EXPECT_EQ(elements[2]->ToInteger().code, 9);
}

TEST(MixedScalars, SortingComparisons)
{
    const VnPtr<VnType> list(new ValueTestType(VnType::ListKind, 3));
    struct Case
    {
        std::string name;
        VnValue a, b;
        bool equal, less, lessOrEqual, greaterOrEqual;  // the last: b.IsLessOrEqual(a)
    };
    const std::vector<Case> cases = {
        {"no content both", MakeMixed(VnValue()), MakeMixed(VnValue()), true, false, true, true},
        {"no content, real 0", MakeMixed(VnValue()), MakeMixed(MakeReal(0.0)), false, true, true, false},
        {"integers", MakeMixed(MakeInteger(1)), MakeMixed(MakeInteger(2)), false, true, true, false},
        {"equal texts", MakeMixed(MakeText("a")), MakeMixed(MakeText("a")), true, false, true, true},
        {"text, real", MakeMixed(MakeText("a")), MakeMixed(MakeReal(1.0)), false, false, false, false},
        {"integer 2, real 2", MakeMixed(MakeInteger(2)), MakeMixed(MakeReal(2.0)), false, false, false, false},
        {"lists", MakeMixed(MakeListElement(0, list.get())), MakeMixed(MakeListElement(2, list.get())), false, true,
         true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->IsEqual(*c.b), c.equal) << c.name;
        EXPECT_EQ(c.b->IsEqual(*c.a), c.equal) << c.name;
        EXPECT_EQ(c.a->IsLess(*c.b), c.less) << c.name;
        EXPECT_EQ(c.a->IsLessOrEqual(*c.b), c.lessOrEqual) << c.name;
        EXPECT_EQ(c.b->IsLessOrEqual(*c.a), c.greaterOrEqual) << c.name;
        EXPECT_FALSE(c.b->IsLess(*c.a) && c.a->IsLess(*c.b)) << c.name;
    }
}

TEST(MixedScalars, AndWithoutContentActsAsTheEmptyLogical)
{
    const VnValue none = MakeMixed(VnValue());
    for (const int32_t other : {VnLogical::True, VnLogical::False, E, X}) {
        int32_t mixedCode = E;
        int32_t emptyCode = E;
        EXPECT_EQ(none->And(*MakeLogical(other), mixedCode).code,
                  MakeLogical(E)->And(*MakeLogical(other), emptyCode).code)
            << other;
        EXPECT_EQ(mixedCode, emptyCode);
    }
    int32_t code = E;
    EXPECT_EQ(none->And(*MakeLogical(T), code).code, T);
}
