#include "arithmetic/VnCreateScalar.h"

#include "types/VnType.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTestType.h"

#include <gtest/gtest.h>

namespace {

// A type of one kind that nothing else holds, so its reference count shows the scalars.
class KindType : public VnTestType
{
public:
    explicit KindType(int kind) : mKind(kind) {}
    int Kind() const override { return mKind; }
    VnPtr<VnType> UnboundedType() const override { return VnPtr<VnType>(const_cast<KindType*>(this)); }
    VnPtr<VnType> BaseType() const override { return VnPtr<VnType>(const_cast<KindType*>(this)); }
    VnPtr<VnType> CreateLevelType(int) const override { return nullptr; }

private:
    int mKind;
};

template <class T>
const T& ElementOf(const VnValue& value)
{
    return static_cast<const VnScalarValue<T>&>(*value).Element();
}

TEST(CreateScalarTest, ScalarsHoldTheElementUnchangedAndReferenceTheirType)
{
    const VnPtr<VnType> list(new KindType(VnType::ListKind));
    const VnPtr<VnType> error(new KindType(VnType::ErrorKind));
    const VnPtr<VnType> real(new KindType(VnType::RealKind));
    const VnPtr<VnType> text(new KindType(VnType::TextKind));
    {
        const VnValue ordinal = Vn::Kernel::CreateScalar(list.get(), VnEnumeration{4});
        const VnValue emptyOrdinal = Vn::Kernel::CreateScalar(list.get(), VnEnumeration(VnEnumeration::Empty));
        const VnValue code = Vn::Kernel::CreateScalar(error.get(), VnError{7});
        const VnValue undefined = Vn::Kernel::CreateScalar(error.get(), VnError(VnError::Error));
        const VnValue number = Vn::Kernel::CreateScalar(real.get(), VnReal(2.5));
        const VnValue emptyNumber = Vn::Kernel::CreateScalar(real.get(), VnReal::Empty());
        QString source = QStringLiteral("EUR");
        const VnValue word = Vn::Kernel::CreateScalar(text.get(), source);
        source[0] = QLatin1Char('X');

        EXPECT_EQ(ElementOf<VnEnumeration>(ordinal).code, 4);
        EXPECT_EQ(ElementOf<VnEnumeration>(emptyOrdinal).code, VnEnumeration::Empty);
        EXPECT_EQ(ElementOf<VnError>(code).code, 7);
        EXPECT_EQ(ElementOf<VnError>(undefined).code, VnError::Error);
        EXPECT_EQ(ElementOf<VnReal>(number).value, 2.5);
        EXPECT_EQ(VnReal::Bits(ElementOf<VnReal>(emptyNumber)), VnReal::EmptyBits);
        EXPECT_EQ(ElementOf<QString>(word), QStringLiteral("EUR"));

        for (const VnValue* value : {&ordinal, &code, &number, &word}) {
            EXPECT_EQ((*value)->ReferenceCount(), 1u);
            EXPECT_EQ((*value)->DimensionCount(), 0);
        }
        EXPECT_EQ(ordinal->Type(), list.get());
        EXPECT_EQ(word->Type(), text.get());
        EXPECT_EQ(list->ReferenceCount(), 3u);
        EXPECT_EQ(error->ReferenceCount(), 3u);
    }
    // Releasing the scalars releases their types.
    EXPECT_EQ(list->ReferenceCount(), 1u);
    EXPECT_EQ(real->ReferenceCount(), 1u);
    EXPECT_EQ(text->ReferenceCount(), 1u);
}

}  // namespace
