#include "base/VnApplicationHooks.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

QWidget* const kSomeWindow = reinterpret_cast<QWidget*>(0x1000);

class VnApplicationHooks : public testing::Test
{
protected:
    void TearDown() override
    {
        Vn::Kernel::SetWarningHandler({});
        Vn::Kernel::SetMessageBoxParentHandler({});
    }
};

}  // namespace

TEST_F(VnApplicationHooks, WarningWithoutHandlerAnswersTheDefaultButton)
{
    constexpr int cancel = 0x00400000;
    EXPECT_EQ(Vn::Kernel::Warning(QString(), QStringLiteral("Model damaged"), Vn::Kernel::WarningOkButton,
                                  Vn::Kernel::WarningOkButton),
              Vn::Kernel::WarningOkButton);
    EXPECT_EQ(Vn::Kernel::Warning(QStringLiteral("Import"), QStringLiteral("Stop?"),
                                  Vn::Kernel::WarningOkButton | cancel, cancel),
              cancel);
}

TEST_F(VnApplicationHooks, WarningGoesToTheInstalledHandler)
{
    std::tuple<QString, QString, int, int> seen;
    Vn::Kernel::SetWarningHandler(
        [&](const QString& caption, const QString& message, int buttons, int defaultButton) {
            seen = {caption, message, buttons, defaultButton};
            return 0x00004000;
        });
    EXPECT_EQ(Vn::Kernel::Warning(QStringLiteral("Import"), QStringLiteral("Stop?"), 0x00404000, 0x00400000),
              0x00004000);
    EXPECT_EQ(seen, std::make_tuple(QStringLiteral("Import"), QStringLiteral("Stop?"), 0x00404000, 0x00400000));

    // An empty caption shows the product name.
    Vn::Kernel::Warning(QString(), QStringLiteral("Model damaged"), Vn::Kernel::WarningOkButton,
                        Vn::Kernel::WarningOkButton);
    EXPECT_EQ(std::get<0>(seen), QStringLiteral("Kelvaron Orvo"));

    Vn::Kernel::SetWarningHandler({});
    EXPECT_EQ(Vn::Kernel::Warning(QString(), QStringLiteral("Again"), 0x00404000, 0x00400000), 0x00400000);
    EXPECT_EQ(std::get<1>(seen), QStringLiteral("Model damaged"));
}

TEST_F(VnApplicationHooks, MessageBoxParent)
{
    EXPECT_EQ(Vn::Kernel::MessageBoxParent(), nullptr);
    QWidget* active = kSomeWindow;
    Vn::Kernel::SetMessageBoxParentHandler([&] { return active; });
    EXPECT_EQ(Vn::Kernel::MessageBoxParent(), kSomeWindow);
    active = nullptr;  // the splash screen is active
    EXPECT_EQ(Vn::Kernel::MessageBoxParent(), nullptr);
    Vn::Kernel::SetMessageBoxParentHandler({});
    EXPECT_EQ(Vn::Kernel::MessageBoxParent(), nullptr);
}
