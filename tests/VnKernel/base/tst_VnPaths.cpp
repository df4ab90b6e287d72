#include "base/VnPaths.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Vn::Kernel;

TEST(VnPaths, PathParts)
{
    struct Case
    {
        QString path;
        QString fileName;
        QString baseName;
        QString extension;
        QString folder;
    };
    const Case cases[] = {
        {"", "", "", "", ""},
        {"model.vnax", "model.vnax", "model", "vnax", "."},
        {"/home/u/a.b.c", "a.b.c", "a.b", "c", "/home/u"},
        {"dir.v2/file", "file", "file", "", "dir.v2"},
        {"dir/sub/", "", "", "", "dir/sub"},
        {".hidden", ".hidden", "", "hidden", "."},
        {"a.", "a.", "a", "", "."},
        // The root is the empty first segment, so folder + "/" + file name gives the path back.
        {"/x", "x", "x", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FileNameOfPath(c.path), c.fileName);
        EXPECT_EQ(BaseNameOfPath(c.path), c.baseName);
        EXPECT_EQ(FileNameExtension(c.path), c.extension);
        EXPECT_EQ(FolderOf(c.path), c.folder);
    }
}

TEST(VnPaths, SplitPathAndSafeFileName)
{
    EXPECT_EQ(SplitPath("a//b/"), QStringList({"a", "", "b", ""}));
    EXPECT_EQ(SplitPath("/a//b/", Qt::SkipEmptyParts), QStringList({"a", "b"}));

    EXPECT_EQ(SafeFileName("a\\b/c:d*e?f\"g<h>i|j\nk.vnax"), QString("abcdefghij k.vnax"));
    EXPECT_EQ(SafeFileName("Plain name (2).txt"), QString("Plain name (2).txt"));
}

// A document folder with a data file beside it and a second, empty folder:
//   root/doc/model.vnax (never created), root/doc/data/in.csv, root/other/
class VnRelativePaths : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        ASSERT_TRUE(QDir(mRoot.path()).mkpath("doc/data"));
        ASSERT_TRUE(QDir(mRoot.path()).mkpath("other"));
        QFile data(Path("doc/data/in.csv"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    }

    QString Path(const QString& relative) const { return QDir::cleanPath(mRoot.path() + "/" + relative); }
    QString Native(const QString& relative) const { return QDir::toNativeSeparators(Path(relative)); }

    QTemporaryDir mRoot;
};

