/*
 * Checks that pictures packed into a shared page look on screen as they would from textures of
 * their own. Each picture is drawn both ways at the same place, whole and in part, and the
 * captures are compared pixel by pixel. The test then asks for ever larger pictures and counts
 * textures to follow when one joins the page, gets its own texture or opens a new page. The counts
 * build on each other, so the order of the requests matters.
 */
#include "engine/ui/UIPictureTextures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/picture/PictureCache.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/support/OffscreenGlTest.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

class UIPictureTexturesTest : public testsupport::OffscreenGlTest {
  protected:
    // The quad drawn alone over black, and what it left on the screen.
    Screenshot Draw(const Rect& rect, const Rect& uv, const Texture& texture) {
        // Handed over before the frame begins and drawn by RenderOverlay, so the capture has to
        // come last.
        renderer_->Overlay().DrawScreenQuad(rect, uv, texture, Color::White());
        renderer_->BeginFrame();
        renderer_->RenderOverlay();
        return Screenshot::Capture();
    }
};

TEST_F(UIPictureTexturesTest, PicturesShareAPageAndSampleAsTheirOwnTexturesWould) {
    // The setting is shared by the whole process, so it is kept here and put back at the end.
    Color background = RenderSettings::backgroundColor;
    RenderSettings::backgroundColor = Color::Black();
    PictureCache cache(testsupport::SourceAssets());
    UIPictureTextures textures(cache);
    struct Case {
        const char* name;
        int width, height;
    };
    // Drawn at their own size and magnified, where bilinear samples reach past the rim.
    const Case cases[] = {{"coin", 30, 30}, {"button_blue", 50, 20}, {"blind_box", 17, 41}};
    const Texture* page = nullptr;
    for (const Case& c : cases) {
        const UIPictureTextures::Placed* placed = textures.Get(c.name, c.width, c.height);
        ASSERT_NE(placed, nullptr) << c.name;
        // This pointer is read again after many more requests, so placed entries must keep their
        // address until Clear.
        if (!page) page = &placed->texture;
        EXPECT_EQ(placed->texture.id, page->id) << c.name << " shares the first page";
        // The same name and size as the placed picture, so both textures start from the same
        // pixels.
        const Picture& picture = cache.Get(c.name, c.width, c.height);
        Texture own = Texture::Create(picture.width, picture.height, picture.rgba.data(), true);
        for (float scale : {1.f, 1.7f}) {
            // The fractional position makes samples fall between texels, where a neighbour on the
            // page could bleed into the rim.
            Rect rect{20.3f, 31.6f, c.width * scale, c.height * scale};
            Screenshot alone = Draw(rect, Rect::Unit(), own);
            Screenshot shared = Draw(rect, placed->Map(Rect::Unit()), placed->texture);
            // A part given in the picture's own 0 to 1 range. Map turns it into the page's range,
            // so callers need not know where the picture lies.
            Rect half{0.25f, 0.5f, 0.5f, 0.5f};
            Screenshot partAlone = Draw(rect, half, own);
            Screenshot partShared = Draw(rect, placed->Map(half), placed->texture);
            int worst = 0;
            for (int y = 0; y < alone.Height(); ++y)
                for (int x = 0; x < alone.Width(); ++x)
                    for (auto [a, b] : {std::pair{alone.At(x, y), shared.At(x, y)},
                                        std::pair{partAlone.At(x, y), partShared.At(x, y)}}) {
                        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g),
                                          std::abs(a.b - b.b), std::abs(a.a - b.a)});
                    }
            // One step of 255 is allowed for rounding, in the worst channel of the worst pixel.
            EXPECT_LE(worst, 1) << c.name << " at " << scale << " times its size";
        }
        Texture::Destroy(own);
    }
    EXPECT_EQ(textures.Count(), 3u);
    EXPECT_EQ(textures.TextureCount(), 1u);
    EXPECT_EQ(textures.Get("coin", 30, 30)->texture.id, page->id) << "asked again, the same";

    // The coin is square: asked for a square, it fills it.
    const int side = UIPictureTextures::kPageSide;
    ASSERT_NE(textures.Get("coin", side, side), nullptr);
    EXPECT_EQ(textures.TextureCount(), 2u) << "too large for a page with its rim: its own";
    ASSERT_NE(textures.Get("coin", 1200, 1200), nullptr);
    EXPECT_EQ(textures.TextureCount(), 2u) << "beside the first three";
    // One pixel larger than the last request, so it is a new picture to place and not the one
    // already stored.
    const UIPictureTextures::Placed* next = textures.Get("coin", 1201, 1201);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(textures.TextureCount(), 3u) << "no room on a shelf below: a second page";
    EXPECT_NE(next->texture.id, page->id);
    textures.Clear();
    EXPECT_EQ(textures.TextureCount(), 0u);
    RenderSettings::backgroundColor = background;
}

}  // namespace
