#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Qt's platform plugins keep allocations until process exit; LeakSanitizer builds ignore them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\nleak:libQt5Gui.so\nleak:libqoffscreen.so\nleak:libfontconfig.so\n"
           "leak:libglib-2.0.so\nleak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvaron"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvo"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
