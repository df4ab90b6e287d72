#include "storage/VnOutputStorage.h"

#include "base/VnException.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QString StoreError(VnOutputStorage::StorePart& sink, const QString& name)
{
    try {
        sink.Store(name, true, QByteArray("data"));
    } catch (const VnUserException& e) {
        return e.Message();
    }
    return QStringLiteral("(none)");
}

TEST(VnStorePartInDir, WritesPartsIntoSubFoldersAndReplacesOldFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    VnOutputStorage::StorePartInDir sink(root.path());
    EXPECT_FALSE(sink.IsContainer());
    EXPECT_FALSE(sink.StoreFromDevice(QStringLiteral("vn/model.bin"), true, nullptr));

    sink.Store(QStringLiteral("[Content_Types].xml"), false, QByteArray("types, a longer text"));
    sink.Store(QStringLiteral("vn/sub/model.xml"), true, QByteArray("<model/>"));
    sink.Store(QStringLiteral("[Content_Types].xml"), false, QByteArray("short"));

    EXPECT_EQ(FileBytes(root.filePath(QStringLiteral("vn/sub/model.xml"))), QByteArray("<model/>"));
    EXPECT_EQ(FileBytes(root.filePath(QStringLiteral("[Content_Types].xml"))), QByteArray("short"));
}

TEST(VnStorePartInDir, ResolvesNamesAgainstItsFolderNotTheCurrentOne)
{
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(root.isValid() && elsewhere.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    VnOutputStorage::StorePartInDir sink(root.path());
    sink.Store(QStringLiteral("docProps/core.xml"), true, QByteArray("core"));
    QDir::setCurrent(previous);
    EXPECT_EQ(FileBytes(root.filePath(QStringLiteral("docProps/core.xml"))), QByteArray("core"));
    EXPECT_FALSE(QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("docProps/core.xml"))));
}

TEST(VnStorePartInDir, RefusesNamesOutsideTheFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString inner = root.filePath(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(inner));
    VnOutputStorage::StorePartInDir sink(inner);
    const QString outside = root.filePath(QStringLiteral("escaped.xml"));
    for (const QString& name : {QStringLiteral("../escaped.xml"), QStringLiteral("vn/../../escaped.xml"),
                                QStringLiteral("vn\\..\\..\\escaped.xml"), outside, QStringLiteral("/escaped.xml"),
                                QStringLiteral("\\escaped.xml"), QStringLiteral("C:/escaped.xml"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(StoreError(sink, name), QStringLiteral("Invalid part name %1").arg(name));
    }
    EXPECT_FALSE(QFile::exists(outside));
    // A name that only looks like climbing stays inside.
    sink.Store(QStringLiteral("vn/..model.xml"), true, QByteArray("x"));
    EXPECT_EQ(FileBytes(QDir(inner).filePath(QStringLiteral("vn/..model.xml"))), QByteArray("x"));
}

TEST(VnStorePartInDir, ReportsFilesAndFoldersItCannotCreate)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    VnOutputStorage::StorePartInDir sink(root.path());
    // A folder where the file should go, and a file where a folder should go.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("vn/model.xml")));
    EXPECT_EQ(StoreError(sink, QStringLiteral("vn/model.xml")),
              QStringLiteral("Unable to create file %1").arg(root.path() + QDir::separator() + QStringLiteral("vn/model.xml")));
    QFile blocker(root.filePath(QStringLiteral("docProps")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(StoreError(sink, QStringLiteral("docProps/app.xml")),
              QStringLiteral("Unable to create directory %1").arg(root.filePath(QStringLiteral("docProps/app.xml"))));
}

}  // namespace
