#pragma once

#include "cstring.h"

// Four-part version number: major, minor, third, fourth.
class MVersion
{
public:
    MVersion() = default;
    MVersion(int major, int minor, int third, int fourth)
        : major(major), minor(minor), third(third), fourth(fourth) {}

    // Dotted text; the parts change only when it returns true.
    bool parse(CString text);
    // Printed with two-digit minor parts, using at least minimumParts parts.
    CString print(int minimumParts) const;

    bool isOlderThan(const MVersion& other) const;
    bool isNewerThan(const MVersion& other) const;
    bool isNewerOrEqual(const MVersion& other) const;
    bool isZero() const { return major == 0 && minor == 0 && third == 0 && fourth == 0; }
    int packed() const { return major * 10000 + minor * 100 + third; }

    bool operator==(const MVersion& other) const = default;

    int major = 0;
    int minor = 0;
    int third = 0;
    int fourth = 0;
};
