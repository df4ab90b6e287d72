#include "base/VnException.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

namespace {
struct SomeKernelClass
{
    virtual ~SomeKernelClass() = default;
};
struct DerivedKernelClass : SomeKernelClass
{
};
}  // namespace

TEST(VnException, SystemExceptionTexts)
{
    const VnSystemException located(1354, "include/VnFunction", QStringLiteral("Stack underflow"));
    EXPECT_EQ(located.Message(), QStringLiteral("System error Stack underflow occured on line 1354 in file \"include/VnFunction\""));
    EXPECT_TRUE(located.Source().isEmpty());
    EXPECT_STREQ(located.what(), "System error Stack underflow occured on line 1354 in file \"include/VnFunction\"");

    // Place markers inside the detail are not expanded again.
    const VnSystemException marked(7, "VnKernel/VnType", Vn::Kernel::InvalidCaseText().arg("VnValueSet::ToBytes %1"));
    EXPECT_EQ(marked.Message(), QStringLiteral("System error Invalid case VnValueSet::ToBytes %1 occured on line 7 in file \"VnKernel/VnType\""));

    const VnSystemException plain(QStringLiteral("Out of range"));
    EXPECT_EQ(plain.Message(), QStringLiteral("Out of range"));

    EXPECT_EQ(Vn::Kernel::NeverCalledText("VnType::Tag"), QStringLiteral("Function VnType::Tag should never be called"));
}

TEST(VnException, ClassMethodTextNamesTheRunTimeClass)
{
    DerivedKernelClass object;
    const SomeKernelClass& base = object;
    EXPECT_EQ(VnSystemException::ClassMethodText(base, "VnRCreator::Create", "Unknown tag: X"),
              QStringLiteral("(anonymous namespace)::DerivedKernelClass::VnRCreator::Create: Unknown tag: X"));
}

TEST(VnException, Captions)
{
    struct Case
    {
        QString source;
        QString caption;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Kelvaron Orvo")},
        {QStringLiteral("kelvaron:service"), QStringLiteral("Kelvaron web services")},
        {QStringLiteral("Kelvaron:Service"), QStringLiteral("Kelvaron:Service")},
        {QStringLiteral("Importer"), QStringLiteral("Importer")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VnUserException::Caption(VnUserException(c.source, QStringLiteral("m"))), c.caption);
        EXPECT_EQ(VnUserException::Caption(VnException(c.source, QStringLiteral("m"))), c.caption);
    }
    EXPECT_EQ(VnUserException::Caption(VnUserException(QStringLiteral("message only"))), QStringLiteral("Kelvaron Orvo"));
}

TEST(VnException, CaughtByBaseAndStd)
{
    try {
        throw VnUserException(QStringLiteral("src"), QStringLiteral("Refused"));
    } catch (const VnException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Refused"));
        EXPECT_EQ(e.Source(), QStringLiteral("src"));
    }
    try {
        throw VnSystemException(QStringLiteral("bad"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "bad");
    }
}

TEST(VnException, DebugFlagIsOneShot)
{
    Vn::Kernel::SetDebugBreakOnNextSystemException(true);
    EXPECT_TRUE(Vn::Kernel::DebugBreakOnNextSystemException());
    VnSystemException first(QStringLiteral("x"));  // no debugger attached: nothing stops
    EXPECT_FALSE(Vn::Kernel::DebugBreakOnNextSystemException());
}
