#include "values/VnValue.h"

#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "values/VnArrayValue.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

namespace {

using RValue = VnValue::RValue;

// What an operation on a mixed scalar does to its content.
enum class Effect {
    Unchanged,      // the same content object, its value untouched
    EmptiedInKind,  // a private copy of the content, emptied in its own kind
    Released,       // no content any more
};

struct ForwardingCase
{
    const char* name;
    std::function<void(RValue&)> apply;
    Effect effect;
};

const ForwardingCase kForwardingCases[] = {
    {"SetEmpty", [](RValue& v) { v.SetEmpty(); }, Effect::EmptiedInKind},
    {"SetEmptyKeepingKinds", [](RValue& v) { v.SetEmptyKeepingKinds(); }, Effect::EmptiedInKind},
    {"ClearAt", [](RValue& v) { v.ClearAt(0); }, Effect::EmptiedInKind},
    {"SetEmptyAt", [](RValue& v) { v.SetEmptyAt(0); }, Effect::Released},
    {"AssignAt", [](RValue& v) { v.AssignAt(0, MakeInteger(3)); }, Effect::Unchanged},
    {"SetAt(VnReal)", [](RValue& v) { v.SetAt(0, VnReal(1.5)); }, Effect::Unchanged},
    {"SetAt(VnInteger)", [](RValue& v) { v.SetAt(0, VnInteger(3)); }, Effect::Unchanged},
    {"SetAt(VnError)", [](RValue& v) { v.SetAt(0, VnError(VnError::Value)); }, Effect::Unchanged},
    {"SetAt(QString)", [](RValue& v) { v.SetAt(0, QStringLiteral("x")); }, Effect::Unchanged},
    {"AddAt(VnValue)", [](RValue& v) { v.AddAt(0, MakeInteger(3)); }, Effect::Unchanged},
    {"AddAt(VnInteger)", [](RValue& v) { v.AddAt(0, VnInteger(3)); }, Effect::Unchanged},
    {"AddAt(VnLogical)", [](RValue& v) { v.AddAt(0, VnLogical(VnLogical::True)); }, Effect::Unchanged},
};

}  // namespace

TEST(MixedForwarding, OperationsWithAndWithoutContent)
{
    for (const ForwardingCase& c : kForwardingCases) {
        // Without content every operation leaves the scalar empty.
        const VnValue empty = MakeMixed(VnValue());
        c.apply(*empty);
        EXPECT_FALSE(empty->Inner()) << c.name;
        EXPECT_EQ(empty->Sign(), 0) << c.name;

        // The content is also held here: a change must not reach this handle.
        const VnValue content = MakeInteger(-5);
        const VnValue mixed = MakeMixed(content);
        c.apply(*mixed);
        const VnValue after = mixed->Inner();
        EXPECT_EQ(content->ToInteger().code, -5) << c.name;
        switch (c.effect) {
        case Effect::Unchanged:
            EXPECT_EQ(after.get(), content.get()) << c.name;
            EXPECT_EQ(mixed->Sign(), -1) << c.name;
            break;
        case Effect::EmptiedInKind:
            ASSERT_TRUE(after) << c.name;
            EXPECT_NE(after.get(), content.get()) << c.name;
            EXPECT_EQ(after->ElementKind(), VnType::IntegerKind) << c.name;
            EXPECT_TRUE(after->IsEmpty()) << c.name;
            EXPECT_EQ(mixed->Sign(), 0) << c.name;
            break;
        case Effect::Released:
            EXPECT_FALSE(after) << c.name;
            EXPECT_EQ(mixed->Sign(), 0) << c.name;
            break;
        }
    }
}

TEST(MixedForwarding, InnerAndUnwrapped)
{
    const VnValue content = MakeReal(2.0);
    const VnValue mixed = MakeMixed(content);
    EXPECT_EQ(mixed->Inner().get(), content.get());
    EXPECT_EQ(mixed->Unwrapped().get(), content.get());
    // Unwrapped removes every wrapper, Inner only one.
    const VnValue twice = MakeMixed(mixed);
    EXPECT_EQ(twice->Inner().get(), mixed.get());
    EXPECT_EQ(twice->Unwrapped().get(), content.get());
    EXPECT_FALSE(MakeMixed(VnValue())->Unwrapped());
    EXPECT_EQ(mixed->Sign(), 1);
}

TEST(MixedForwarding, EmptyingKeepsTheKindsOfAMixedArrayContent)
{
    // SetEmptyKeepingKinds reaches the content as itself: each element of a mixed array is
    // emptied in its own kind, where SetEmpty would drop the element values.
    const VnPtr<VnType> list(new ValueTestType(VnType::ListKind, 2));
    VnValue array(new VnArrayValue<VnValue>(VnMixedType::Instance(), ListDimensions({list})));
    ASSERT_EQ(array->ElementCount(), 2u);
    static_cast<VnValue*>(array->ElementData())[0] = MakeReal(1.0);
    static_cast<VnValue*>(array->ElementData())[1] = MakeText(QStringLiteral("a"));

    const VnValue mixed = MakeMixed(array);
    array = VnValue();
    mixed->SetEmptyKeepingKinds();
    const VnValue content = mixed->Inner();
    ASSERT_TRUE(content);
    const VnValue first = content->ElementAt(0);
    const VnValue second = content->ElementAt(1);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->ElementKind(), VnType::RealKind);
    EXPECT_TRUE(first->IsEmpty());
    EXPECT_EQ(second->ElementKind(), VnType::TextKind);
    EXPECT_TRUE(second->IsEmpty());
}

