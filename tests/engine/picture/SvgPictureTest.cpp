/*
 * Rasterises SVG documents and checks pixels, sizes and error reports, first through SvgPicture
 * and then through the cache that serves pictures by name and size. The pixel tests read the real
 * artwork in the source assets, so their sample points and expected sizes depend on those
 * drawings. The failure tests count log lines to show that a bad document or missing name is
 * reported once and yields an empty picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/picture/PictureCache.h"
#include "engine/picture/desktop/SvgPicture.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

// Each comparison adds 0 or 1, so the sum counts the pixels with alpha above 200; faint edge
// pixels are left out.
int OpaqueCount(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) n += p.Alpha(x, y) > 200;
    }
    return n;
}

TEST(SvgPicture, RasterisesAtTheRequestedSizeWithInkWhereTheShapeIs) {
    const Picture coin =
        SvgPicture::Rasterise(testsupport::SourceAssets() / "pictures" / "coin.svg", 64, 64);
    ASSERT_EQ(coin.width, 64);
    ASSERT_EQ(coin.height, 64);
    ASSERT_EQ(coin.rgba.size(), 64u * 64u * 4u);
    EXPECT_EQ(coin.Alpha(32, 30), 255);  // the face of the coin
    EXPECT_EQ(coin.Alpha(0, 0), 0);      // outside the disc
    EXPECT_EQ(coin.Alpha(63, 0), 0);
    const uint8_t* gold = coin.At(14, 31);  // the face, between the rim's ring and the star
    EXPECT_GT(gold[0], 200);                // red and green high, blue low: gold
    EXPECT_GT(gold[1], 150);
    EXPECT_LT(gold[2], 150);
}

TEST(SvgPicture, KeepsTheAspectRatio) {
    SvgPicture button;
    ASSERT_TRUE(button.Load(testsupport::SourceAssets() / "pictures" / "button_green.svg"));
    double w = 0, h = 0;
    button.NaturalSize(w, h);
    EXPECT_DOUBLE_EQ(w, 240);
    EXPECT_DOUBLE_EQ(h, 96);

    // With only a width given, the height follows the natural size: 120 / 240 is a half, and half
    // of 96 is 48.
    const Picture half = button.Rasterise(120);
    EXPECT_EQ(half.width, 120);
    EXPECT_EQ(half.height, 48);

    // In a square the wide button is centred, with empty bands above and below.
    const Picture square = button.Rasterise(100, 100);
    // Fitting a width of 240 into 100 makes the button 40 high, so it covers about rows 30 to 70;
    // rows 5 and 95 fall in the bands.
    EXPECT_EQ(square.Alpha(50, 5), 0);
    EXPECT_EQ(square.Alpha(50, 50), 255);
    EXPECT_EQ(square.Alpha(50, 95), 0);
}

TEST(SvgPicture, TranslucentColoursComeOutStraightNotPremultiplied) {
    const Picture ring = SvgPicture::Rasterise(
        testsupport::SourceAssets() / "pictures" / "joystick_ring.svg", 128, 128);
    // Premultiplied white at 0.22 opacity would have colour values near 56, so values of 250 or
    // more show that the colour was divided back out.
    const uint8_t* centre = ring.At(64, 64);
    EXPECT_NEAR(centre[3], 0.22 * 255, 3);
    EXPECT_GE(centre[0], 250);  // white stays white however faint
    EXPECT_GE(centre[2], 250);
}

TEST(SvgPicture, ABadDocumentIsOneMessageAndAnEmptyPicture) {
    const auto dir = std::filesystem::temp_directory_path() / "svg-picture-test";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the unfinished document is
    // on disk before Load reads it.
    std::ofstream(dir / "broken.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect";

    struct Case {
        const char* label;
        std::filesystem::path file;
    };
    const Case cases[] = {{"damaged", dir / "broken.svg"}, {"missing", dir / "absent.svg"}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        SvgPicture svg;
        EXPECT_FALSE(svg.Load(c.file)) << c.label;
        // Rasterising after the failed load must give an empty picture without adding a second
        // message, which the single log line below confirms.
        const Picture picture = svg.Rasterise(32, 32);
        EXPECT_TRUE(picture.Empty()) << c.label;
        EXPECT_EQ(picture.width, 0) << c.label;
        EXPECT_EQ(log.LineCount(), 1) << c.label << ": " << log.Text();
        EXPECT_EQ(log.Count(c.file.filename().string()), 1) << log.Text();
    }

    engine::LogCapture log;
    SvgPicture text;
    EXPECT_FALSE(text.LoadText("not an svg at all", "inline"));
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    std::filesystem::remove_all(dir);
}

TEST(PictureCache, EveryGamePictureLoadsAndHasInk) {
    PictureCache cache(testsupport::SourceAssets());
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::SourceAssets() / "pictures")) {
        // Skips other kinds of file, which the cache would not be able to find as a picture by
        // their stem.
        if (entry.path().extension() != ".svg") continue;
        const std::string name = entry.path().stem().string();
        const Picture& p = cache.Get(name, 64);
        ASSERT_FALSE(p.Empty()) << name;
        EXPECT_EQ(p.width, 64) << name;
        // Asks for more than 64 nearly opaque pixels, so a drawing that loads but comes out blank
        // or almost blank fails by name.
        EXPECT_GT(OpaqueCount(p), 64) << name;
        ++pictures;
    }
    EXPECT_GE(pictures, 30);
}

TEST(PictureCache, RasterisesEachSizeOnceAndReportsAMissingNameOnce) {
    PictureCache cache(testsupport::SourceAssets());
    const Picture& first = cache.Get("lock", 48, 48);
    // Comparing addresses proves that the second request returned the stored picture, not an equal
    // copy rasterised anew.
    EXPECT_EQ(&cache.Get("lock", 48, 48), &first);
    EXPECT_EQ(cache.Get("lock", 96, 96).width, 96);
    // Three requests but two sizes: the repeated 48 x 48 one added nothing.
    EXPECT_EQ(cache.RasterisedCount(), 2u);

    // Without a size the cache uses the document's natural one.
    const Picture& natural = cache.Get("dialog_frame");
    EXPECT_EQ(natural.width, 512);
    EXPECT_EQ(natural.height, 400);

    engine::LogCapture log;
    EXPECT_TRUE(cache.Get("no_such_picture", 32, 32).Empty());
    // A different size of the same missing name must stay silent, so the report is remembered by
    // name and not by size.
    EXPECT_TRUE(cache.Get("no_such_picture", 64, 64).Empty());
    EXPECT_FALSE(cache.Has("no_such_picture"));
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
}

}  // namespace
