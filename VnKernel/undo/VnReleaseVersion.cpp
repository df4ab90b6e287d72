#include "undo/VnReleaseVersion.h"

#include "vnserializable.h"

QString VnReleaseVersion::VersionText() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

QString VnReleaseVersion::LocalVersionText() const
{
    if (patch != 0)
        return QStringLiteral("%L1.%L2.%L3").arg(major).arg(minor).arg(patch);
    return QStringLiteral("%L1.%L2").arg(major).arg(minor);
}

int VnReleaseVersion::EquivalentFormatVersion() const
{
    return EquivalentFormatVersion(formatVersion);
}

const QVector<VnReleaseVersion>& VnReleaseVersion::KnownReleases()
{
    static const QVector<VnReleaseVersion> releases = {
        {1, 3, 0, 75},  {1, 4, 0, 95},  {1, 4, 1, 99},  {1, 5, 0, 101}, {1, 6, 0, 109},
        {2, 0, 0, 121}, {2, 0, 1, 127}, {2, 1, 0, 134}, {2, 2, 0, 135},
    };
    return releases;
}

int VnReleaseVersion::EquivalentFormatVersion(int version)
{
    // Ranges of versions that store the same content as their first.
    static const struct {
        int first;
        int last;
        int equivalent;
    } ranges[] = {
        {44, 44, 43},  {46, 48, 45},   {51, 51, 50},   {57, 57, 56},   {61, 61, 60},
        {89, 93, 87},  {95, 98, 94},   {100, 102, 99}, {104, 104, 103}, {106, VnDeserializeContext::NewestVersion, 105},
    };
    for (const auto& range : ranges)
        if (version >= range.first && version <= range.last)
            return range.equivalent;
    return version;
}