TEST(MixedForwarding, CloneOfASoleHolderIsTheScalarItself)
{
    const VnValue content = MakeInteger(7);
    VnValue mixed = MakeMixed(content);
    RValue* before = mixed.get();
    const VnValue clone = mixed->Clone();
    EXPECT_EQ(clone.get(), before);
    // The content was also held by the test: the scalar now holds a private copy.
    ASSERT_TRUE(clone->Inner());
    EXPECT_NE(clone->Inner().get(), content.get());
    EXPECT_EQ(clone->Inner()->ToInteger().code, 7);

    // Content held by nobody else stays the same object.
    const VnValue alone = MakeMixed(MakeInteger(8));
    RValue* inner = alone->Inner().get();
    EXPECT_EQ(alone->Clone()->Inner().get(), inner);
}

TEST(MixedForwarding, CloneOfASharedScalarIsANewScalarWithPrivateContent)
{
    const VnValue mixed = MakeMixed(MakeInteger(7));
    const VnValue second = mixed;
    const VnValue clone = mixed->Clone();
    ASSERT_NE(clone.get(), mixed.get());
    EXPECT_EQ(clone->Type(), mixed->Type());
    EXPECT_TRUE(clone->IsMixed());
    ASSERT_TRUE(clone->Inner());
    EXPECT_NE(clone->Inner().get(), mixed->Inner().get());
    EXPECT_EQ(clone->Inner()->ToInteger().code, 7);

    // Detach of a shared handle therefore never changes what the other handle sees.
    VnValue detached = mixed;
    VnValue::Detach(detached);
    detached->SetEmpty();
    EXPECT_EQ(mixed->Inner()->ToInteger().code, 7);

    // The shared empty mixed value is permanent, so it counts as shared: it is copied.
    const VnValue emptyShared = VnMixedType::EmptyValue();
    const VnValue emptyClone = emptyShared->Clone();
    EXPECT_NE(emptyClone.get(), emptyShared.get());
    EXPECT_FALSE(emptyClone->Inner());
}

TEST(MixedForwarding, NewScalar)
{
    const VnValue mixed = MakeMixed(MakeInteger(1));
    // A handle holding a mixed scalar is returned as it is.
    const VnValue other = MakeMixed(MakeReal(2.0));
    EXPECT_EQ(mixed->NewScalar(&other).get(), other.get());
    // Any other handle becomes the content of a new mixed scalar of this scalar's type.
    const VnValue text = MakeText(QStringLiteral("t"));
    const VnValue wrapped = mixed->NewScalar(&text);
    ASSERT_TRUE(wrapped);
    EXPECT_TRUE(wrapped->IsMixed());
    EXPECT_EQ(wrapped->Type(), mixed->Type());
    EXPECT_EQ(wrapped->Inner().get(), text.get());
    // A null handle gives an empty mixed scalar.
    const VnValue none;
    const VnValue empty = mixed->NewScalar(&none);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsMixed());
    EXPECT_FALSE(empty->Inner());
}

TEST(MixedForwarding, ReleasingRawHandleElements)
{
    const VnValue mixed = MakeMixed(VnValue());
    VnValue elements[2] = {MakeInteger(1), MakeInteger(2)};
    const VnValue kept = elements[0];
    mixed->SetEmptyRaw(elements, 0);
    EXPECT_FALSE(elements[0]);
    EXPECT_EQ(kept->ToInteger().code, 1);
    mixed->SetEmptyRawIf(elements, 1, false);
    EXPECT_TRUE(elements[1]);
    mixed->SetEmptyRawIf(elements, 1, true);
    EXPECT_FALSE(elements[1]);
}

TEST(MixedForwarding, FormatTextWritesTheContentThroughTheType)
{
    const VnLocaleInfo locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const VnNumberFormat& format = VnNumberFormat::DefaultNumberFormat();
    VnType::DisplayContext context;
    context.locale = &locale;
    context.format = &format;

    const VnValue number = MakeInteger(42);
    const QString text = MakeMixed(number)->FormatText(&locale, format);
    EXPECT_EQ(text, VnIntegerType::Instance()->ValueText(number, context));
    EXPECT_TRUE(text.contains(QStringLiteral("42"))) << text.toStdString();
    const VnValue real = MakeReal(2.5);
    EXPECT_EQ(MakeMixed(real)->FormatText(&locale, format), VnRealType::Instance()->ValueText(real, context));
    EXPECT_TRUE(MakeMixed(VnValue())->FormatText(&locale, format).isEmpty());
}
