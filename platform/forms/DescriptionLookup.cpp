/*
 * Resolves a description's path through the link to the running executable, and falls back to the
 * source folder without checking that the file exists there.
 */
#include "DescriptionLookup.h"

#include <filesystem>

String DescriptionPath(const String& fileName, const String& sourceFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = program.parent_path() / fileName;
        if (fs::exists(beside, error)) return beside.string();
    }
    return (fs::path(sourceFolder) / fileName).string();
}
