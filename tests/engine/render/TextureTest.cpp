/*
 * Checks that, with no GL context, textures still keep and clear their sizes while staying
 * invalid, and that an image of zero width is refused with a single log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Headless runs have no GL context; the UI may still make its textures.
TEST(TextureWithoutContext, KeepsTheSizeAndUploadsNothing) {
    // 2 x 2 pixels of 4 bytes make 16; the 1 x 4 update reads 16 too.
    const uint8_t pixels[16] = {};
    Texture t = Texture::Create(2, 2, pixels);
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.width, 2);
    EXPECT_EQ(t.height, 2);
    Texture::Update(t, 1, 4, pixels);
    EXPECT_EQ(t.height, 4);
    Texture::Destroy(t);
    EXPECT_EQ(t.width, 0);
}

TEST(TextureWithoutContext, RefusesABadImageWithOneMessage) {
    engine::LogCapture log;
    Texture t = Texture::Create(0, 2, nullptr);
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.width, 0);
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_EQ(log.Count("bad image"), 1) << log.Text();
}

}  // namespace
