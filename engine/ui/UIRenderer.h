#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Camera;
class Canvas;
class GlyphAtlas;
class Graphic;
class Image;
class PictureCache;
class QuadBatch;
class Text;
class Transform;
class UIPictureTextures;
class UITextCache;

// Records every enabled canvas into the frame's quad batch: images (pictures, plain colour
// rectangles, horizontal, vertical and radial fills) and texts (glyphs from the atlas), in
// hierarchy order, each canvas tree as one piece. Screen canvases are drawn by sorting order
// over everything; world canvases through `camera`, with the depth of the scene, and only on
// the layers it sees. Inactive objects, disabled graphics, subtrees scaled to nothing (closed
// dialogs) and what a canvas group fades out are skipped.
//
// Pictures are rasterised at the size their rectangle has on the screen's canvas scale (not
// the animated scales below it), so popping dialogs re-rasterise nothing; texts likewise. A
// radial fill sweeps from any of the four sides, either way, over the upright picture.
class UIRenderer {
  public:
    struct Stats {
        int canvases = 0;
        int images = 0;
        int texts = 0;
        int glyphs = 0;
    };

    // Either source may be null: that kind of graphic is then not drawn.
    UIRenderer(PictureCache* pictures, GlyphAtlas* glyphs);
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;
    ~UIRenderer();

    void Draw(QuadBatch& batch, const Camera* camera);
    const Stats& LastStats() const { return stats_; }

    // The font of labels that name none (the language decides it).
    void SetDefaultFont(FontId font);

  private:
    struct Item;
    struct Pass;

    void DrawCanvas(Canvas& canvas, const Camera* camera, std::vector<Item>& items);
    void Visit(Transform& node, float alpha, Pass& pass, std::vector<Item>& items);
    void AddImage(const Image& image, float alpha, Pass& pass, std::vector<Item>& items);
    void AddText(const Text& text, float alpha, Pass& pass, std::vector<Item>& items);
    void Emit(QuadBatch& batch, std::vector<Item>& items);

    std::unique_ptr<UIPictureTextures> pictures_;
    std::unique_ptr<UITextCache> texts_;
    Stats stats_;
};

}  // namespace engine