TEST_F(VnRelativePaths, Resolve)
{
    struct Case
    {
        QString path;
        QString reference;
        bool onlyIfExists;
        QString expected;
    };
    const QString model = Path("doc/model.vnax");
    const Case cases[] = {
        {"data/in.csv", model, false, Native("doc/data/in.csv")},
        {"data/../data/./in.csv", model, true, Native("doc/data/in.csv")},
        {"missing.csv", model, false, Native("doc/missing.csv")},
        {"missing.csv", model, true, "missing.csv"},
        {"../other", model, true, Native("other")},
        {"/elsewhere/x.csv", model, false, "/elsewhere/x.csv"},
        {"data/in.csv", "doc/model.vnax", false, "data/in.csv"},
        {"data/in.csv", "", false, "data/in.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " against " + c.reference.toStdString());
        EXPECT_EQ(ResolveRelativePath(c.path, c.reference, c.onlyIfExists), c.expected);
        EXPECT_EQ(ResolveRelativePath(c.path, QFileInfo(c.reference), c.onlyIfExists), c.expected);
    }
}

TEST_F(VnRelativePaths, Make)
{
    struct Case
    {
        QString path;
        QString reference;
        bool onlyIfExists;
        QString expected;
    };
    const QString model = Path("doc/model.vnax");
    const Case cases[] = {
        {Path("doc/data/in.csv"), model, false, "data/in.csv"},
        {Path("doc/data/in.csv"), model, true, "data/in.csv"},
        {Path("other/x.csv"), model, false, "../other/x.csv"},
        {Path("other/x.csv"), model, true, Native("other/x.csv")},
        {Path("doc/data/in.csv"), "model.vnax", false, Native("doc/data/in.csv")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " against " + c.reference.toStdString());
        EXPECT_EQ(MakeRelativePath(c.path, c.reference, c.onlyIfExists), c.expected);
        EXPECT_EQ(MakeRelativePath(c.path, QFileInfo(c.reference), c.onlyIfExists), c.expected);
    }

    // Making relative and resolving again gives the cleaned absolute path back.
    const QString relative = MakeRelativePath(Path("other/x.csv"), model, false);
    EXPECT_EQ(ResolveRelativePath(relative, model, false), Native("other/x.csv"));
}

TEST_F(VnRelativePaths, Rebase)
{
    struct Case
    {
        QString path;
        QString from;
        QString to;
        bool onlyIfExists;
        QString expected;
    };
    const QString model = Path("doc/model.vnax");
    const QString copy = Path("other/copy.vnax");
    const Case cases[] = {
        {"data/in.csv", model, copy, false, "../doc/data/in.csv"},
        {"data/in.csv", model, copy, true, "../doc/data/in.csv"},
        {"./data/../data/in.csv", model, Path("doc/data/deeper.vnax"), false, "in.csv"},
        {"missing.csv", model, copy, false, "../doc/missing.csv"},
        {"missing.csv", model, copy, true, "missing.csv"},
        {"/elsewhere/x.csv", model, copy, false, "/elsewhere/x.csv"},
        {"data/in.csv", "model.vnax", copy, false, "data/in.csv"},
        {"data/in.csv", model, "copy.vnax", false, "data/in.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " from " + c.from.toStdString() + " to " + c.to.toStdString());
        EXPECT_EQ(RebaseRelativePath(c.path, c.from, c.to, c.onlyIfExists), c.expected);
        EXPECT_EQ(RebaseRelativePath(c.path, QFileInfo(c.from), QFileInfo(c.to), c.onlyIfExists), c.expected);
    }
}

TEST(VnPaths, IoErrorTextForEachCode)
{
    const char* const texts[] = {
        "No error processing %1",
        "Cannot read %1",
        "Cannot write %1",
        "Fatal error while processing %1",
        "Resource error while processing %1",
        "Cannot open %1",
        "Processing of %1 aborted",
        "Processing of %1 timed out",
        "Unexpected error processing %1",
        "Cannot remove %1",
        "Cannot rename %1",
        "Cannot seek to given position of %1",
        "Cannot resize %1",
        "Denied access to %1",
        "Cannot copy %1",
    };
    for (int code = 0; code < 15; ++code)
        EXPECT_EQ(IoErrorText(QString(), code, "/m/a.vnax", QString()), QString(texts[code]).arg("\"/m/a.vnax\""));
    for (const int code : {-1, 15, 1000})
        EXPECT_EQ(IoErrorText(QString(), code, "f", QString()), QString("Unknown error processing \"f\"")) << code;
}

TEST(VnPaths, IoErrorTextDropsEmptyParts)
{
    struct Case
    {
        QString errorString;
        int code;
        QString fileName;
        QString detail;
        QString expected;
    };
    const Case cases[] = {
        {"", 5, "/tmp/a b.txt", "", "Cannot open \"/tmp/a b.txt\""},
        {"Permission denied", 13, "/x", "Cannot save model.", "Cannot save model.\nPermission denied\nDenied access to \"/x\""},
        {"", 0, "f", "Cannot read model.", "Cannot read model.\nNo error processing \"f\""},
        {"Disk full", 2, "f", "", "Disk full\nCannot write \"f\""},
        {"", 1, "say\"x", "", "Cannot read \"say\"\"x\""},
        {"", 1, "%2", "", "Cannot read \"%2\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IoErrorText(c.errorString, c.code, c.fileName, c.detail), c.expected) << c.expected.toStdString();

    EXPECT_EQ(IoErrorText(1, "map.xml", "Cannot import mapping."), QString("Cannot import mapping.\nCannot read \"map.xml\""));
    EXPECT_EQ(IoErrorText(5, "map.xml", ""), QString("Cannot open \"map.xml\""));
}

TEST(VnPaths, FileErrorTextOfAFailedOpen)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile file(root.filePath("missing.vnax"));
    ASSERT_FALSE(file.open(QIODevice::ReadOnly));
    ASSERT_FALSE(file.errorString().isEmpty());

    const QString expected = "Cannot open file for reading.\n" + file.errorString() + "\nCannot open \"" +
                             QDir::toNativeSeparators(file.fileName()) + "\"";
    EXPECT_EQ(FileErrorText(file, "Cannot open file for reading."), expected);
    EXPECT_EQ(FileErrorText(&file, "Cannot open file for reading."), expected);
}
