#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Resource names of clips ("Sound/Click", "Music/Theme") name files without their extension;
// the file is the first of <name>.ogg and <name>.wav under the assets folder.
class AudioClipPath {
  public:
    // The clip's file, or an empty path when neither file exists.
    static std::filesystem::path Find(const std::filesystem::path& assetsDir,
                                      const std::string& resourceName);
};

}  // namespace engine
