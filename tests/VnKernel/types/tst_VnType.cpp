#include "types/VnType.h"

#include "base/VnException.h"
#include "values/VnDimensions.h"
#include "values/VnValue.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iterator>

namespace {

// A type of a chosen kind whose equality is decided by a tag; counts its destructions.
class TagType : public VnType
{
public:
    TagType(int kind, int tag, bool subset = false, int* destroyed = nullptr)
        : mKind(kind), mTag(tag), mSubset(subset), mDestroyed(destroyed)
    {
    }
    ~TagType() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }
    int Kind() const override { return mKind; }
    bool IsSubset() const override { return mSubset; }
    bool Equals(const VnType& other) const override { return mTag == static_cast<const TagType&>(other).mTag; }

private:
    int mKind;
    int mTag;
    bool mSubset;
    int* mDestroyed;
};

// A type that answers nothing of its own: every default body is reached.
class BareType : public VnType
{
public:
    int Kind() const override { return MixedKind; }
};

}  // namespace

TEST(VnTypeRegistry, FillsEachKindOnceAndHoldsAReference)
{
    int destroyed = 0;
    {
        VnType::Registry registry;
        for (int kind = 0; kind < VnType::KindCount; ++kind)
            EXPECT_EQ(registry.Find(kind), nullptr) << kind;

        VnPtr<VnType> real(new TagType(VnType::RealKind, 1, false, &destroyed));
        VnPtr<VnType> otherReal(new TagType(VnType::RealKind, 2, false, &destroyed));
        VnPtr<VnType> list(new TagType(VnType::ListKind, 3, false, &destroyed));

        EXPECT_TRUE(registry.Register(real.get()));
        EXPECT_EQ(real->ReferenceCount(), 2u);
        EXPECT_TRUE(registry.Register(list.get()));
        EXPECT_EQ(registry.Find(VnType::RealKind), real.get());
        EXPECT_EQ(registry.Find(VnType::ListKind), list.get());
        EXPECT_EQ(registry.Find(VnType::IntegerKind), nullptr);

        // A second type for a filled kind is refused and the first stays; the refused type
        // keeps only its own references.
        EXPECT_FALSE(registry.Register(otherReal.get()));
        EXPECT_EQ(registry.Find(VnType::RealKind), real.get());
        EXPECT_EQ(otherReal->ReferenceCount(), 1u);
        // Registering the registered type again changes nothing.
        EXPECT_TRUE(registry.Register(real.get()));
        EXPECT_EQ(real->ReferenceCount(), 2u);

        // The registry keeps its types alive after the callers let go.
        real.Reset();
        list.Reset();
        otherReal.Reset();
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(registry.Find(VnType::RealKind)->Kind(), VnType::RealKind);
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(VnTypeRegistry, RefusesInvalidKindsAndNull)
{
    VnType::Registry registry;
    for (const int kind : {-1, VnType::KindCount, 0x7FFFFFFF}) {
        try {
            registry.Find(kind);
            ADD_FAILURE() << "Find accepted kind " << kind;
        } catch (const VnSystemException& e) {
            EXPECT_TRUE(e.Message().contains(Vn::Kernel::InvalidCaseText().arg(kind))) << e.what();
        }
    }
    VnPtr<VnType> odd(new TagType(9, 0));
    EXPECT_THROW(registry.Register(odd.get()), VnSystemException);
    EXPECT_EQ(odd->ReferenceCount(), 1u);
    EXPECT_THROW(registry.Register(nullptr), VnSystemException);

    // The process-wide table checks kinds the same way and is one object.
    EXPECT_THROW(VnType::BuiltIn(VnType::KindCount), VnSystemException);
    EXPECT_EQ(&VnType::BuiltIns(), &VnType::BuiltIns());
}

TEST(VnType, DefaultBodiesRaiseNamingTheOperation)
{
    VnPtr<VnType> type(new BareType);
    const VnType& t = *type;
    // The default body never reads the token list.
    alignas(std::max_align_t) char tokenStorage[64] = {};
    VnTokenlist& tokens = reinterpret_cast<VnTokenlist&>(tokenStorage);
    const struct
    {
        const char* function;
        std::function<void()> call;
    } cases[] = {
        {"VnType::IsCompatible", [&] { t.IsCompatible(t); }},
        {"VnType::Accepts", [&] { t.Accepts(t); }},
        {"VnType::ElementCount", [&] { t.ElementCount(); }},
        {"VnType::ElementValue", [&] { t.ElementValue(0); }},
        {"VnType::ElementTextAt", [&] { t.ElementTextAt(0); }},
        {"VnType::OrdinalOf", [&] { t.OrdinalOf(VnValue()); }},
        {"VnType::PositionOfValue", [&] { t.PositionOfValue(VnValue(), 2); }},
        {"VnType::SubsetOfOrdinals", [&] { t.SubsetOfOrdinals({0, 1}); }},
        {"VnType::ToTokens", [&] { t.ToTokens(tokens, VnValue(), 0); }},
        {"VnType::CreateValue()", [&] { t.CreateValue(); }},
        {"VnType::CreateValue(VnDimensions)", [&] { t.CreateValue(VnDimensions()); }},
        {"VnType::CreateValue(VnReal)", [&] { t.CreateValue(VnReal(1.5)); }},
        {"VnType::CreateValue(VnInteger)", [&] { t.CreateValue(VnInteger(3)); }},
        {"VnType::CreateValue(VnLogical)", [&] { t.CreateValue(VnLogical(1)); }},
        {"VnType::CreateValue(VnEnumeration)", [&] { t.CreateValue(VnEnumeration(2)); }},
        {"VnType::CreateValue(VnError)", [&] { t.CreateValue(VnError(5)); }},
        {"VnType::CreateValue(QString)", [&] { t.CreateValue(QStringLiteral("x")); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.function << " did not raise";
        } catch (const VnSystemException& e) {
            const QString expected = QStringLiteral("System error %1 occured on line ")
                                         .arg(Vn::Kernel::NeverCalledText(QString::fromLatin1(c.function)));
            EXPECT_TRUE(e.Message().startsWith(expected)) << e.what();
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" in file \"VnKernel/VnType\""))) << e.what();
        }
    }
}

