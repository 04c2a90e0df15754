/*
 * Keeps finished text layouts in a map and lets the renderer ask for the same label every frame
 * without laying it out again. Layout stamps the entry it returns with the frame counter, and
 * EndFrame advances that counter and drops entries left unstamped too long. Layouts and the
 * texture both depend on the glyph atlas, so both are checked against its present state when asked
 * for.
 */
#include "engine/ui/UITextCache.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

UITextCache::UITextCache(GlyphAtlas& atlas) : atlas_(atlas) {
    defaultFont_ = atlas.Fonts().Simplified();
}

UITextCache::~UITextCache() {
    Texture::Destroy(texture_);
}

const TextLayout& UITextCache::Layout(std::string_view text, const TextStyle& style) {
    // The width is rounded to a whole number and the spacing to hundredths, so near-equal styles
    // share an entry: spacings 1.2 and 1.204 both give 120.
    Key key{std::string(text),
            style.font,
            style.pixelSize,
            static_cast<int>(style.align),
            static_cast<int>(std::lround(style.maxWidth)),
            static_cast<int>(std::lround(style.lineSpacing * 100))};
    auto [it, added] = layouts_.try_emplace(std::move(key));
    Entry& entry = it->second;
    if (added || !entry.layout.IsCurrent(atlas_))
        entry.layout = TextLayout::Build(atlas_, text, style);
    entry.lastUsed = frame_;
    return entry.layout;
}

const Texture& UITextCache::AtlasTexture() {
    if (uploadedVersion_ != atlas_.Version()) {
        std::vector<uint8_t> rgba = atlas_.ToRgba();
        Texture::Update(texture_, atlas_.Width(), atlas_.Height(), rgba.data());
        uploadedVersion_ = atlas_.Version();
    }
    return texture_;
}

FontId UITextCache::Font(const std::string& name) {
    if (name.empty()) return defaultFont_;
    auto found = fonts_.find(name);
    if (found != fonts_.end()) return found->second;
    std::string error;
    FontId font = atlas_.Fonts().Add(name, error);
    if (font == kNoFont) {
        Log::Warning("UI: %s; labels asking for it use the default font", error.c_str());
        font = defaultFont_;
    }
    // A name that failed is stored too, so its warning is logged once.
    fonts_.emplace(name, font);
    return font;
}

void UITextCache::EndFrame() {
    ++frame_;
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // A layout stamped in frame 10 survives while the counter is at most 130 and goes when it
        // reaches 131.
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = layouts_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
