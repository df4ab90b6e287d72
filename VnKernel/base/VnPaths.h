#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

class QFileDevice;

namespace Vn::Kernel {

// Path parts; native separators are read as "/".

// The last component; empty for an empty path.
QString FileNameOfPath(const QString& path);
// The last component without its last extension.
QString BaseNameOfPath(const QString& path);
// The text after the last "." of the last component; empty when it has none.
QString FileNameExtension(const QString& path);
// All components but the last joined with "/"; "." for a bare file name, empty for an empty path.
QString FolderOf(const QString& path);
QStringList SplitPath(const QString& path, Qt::SplitBehavior behavior = Qt::KeepEmptyParts);
// The text without \ / : * ? " < > |, line feeds turned into blanks.
QString SafeFileName(const QString& text);

// Relative paths against the folder of a reference file. Each leaves the path unchanged (in
// native separators) unless the references are absolute; with onlyIfExists the rewritten path
// is taken only when the file it names exists.

// A relative path made absolute and clean in the reference file's folder.
QString ResolveRelativePath(const QString& path, const QFileInfo& reference, bool onlyIfExists);
QString ResolveRelativePath(const QString& path, const QString& reference, bool onlyIfExists);
// The path relative to the reference file's folder.
QString MakeRelativePath(const QString& path, const QFileInfo& reference, bool onlyIfExists);
QString MakeRelativePath(const QString& path, const QString& reference, bool onlyIfExists);
// A relative path of a file beside `from` rewritten relative to `to`; onlyIfExists checks the
// path in `from`'s folder.
QString RebaseRelativePath(const QString& path, const QFileInfo& from, const QFileInfo& to, bool onlyIfExists);
QString RebaseRelativePath(const QString& path, const QString& from, const QString& to, bool onlyIfExists);

// I/O failures.

// detail, errorString and the text of the QFileDevice::FileError code for the quoted native
// file name, one per line; empty parts are left out.
QString IoErrorText(const QString& errorString, int code, const QString& fileName, const QString& detail);
QString IoErrorText(int code, const QString& fileName, const QString& detail);
// IoErrorText of the device's error string, error and file name.
QString FileErrorText(const QFileDevice& device, const QString& detail);
// The device must not be null.
QString FileErrorText(const QFileDevice* device, const QString& detail);

}  // namespace Vn::Kernel