TEST(VnType, NeutralAnswers)
{
    VnPtr<VnType> type(new BareType);
    EXPECT_EQ(type->Flags(), 0);
    EXPECT_EQ(type->ListKindCode(), 0);
    EXPECT_FALSE(type->IsSubset());
    EXPECT_FALSE(type->Equals(*type));
    EXPECT_TRUE(type->Convert(VnValue()).isNull());
    EXPECT_GE(type->ByteSize(), sizeof(VnType));
}

TEST(VnType, IsSameType)
{
    VnPtr<VnType> a(new TagType(VnType::ListKind, 1));
    VnPtr<VnType> equalToA(new TagType(VnType::ListKind, 1));
    VnPtr<VnType> otherTag(new TagType(VnType::ListKind, 2));
    VnPtr<VnType> otherKind(new TagType(VnType::IntegerKind, 1));
    VnPtr<VnType> subset(new TagType(VnType::ListKind, 1, true));
    VnPtr<VnType> bare(new BareType);
    VnPtr<VnType> otherBare(new BareType);
    const struct
    {
        const VnType* x;
        const VnType* y;
        bool same;
    } cases[] = {
        {a.get(), a.get(), true},
        {nullptr, nullptr, true},
        {a.get(), nullptr, false},
        {nullptr, a.get(), false},
        {a.get(), equalToA.get(), true},
        {a.get(), otherTag.get(), false},
        {a.get(), otherKind.get(), false},
        {a.get(), subset.get(), false},
        {bare.get(), bare.get(), true},
        // Without an equality of its own, only the object itself is the same type.
        {bare.get(), otherBare.get(), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(VnType::IsSameType(cases[i].x, cases[i].y), cases[i].same) << "case " << i;
        EXPECT_EQ(VnType::IsSameType(cases[i].y, cases[i].x), cases[i].same) << "case " << i << " swapped";
    }
}
