/*
 * Checks that a font family is found only under its own name, that a failed add leaves the library
 * empty, and that ids and opened sizes are reused. The tests read the fonts installed on the
 * machine, so two of the three need the CJK collection to be there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/FontLibrary.h"

using namespace engine;

namespace {

TEST(FontLibrary, FindsBothChineseFacesInsideTheCollection) {
    auto sc = FontLibrary::Locate(FontLibrary::kSimplifiedChinese);
    auto tc = FontLibrary::Locate(FontLibrary::kTraditionalChinese);
    // Stops here when either is missing, since the lines below dereference both results.
    ASSERT_TRUE(sc && tc) << "fonts-noto-cjk is not installed";
    EXPECT_TRUE(std::filesystem::exists(sc->file));
    // Both live in one collection file; face 0 would be the Japanese forms.
    EXPECT_EQ(sc->file, tc->file);
    EXPECT_NE(sc->index, tc->index);
    EXPECT_GT(sc->index, 0);
}

TEST(FontLibrary, AMissingFamilyIsRefusedWithAClearError) {
    // fontconfig would offer a substitute; a different family must not pass for ours.
    EXPECT_FALSE(FontLibrary::Locate("No Such Family Anywhere"));
    FontLibrary fonts;
    std::string error;
    EXPECT_EQ(fonts.Add("No Such Family Anywhere", error), kNoFont);
    EXPECT_NE(error.find("No Such Family Anywhere"), std::string::npos) << error;
    EXPECT_EQ(fonts.FontCount(), 0);
}

TEST(FontLibrary, GameFontsOpenAtEachSizeOnce) {
    FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.AddGameFonts(error)) << error;
    EXPECT_NE(fonts.Simplified(), fonts.Traditional());
    // Adding a family again gives back the id it already has.
    EXPECT_EQ(fonts.Add(FontLibrary::kSimplifiedChinese, error), fonts.Simplified());

    TTF_Font* small = fonts.Open(fonts.Simplified(), 24);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(fonts.Open(fonts.Simplified(), 24), small);
    EXPECT_NE(fonts.Open(fonts.Simplified(), 48), small);
    EXPECT_EQ(fonts.Open(fonts.Simplified(), 0), nullptr);
    // An id without a font gives null, as a size of 0 does.
    EXPECT_EQ(fonts.Open(7, 24), nullptr);
}

}  // namespace
