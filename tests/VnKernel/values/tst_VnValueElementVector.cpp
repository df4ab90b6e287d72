#include "values/VnValueElementVector.h"

#include "base/VnException.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

namespace {

template <class T>
using Elements = VnValueElementVector::Elements<T>;

}  // namespace

TEST(VnValueElementVector, ByteFormsAreExact)
{
    Elements<VnEnumeration> ordinals(3);
    EXPECT_EQ(ordinals.ToBytes(), QByteArray::fromHex("010000800100008001000080"));
    ordinals.SetAt(1, VnEnumeration(258));
    ordinals.SetAt(2, VnEnumeration(X));
    EXPECT_EQ(ordinals.ToBytes(), QByteArray::fromHex("0100008002010000ffffff7f"));

    const VnLogical logicals[] = {VnLogical(1), VnLogical(0), VnLogical(E)};
    EXPECT_EQ(Elements<VnLogical>(logicals, 3).ToBytes(),
              QByteArray::fromHex("010000000000000001000080"));
    const VnInteger integers[] = {VnInteger(-2), VnInteger(VnCode32::PlusInfinity)};
    EXPECT_EQ(Elements<VnInteger>(integers, 2).ToBytes(), QByteArray::fromHex("fefffffffeffff7f"));
    const VnReal reals[] = {VnReal(1.0), VnReal::Empty(), VnReal::Error(), VnReal(-0.0)};
    EXPECT_EQ(Elements<VnReal>(reals, 4).ToBytes(),
              QByteArray::fromHex("000000000000f03f000000000000f87f000000000000f8ff0000000000000080"));
    EXPECT_EQ(Elements<VnError>(2).ToBytes(), QByteArray::fromHex("0100008001000080"));
}

