#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"

namespace engine {

class GlyphAtlas;

// Laid-out labels and the glyph atlas as a texture, for the UI renderer. A label that stays the
// same is laid out once; one unused for a while is forgotten. The atlas texture follows the
// atlas whenever it gains glyphs.
class UITextCache {
  public:
    // Frames a layout is kept without being asked for.
    static constexpr uint64_t kKeepFrames = 120;

    explicit UITextCache(GlyphAtlas& atlas);
    UITextCache(const UITextCache&) = delete;
    UITextCache& operator=(const UITextCache&) = delete;
    ~UITextCache();

    // The label set in `style`, current for the atlas as it is now. The reference stays valid
    // until EndFrame.
    const TextLayout& Layout(std::string_view text, const TextStyle& style);
    // The atlas uploaded as it stands now (empty without a GL context).
    const Texture& AtlasTexture();
    // The font a label names: empty is the default; any other name is a fontconfig family.
    FontId Font(const std::string& name);
    void SetDefaultFont(FontId font) { defaultFont_ = font; }
    FontId DefaultFont() const { return defaultFont_; }

    // Forgets layouts unused for kKeepFrames frames.
    void EndFrame();
    size_t LayoutCount() const { return layouts_.size(); }
    GlyphAtlas& Atlas() { return atlas_; }

  private:
    using Key = std::tuple<std::string, FontId, int, int, int, int>;
    struct Entry {
        TextLayout layout;
        uint64_t lastUsed = 0;
    };

    GlyphAtlas& atlas_;
    std::map<Key, Entry> layouts_;
    std::unordered_map<std::string, FontId> fonts_;
    FontId defaultFont_ = kNoFont;
    Texture texture_;
    uint64_t uploadedVersion_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
