#pragma once

#include <QString>
#include <QVector>

// A release of the system and the stored-format version it writes.
struct VnReleaseVersion
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    int formatVersion = 0;

    // "major.minor.patch".
    QString VersionText() const;
    // In the locale's digits; the patch only when it is not 0.
    QString LocalVersionText() const;
    // The oldest format version whose stored content is the same as this release's.
    int EquivalentFormatVersion() const;

    // The known releases, oldest first.
    static const QVector<VnReleaseVersion>& KnownReleases();
    // The oldest format version with the same stored content as the given one (0 to 135).
    static int EquivalentFormatVersion(int formatVersion);
};
