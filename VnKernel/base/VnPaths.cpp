#include "base/VnPaths.h"

#include "base/VnText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>

#include <iterator>

namespace {

// Indexed by QFileDevice::FileError; translated in the general context.
const char* const FileErrorTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "No error processing %1"),
    QT_TRANSLATE_NOOP("QObject", "Cannot read %1"),
    QT_TRANSLATE_NOOP("QObject", "Cannot write %1"),
    QT_TRANSLATE_NOOP("QObject", "Fatal error while processing %1"),
    QT_TRANSLATE_NOOP("QObject", "Resource error while processing %1"),
    QT_TRANSLATE_NOOP("QObject", "Cannot open %1"),
    QT_TRANSLATE_NOOP("QObject", "Processing of %1 aborted"),
    QT_TRANSLATE_NOOP("QObject", "Processing of %1 timed out"),
    QT_TRANSLATE_NOOP("QObject", "Unexpected error processing %1"),
    QT_TRANSLATE_NOOP("QObject", "Cannot remove %1"),
    QT_TRANSLATE_NOOP("QObject", "Cannot rename %1"),
    QT_TRANSLATE_NOOP("QObject", "Cannot seek to given position of %1"),
    QT_TRANSLATE_NOOP("QObject", "Cannot resize %1"),
    QT_TRANSLATE_NOOP("QObject", "Denied access to %1"),
    QT_TRANSLATE_NOOP("QObject", "Cannot copy %1"),
};
const char* const UnknownFileErrorText = QT_TRANSLATE_NOOP("QObject", "Unknown error processing %1");

// The absolute, clean path of a (relative) path in the folder of an absolute reference file.
QString AbsoluteBeside(const QFileInfo& reference, const QString& path)
{
    return QDir::cleanPath(QDir(reference.absolutePath()).absoluteFilePath(path));
}

}  // namespace

namespace Vn::Kernel {

QString FileNameOfPath(const QString& path)
{
    const QString normal = QDir::fromNativeSeparators(path);
    return normal.mid(normal.lastIndexOf(QLatin1Char('/')) + 1);
}

QString BaseNameOfPath(const QString& path)
{
    const QString name = FileNameOfPath(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString FileNameExtension(const QString& path)
{
    const QString name = FileNameOfPath(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString FolderOf(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QStringList parts = SplitPath(path);
    if (parts.size() == 1)
        return QStringLiteral(".");
    parts.removeLast();
    return parts.join(QLatin1Char('/'));
}

QStringList SplitPath(const QString& path, Qt::SplitBehavior behavior)
{
    return QDir::fromNativeSeparators(path).split(QLatin1Char('/'), behavior);
}

QString SafeFileName(const QString& text)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            result += QLatin1Char(' ');
        else if (!forbidden.contains(c))
            result += c;
    }
    return result;
}

QString ResolveRelativePath(const QString& path, const QFileInfo& reference, bool onlyIfExists)
{
    if (reference.isAbsolute() && QFileInfo(path).isRelative()) {
        const QString resolved = AbsoluteBeside(reference, path);
        if (!onlyIfExists || QFileInfo::exists(resolved))
            return QDir::toNativeSeparators(resolved);
    }
    return QDir::toNativeSeparators(path);
}

QString ResolveRelativePath(const QString& path, const QString& reference, bool onlyIfExists)
{
    return ResolveRelativePath(path, QFileInfo(reference), onlyIfExists);
}

QString MakeRelativePath(const QString& path, const QFileInfo& reference, bool onlyIfExists)
{
    if (reference.isAbsolute()) {
        const QDir folder(reference.absolutePath());
        const QString relative = folder.relativeFilePath(path);
        if (!onlyIfExists || QFileInfo::exists(folder.absoluteFilePath(relative)))
            return QDir::toNativeSeparators(relative);
    }
    return QDir::toNativeSeparators(path);
}

QString MakeRelativePath(const QString& path, const QString& reference, bool onlyIfExists)
{
    return MakeRelativePath(path, QFileInfo(reference), onlyIfExists);
}

QString RebaseRelativePath(const QString& path, const QFileInfo& from, const QFileInfo& to, bool onlyIfExists)
{
    if (QFileInfo(path).isRelative() && from.isAbsolute() && to.isAbsolute()) {
        const QString absolute = AbsoluteBeside(from, path);
        if (!onlyIfExists || QFileInfo::exists(absolute))
            return QDir::toNativeSeparators(QDir(to.absolutePath()).relativeFilePath(absolute));
    }
    return QDir::toNativeSeparators(path);
}

QString RebaseRelativePath(const QString& path, const QString& from, const QString& to, bool onlyIfExists)
{
    return RebaseRelativePath(path, QFileInfo(from), QFileInfo(to), onlyIfExists);
}

QString IoErrorText(const QString& errorString, int code, const QString& fileName, const QString& detail)
{
    const bool known = code >= 0 && code < static_cast<int>(std::size(FileErrorTexts));
    QString text = QCoreApplication::translate("QObject", known ? FileErrorTexts[code] : UnknownFileErrorText)
                       .arg(QuoteText(QDir::toNativeSeparators(fileName)));
    if (!errorString.isEmpty())
        text = errorString + QLatin1Char('\n') + text;
    if (!detail.isEmpty())
        text = detail + QLatin1Char('\n') + text;
    return text;
}

QString IoErrorText(int code, const QString& fileName, const QString& detail)
{
    return IoErrorText(QString(), code, fileName, detail);
}

QString FileErrorText(const QFileDevice& device, const QString& detail)
{
    return IoErrorText(device.errorString(), device.error(), device.fileName(), detail);
}

QString FileErrorText(const QFileDevice* device, const QString& detail)
{
    return FileErrorText(*device, detail);
}

}  // namespace Vn::Kernel