TEST(VnValueElementVector, FromBytesReallocatesToTheByteCount)
{
    Elements<VnEnumeration> ordinals(1);
    ordinals.FromBytes(QByteArray::fromHex("0200000003000000ff"));  // the partial entry is ignored
    ASSERT_EQ(ordinals.Count(), 2u);
    EXPECT_EQ(ordinals.At(0).code, 2);
    EXPECT_EQ(ordinals.At(1).code, 3);
    ordinals.FromBytes(QByteArray());
    EXPECT_EQ(ordinals.Count(), 0u);

    Elements<VnReal> reals(2);
    reals.FromBytes(QByteArray::fromHex("000000000000f8ff"));
    ASSERT_EQ(reals.Count(), 1u);
    EXPECT_EQ(VnReal::Bits(reals.At(0)), VnReal::ErrorBits);

    const QString texts[] = {QStringLiteral("a b"), QString(), QStringLiteral("§")};
    Elements<QString> written(texts, 3);
    Elements<QString> read(0);
    read.FromBytes(written.ToBytes());
    ASSERT_EQ(read.Count(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(read.At(i), texts[i]) << i;

    Elements<VnValue> mixed(1);
    EXPECT_THROW(mixed.ToBytes(), VnSystemException);
}

TEST(VnValueElementVector, VectorsOfATypesKindStartEmptyAndDetachBeforeChanges)
{
    RegisterTestBuiltIns();
    const VnPtr<VnType> real(new ValueTestType(VnType::RealKind));
    const VnPtr<VnType> integer(new ValueTestType(VnType::IntegerKind));
    const VnPtr<VnType> logical(new ValueTestType(VnType::LogicalKind));
    const VnPtr<VnType> list(new ValueTestType(VnType::ListKind, 4));
    const VnPtr<VnType> text(new ValueTestType(VnType::TextKind));
    const VnPtr<VnType> mixed(new ValueTestType(VnType::MixedKind));
    const VnPtr<VnType> error(new ValueTestType(VnType::ErrorKind));
    for (const VnPtr<VnType>& type : {real, integer, logical, list, text, mixed, error}) {
        VnValueElementVector vector(type.get(), 3);
        EXPECT_EQ(vector.Count(), 3u);
        EXPECT_EQ(vector.Kind(), type->Kind());
        for (uint32_t i = 0; i < 3; ++i) {
            const VnValue element = vector.ElementAt(i);  // a null mixed element is empty
            EXPECT_TRUE(!element || element->IsEmpty()) << type->Kind();
        }
    }

    VnValueElementVector sums(integer.get(), 2);
    const VnValueElementVector before = sums;
    sums.Accumulate(0, VnValue(new VnScalarValue<VnInteger>(integer.get(), VnInteger(4))));
    sums.Accumulate(0, VnValue(new VnScalarValue<VnReal>(real.get(), VnReal(2.9))));
    sums.Accumulate(1, VnValue(new VnScalarValue<VnInteger>(integer.get(), VnInteger(VnCode32::MaxNormal))));
    sums.Accumulate(1, VnValue(new VnScalarValue<VnInteger>(integer.get(), VnInteger(VnCode32::MaxNormal))));
    EXPECT_EQ(sums.ToBytes(), QByteArray::fromHex("06000000feffff7f"));
    EXPECT_EQ(before.ToBytes(), QByteArray::fromHex("0100008001000080"));
    EXPECT_EQ(sums.ElementAt(0)->Type(), integer.get());
    sums.SetZero();
    EXPECT_EQ(sums.ToBytes(), QByteArray::fromHex("0000000000000000"));

    VnValueElementVector flags(logical.get(), 1);
    flags.Accumulate(0, VnValue(new VnScalarValue<VnLogical>(logical.get(), VnLogical(0))));
    flags.Accumulate(0, VnValue(new VnScalarValue<VnLogical>(logical.get(), VnLogical(1))));
    flags.Accumulate(0, VnValue(new VnScalarValue<VnLogical>(logical.get(), VnLogical(0))));
    EXPECT_EQ(flags.ElementAt(0)->ToLogical().code, 1);
    flags.SetZero();  // not a number kind
    EXPECT_EQ(flags.ElementAt(0)->ToLogical().code, 1);

    VnValueElementVector members(list.get(), 2);
    members.Set(1, VnValue(new VnScalarValue<VnEnumeration>(list.get(), VnEnumeration(3))));
    const VnEnumeration zero(0);
    members.SetElement(0, &zero);
    EXPECT_EQ(members.ToBytes(), QByteArray::fromHex("0000000003000000"));
    EXPECT_THROW(members.Set(2, VnValue()), VnSystemException);
    EXPECT_THROW(members.SetElement(0, nullptr), VnSystemException);

    const VnValue source(new VnArrayValue<VnReal>(real.get(), ListDimensions({list})));
    source->SetAt(3, VnReal(1.0));
    const VnValueElementVector copy(source);
    EXPECT_EQ(copy.Count(), 4u);
    EXPECT_EQ(copy.Kind(), VnType::RealKind);
    EXPECT_EQ(static_cast<const VnReal*>(copy.ElementAddress(3))->value, 1.0);
    EXPECT_NE(copy.DataAddress(), source->ElementData());
}

TEST(VnValueElementVector, NewElementsReplacesTheStorage)
{
    VnValueElementVector handle(new Elements<VnError>(1));
    VnPtr<VnValueElementVector::RElements> former(handle.get());
    EXPECT_EQ(former->ReferenceCount(), 2u);
    const VnError codes[] = {VnError(1), VnError(E), VnError(8)};
    EXPECT_EQ(&VnValueElementVector::NewElements(handle, codes, 3), &handle);
    EXPECT_EQ(former->ReferenceCount(), 1u);
    EXPECT_EQ(handle.Count(), 3u);
    EXPECT_EQ(handle.ToBytes(), QByteArray::fromHex("010000000100008008000000"));

    RegisterTestBuiltIns();
    const VnPtr<VnType> real(new ValueTestType(VnType::RealKind));
    const VnValue value(new VnScalarValue<VnReal>(real.get(), VnReal(2.0)));
    const VnValue values[] = {value, VnValue()};
    VnValueElementVector mixed;
    VnValueElementVector::NewElements(mixed, values, 2);
    EXPECT_EQ(value->ReferenceCount(), 3u);  // value, values[0] and the stored copy
    EXPECT_EQ(mixed.ElementAt(0).get(), value.get());
    EXPECT_TRUE(mixed.ElementAt(1).isNull());

    const VnErrorElementVector errors(3);
    for (const VnError& code : errors)
        EXPECT_EQ(code.code, E);
}

TEST(VnValueElementVector, ElementCountOfDimensions)
{
    const VnPtr<VnType> three(new ValueTestType(VnType::ListKind, 3));
    const VnPtr<VnType> none(new ValueTestType(VnType::ListKind, 0));
    const VnPtr<VnType> huge(new ValueTestType(VnType::ListKind, 70000));
    EXPECT_EQ(VnValueElementVector::ElementCount(QVector<VnDimension>()), 1u);
    EXPECT_EQ(VnValueElementVector::ElementCount(ListDimensions({three, three})), 9u);
    EXPECT_EQ(VnValueElementVector::ElementCount(ListDimensions({three, none, huge})), 0u);
    EXPECT_EQ(VnValueElementVector::ElementCount(ListDimensions({huge, huge})), 0xFFFFFFFFu);
    EXPECT_EQ(VnValueElementVector::ElementCount(ListDimensions({huge, three}).Representation().Dimensions()), 210000u);
}

TEST(VnElement, EmptinessEqualityAndText)
{
    struct Case
    {
        const char* name;
        VnValueElement element;
        bool empty;
        QString text;
    };
    const Case cases[] = {
        {"real empty", VnValueElement(new VnElement<VnReal>()), true, QString()},
        {"real", VnValueElement(new VnElement<VnReal>(VnReal(1.0))), false, QString()},
        {"integer empty", VnValueElement(new VnElement<VnInteger>()), true, QString()},
        {"logical", VnValueElement(new VnElement<VnLogical>(VnLogical(0))), false, QString()},
        {"error", VnValueElement(new VnElement<VnError>(VnError(2))), false, QString()},
        {"text empty", VnValueElement(new VnElement<QString>(QString())), true, QString()},
        {"text", VnValueElement(new VnElement<QString>(QStringLiteral("t"))), false, QStringLiteral("t")},
        {"mixed null", VnValueElement(new VnElement<VnValue>()), true, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.element->ReferenceCount(), 1u) << c.name;
        EXPECT_EQ(c.element->IsEmpty(), c.empty) << c.name;
        EXPECT_EQ(QString(*c.element), c.text) << c.name;
        EXPECT_TRUE(*c.element == *c.element) << c.name;
    }

    const VnValueElement one(new VnElement<VnInteger>(VnInteger(1)));
    const VnValueElement alsoOne(new VnElement<VnInteger>(VnInteger(1)));
    const VnValueElement two(new VnElement<VnInteger>(VnInteger(2)));
    EXPECT_TRUE(*one == *alsoOne);
    EXPECT_TRUE(*one != *two);
    EXPECT_THROW((void)(*one == *VnValueElement(new VnElement<VnReal>(VnReal(1.0)))), VnSystemException);
    EXPECT_EQ(BitsOf(one->ToReal()), BitsOf(1.0));
    EXPECT_EQ(BitsOf(VnElement<VnLogical>(VnLogical(1)).ToReal()), VnReal::ErrorBits);
    EXPECT_EQ(VnElement<VnError>(VnError(E)).ToLogical().code, E);

    EXPECT_TRUE(Vn::Kernel::SameElements({one, VnValueElement()}, {alsoOne, VnValueElement()}));
    EXPECT_FALSE(Vn::Kernel::SameElements({one, two}, {one, one}));
    EXPECT_FALSE(Vn::Kernel::SameElements({one}, {one, one}));
}
