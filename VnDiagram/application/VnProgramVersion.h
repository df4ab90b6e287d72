#pragma once

// The program's version numbers; the fourth is the build number that stored documents carry.
struct VnProgramVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;
};

VnProgramVersion GetProgramVersion();
