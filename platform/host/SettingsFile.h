// A program's settings kept between runs in the user's settings file, where the desktop
// keeps such files (on Linux $XDG_CONFIG_HOME/<organisation>/<program>.conf).
#pragma once

#include "Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class QSettings;

class TSettingsFile {
public:
    TSettingsFile(const String& organisation, const String& program);
    ~TSettingsFile();
    TSettingsFile(const TSettingsFile&) = delete;
    TSettingsFile& operator=(const TSettingsFile&) = delete;

    // Empty when the key holds nothing.
    std::vector<uint8_t> ReadBytes(const String& key) const;
    void WriteBytes(const String& key, const std::vector<uint8_t>& value);

private:
    std::unique_ptr<QSettings> FSettings;
};
