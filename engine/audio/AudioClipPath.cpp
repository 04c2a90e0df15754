/*
 * Turns a resource name into a file path by trying .ogg before .wav, so the Ogg file wins when
 * both exist.
 */
#include "engine/audio/AudioClipPath.h"

namespace engine {

std::filesystem::path AudioClipPath::Find(const std::filesystem::path& assetsDir,
                                          const std::string& resourceName) {
    for (const char* extension : {".ogg", ".wav"}) {
        std::filesystem::path file = assetsDir / (resourceName + extension);
        // With an error code the check returns false instead of throwing, so an unreadable folder
        // counts as no file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace engine
