/*
 * With no GL context, a texture stores, updates and clears its size but never becomes valid, and a
 * bad image is refused with a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Headless runs have no GL context; the UI may still make its textures.
TEST(TextureWithoutContext, KeepsTheSizeAndUploadsNothing) {
    // Sixteen bytes fit both shapes used below at four bytes per pixel, as 2 x 2 and 1 x 4 are
    // both four pixels.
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
    ::testing::internal::CaptureStderr();
    Texture t = Texture::Create(0, 2, nullptr);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.width, 0);
    EXPECT_NE(err.find("bad image"), std::string::npos) << err;
}

}  // namespace
