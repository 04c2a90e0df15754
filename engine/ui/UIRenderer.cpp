/*
 * Draws the enabled canvases in two stages. First each root canvas is walked into a flat list of
 * items, world canvases before screen ones, with corners, colours and textures worked out and
 * every label laid out so that its glyphs are in the atlas. Then the list goes to the quad batch
 * in the same order, which decides what covers what. The stages are kept apart because the atlas
 * can grow during the walk, so glyph coordinates are read only once the list is complete.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RadialFill.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPictureTextures.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITextCache.h"

namespace engine {

namespace {

// World canvases are rasterised for a screen that shows about this many world units from top to
// bottom, as the play view does; sizes snap to steps of a quarter so that popping tags and
// moving cameras make few sizes.
constexpr float kWorldUnitsOnScreen = 30;
constexpr float kDensityStep = 1.25f;
constexpr int kMinPictureSide = 16;
constexpr int kMinTextPixels = 8;
constexpr int kMaxTextPixels = 160;

using Corners = std::array<Vector3, 4>;  // lower-left, lower-right, upper-right, upper-left

// Blends along the bottom and top edges by fx, then between those two points by fy. Fractions
// outside 0..1 extrapolate beyond the quad.
Vector3 Lerp4(const Corners& c, float fx, float fy) {
    Vector3 bottom = c[0] + (c[1] - c[0]) * fx;
    Vector3 top = c[3] + (c[2] - c[3]) * fx;
    return bottom + (top - bottom) * fy;
}

// The part of `c` between the fractions (x0, y0) and (x1, y1) of its sides.
Corners SubQuad(const Corners& c, float x0, float y0, float x1, float y1) {
    return {Lerp4(c, x0, y0), Lerp4(c, x1, y0), Lerp4(c, x1, y1), Lerp4(c, x0, y1)};
}

float Snap(float density) {
    // Written as a negation so that NaN is turned away along with zero and negative densities,
    // which have no usable logarithm.
    if (!(density > 0)) return 0;
    // Rounds to the nearest power of 1.25: density 36 is 16.06 steps, so it becomes 1.25^16, about
    // 35.5.
    float steps = std::round(std::log(density) / std::log(kDensityStep));
    return std::pow(kDensityStep, steps);
}

// Looks at the node's own scale only; the walk stops at the first flattened node, so those above
// it in the canvas have passed already.
bool Flattened(const Transform& t) {
    Vector3 s = t.LocalScale();
    return s.x == 0 || s.y == 0;
}

TextAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

// 0 top, 0.5 middle, 1 bottom: where the block sits in the free height.
float VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0.5f;
    }
}

}  // namespace

// One thing to draw, in order: a picture or colour quad, a radial fill, a label, or the start
// or end of a world canvas.
struct UIRenderer::Item {
    enum class Kind { Quad, Radial, Label, BeginGroup, EndGroup };
    Kind kind = Kind::Quad;
    bool screen = true;
    Corners corners{};
    Rect uv = Rect::Unit();
    Texture texture;
    Color color;
    RadialFill radial;
    // Labels: the text, its style and the box it is set in, in layout pixels.
    const Text* text = nullptr;
    TextStyle style;
    // Size of the rectangle in the same pixels as the glyph offsets; dividing by it turns an
    // offset into a fraction of the corners.
    Vector2 box;
    Color shadow;  // transparent: no shadow
    float shadowPixels = 0;
};

// What one canvas tree is drawn with.
struct UIRenderer::Pass {
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
    bool screen = true;
    float density = 1;  // texture pixels per UI unit of the canvas
};

UIRenderer::UIRenderer(PictureCache* pictures, GlyphAtlas* glyphs) {
    // Either source may be null: without pictures, images that name a sprite are left out, and
    // without glyphs all labels are, while plain colour images still draw.
    if (pictures) pictures_ = std::make_unique<UIPictureTextures>(*pictures);
    if (glyphs) texts_ = std::make_unique<UITextCache>(*glyphs);
}

UIRenderer::~UIRenderer() = default;

void UIRenderer::SetDefaultFont(FontId font) {
    if (texts_) texts_->SetDefaultFont(font);
}

void UIRenderer::Draw(QuadBatch& batch, const Camera* camera) {
    stats_ = {};
    // Roots only: a canvas inside another is drawn as part of it.
    std::vector<Canvas*> world, screen;
    for (Canvas* c : Canvas::Enabled()) {
        const Transform* parent = c->transform->Parent();
        // The search starts at the parent so that the canvas does not find itself.
        Canvas* outer = parent ? parent->gameObject->GetComponentInParent<Canvas>() : nullptr;
        // Under a disabled outer canvas the inner one counts as a root.
        if (outer && outer->IsActiveAndEnabled()) continue;
        (c->IsScreenSpace() ? screen : world).push_back(c);
    }
    // The sort is stable, so canvases with equal sorting order keep the order of the enabled list.
    std::stable_sort(screen.begin(), screen.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    // Label items point at their Text components, so the list must not outlive this call.
    std::vector<Item> items;
    uint64_t atlasHeight = texts_ ? texts_->Atlas().Height() : 0;
    if (camera)
        for (Canvas* c : world) DrawCanvas(*c, camera, items);
    for (Canvas* c : screen) DrawCanvas(*c, camera, items);
    // A label set before the atlas grew this frame points at old rows: set it again.
    if (texts_ && static_cast<uint64_t>(texts_->Atlas().Height()) != atlasHeight) {
        // The result is not kept: Emit asks for the same text and style again.
        for (Item& item : items)
            if (item.kind == Item::Kind::Label) texts_->Layout(item.text->text, item.style);
    }
    Emit(batch, items);
    // Comes after Emit, which still reads layouts from this cache.
    if (texts_) texts_->EndFrame();
}

void UIRenderer::DrawCanvas(Canvas& canvas, const Camera* camera, std::vector<Item>& items) {
    Pass pass;
    pass.canvas = &canvas;
    pass.camera = camera;
    pass.screen = canvas.IsScreenSpace();
    if (pass.screen) {
        pass.density = canvas.ScaleFactor();
    } else {
        float pixelsPerUnit = Screen::height / kWorldUnitsOnScreen;
        // The canvas scale turns pixels per world unit into pixels per UI unit: a height of 1080
        // gives 36, a scale of 0.01 makes that 0.36, and it snaps to about 0.328.
        pass.density = Snap(pixelsPerUnit * canvas.transform->LossyScale().x);
        // Leaves before the group is opened, so each BeginGroup in the list has its EndGroup.
        if (pass.density <= 0) return;
    }
    ++stats_.canvases;
    if (!pass.screen) {
        Item begin;
        begin.kind = Item::Kind::BeginGroup;
        begin.screen = false;
        // A group start uses only the first corner, as the position of the whole canvas.
        begin.corners[0] = canvas.transform->Position();
        items.push_back(begin);
    }
    // Runs before the walk, which reads sizes and corners from the rectangles.
    canvas.UpdateLayout();
    Visit(*canvas.transform, 1, pass, items);
    if (!pass.screen) {
        Item end;
        end.kind = Item::Kind::EndGroup;
        end.screen = false;
        items.push_back(end);
    }
}

void UIRenderer::Visit(Transform& node, float alpha, Pass& pass, std::vector<Item>& items) {
    GameObject& object = *node.gameObject;
    if (!object.ActiveInHierarchy() || Flattened(node)) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 draws at 0.25; a group that ignores its
        // parents starts again from its own alpha.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        if (alpha <= 0) return;
    }
    // The layer decides only about this object's own graphics; the children are visited either way
    // and tested by their own layers.
    bool seen = pass.screen || !pass.camera || pass.camera->SeesLayer(object.layer);
    if (seen) {
        for (const auto& component : object.Components()) {
            if (!component->Enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(component.get()))
                AddImage(*image, alpha, pass, items);
            else if (const auto* text = dynamic_cast<const Text*>(component.get()))
                AddText(*text, alpha, pass, items);
        }
    }
    // Children come after their parent, and later siblings after earlier ones, so they are drawn
    // on top.
    for (Transform* child : node.Children()) Visit(*child, alpha, pass, items);
}

void UIRenderer::AddImage(const Image& image, float alpha, Pass& pass, std::vector<Item>& items) {
    const UIRect* rect = image.gameObject->GetComponent<UIRect>();
    if (!rect) return;
    Item item;
    item.screen = pass.screen;
    item.color = image.color.WithAlpha(image.color.a * alpha);
    if (item.color.a <= 0) return;
    const UIPictureTextures::Placed* picture = nullptr;
    // An empty sprite keeps the default texture and draws plain colour; a named sprite that cannot
    // be had draws nothing rather than a coloured block.
    if (!image.sprite.empty()) {
        if (!pictures_) return;
        Vector2 size = rect->Size();
        // The picture is requested at the pixel size it is shown at; the floor of 16 lets very
        // small rectangles share one size.
        int w = std::max(kMinPictureSide, static_cast<int>(std::lround(size.x * pass.density)));
        int h = std::max(kMinPictureSide, static_cast<int>(std::lround(size.y * pass.density)));
        picture = pictures_->Get(image.sprite, w, h);
        if (!picture) return;
        item.texture = picture->texture;
    }
    std::array<Vector3, 4> c =
        rect->WorldCorners();  // lower-left, upper-left, upper-right, lower-right
    // Swaps the second and fourth corners to get from the rectangle's order to the one Corners
    // uses.
    Corners full{c[0], c[3], c[2], c[1]};

    if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
        float fraction = image.FillFraction();
        if (fraction <= 0) return;
        item.kind = Item::Kind::Radial;
        item.corners = full;
        // Origins 0 to 3 are bottom, right, top, left, as the batch's starts are.
        int origin = std::clamp(image.fillOrigin, 0, 3);
        item.radial =
            RadialFill(fraction, static_cast<RadialFill::Start>(origin), image.fillClockwise);
    } else {
        item.kind = Item::Kind::Quad;
        Rect whole = rect->LocalRect();
        Rect part = image.FilledLocalRect();
        if (part.width <= 0 || part.height <= 0 || whole.width <= 0 || whole.height <= 0) return;
        // The filled part as fractions of the whole rectangle, used for both corners and uv, so a
        // fill crops the picture instead of squeezing it. A bar a quarter full from the bottom has
        // y0 0 and y1 0.25, hence uv y 0.75 and height 0.25.
        float x0 = (part.x - whole.x) / whole.width, x1 = (part.XMax() - whole.x) / whole.width;
        float y0 = (part.y - whole.y) / whole.height, y1 = (part.YMax() - whole.y) / whole.height;
        item.corners = SubQuad(full, x0, y0, x1, y1);
        item.uv = {x0, 1 - y1, x1 - x0, y1 - y0};  // uv rows run top down
    }
    // Moves the uv from the picture to its place in the texture; a radial fill still has the full
    // unit rectangle here.
    if (picture) item.uv = picture->Map(item.uv);
    ++stats_.images;
    items.push_back(item);
}

void UIRenderer::AddText(const Text& text, float alpha, Pass& pass, std::vector<Item>& items) {
    if (!texts_ || text.text.empty()) return;
    const UIRect* rect = text.gameObject->GetComponent<UIRect>();
    if (!rect) return;
    Item item;
    item.kind = Item::Kind::Label;
    item.screen = pass.screen;
    item.color = text.color.WithAlpha(text.color.a * alpha);
    if (item.color.a <= 0) return;
    // The label's final alpha is multiplied in, so the shadow fades with it: 0.5 on a label at 0.5
    // gives 0.25.
    item.shadow = text.shadowColor.WithAlpha(text.shadowColor.a * item.color.a);
    int pixels = static_cast<int>(std::lround(text.fontSize * pass.density));
    if (pixels < kMinTextPixels) return;  // too small to read: a tag still popping open
    float density = pass.density;
    if (pixels > kMaxTextPixels) {
        // Density shrinks with the font, so box and glyphs keep their proportions: font size 200
        // at density 2 asks for 400 pixels, is set at 160 with density 0.8, and a box 500 units
        // wide becomes 400 pixels. The corners keep their full size and stretch the glyphs back
        // up.
        density *= static_cast<float>(kMaxTextPixels) / pixels;
        pixels = kMaxTextPixels;
    }
    Vector2 size = rect->Size();
    item.box = {size.x * density, size.y * density};
    item.style.font = texts_->Font(text.font);
    item.style.pixelSize = pixels;
    item.style.align = HorizontalOf(text.alignment);
    item.style.maxWidth = item.box.x;
    item.shadowPixels = text.shadowDistance * density;
    item.text = &text;
    std::array<Vector3, 4> c = rect->WorldCorners();
    item.corners = {c[0], c[3], c[2], c[1]};
    texts_->Layout(text.text, item.style);  // rasterises new glyphs now, before any upload
    ++stats_.texts;
    items.push_back(item);
}

void UIRenderer::Emit(QuadBatch& batch, std::vector<Item>& items) {
    // Corners of screen-space canvases are used as screen positions directly, so z is dropped.
    auto screenCorners = [](const Corners& c) {
        return std::array<Vector2, 4>{Vector2{c[0].x, c[0].y}, Vector2{c[1].x, c[1].y},
                                      Vector2{c[2].x, c[2].y}, Vector2{c[3].x, c[3].y}};
    };
    const Texture* atlas = nullptr;
    for (Item& item : items) {
        switch (item.kind) {
            case Item::Kind::BeginGroup:
                batch.BeginWorldGroup(item.corners[0]);
                break;
            case Item::Kind::EndGroup:
                batch.EndWorldGroup();
                break;
            case Item::Kind::Quad:
                if (item.screen)
                    batch.DrawScreenQuad(screenCorners(item.corners), item.uv, item.texture,
                                         item.color);
                else
                    batch.DrawWorldQuad(item.corners, item.uv, item.texture, item.color);
                break;
            case Item::Kind::Radial:
                if (item.screen)
                    batch.DrawScreenRadial(screenCorners(item.corners), item.uv, item.texture,
                                           item.color, item.radial);
                else
                    batch.DrawWorldRadial(item.corners, item.uv, item.texture, item.color,
                                          item.radial);
                break;
            case Item::Kind::Label: {
                // Fetched once, at the first label; the walk has already laid out every label in
                // the list.
                if (!atlas) atlas = &texts_->AtlasTexture();
                const TextLayout& layout = texts_->Layout(item.text->text, item.style);
                // An empty box would mean dividing by zero below.
                if (item.box.x <= 0 || item.box.y <= 0) break;
                // A box 100 high with a layout of 40 in the middle starts at 30. Text taller than
                // its box gives a negative start, so centred text spills out equally above and
                // below.
                float top = (item.box.y - layout.height) * VerticalOf(item.text->alignment);
                // Glyph offsets in layout pixels, +y down.
                auto drawGlyphs = [&](float dx, float dy, const Color& color) {
                    for (const GlyphQuad& g : layout.quads) {
                        float x0 = (g.x0 + dx) / item.box.x, x1 = (g.x1 + dx) / item.box.x;
                        // Glyph offsets run down while corner fractions run up, so the glyph's
                        // lower edge g.y1 gives y0. With a box of 100 and top 30, a glyph from 0
                        // to 40 lands between 0.3 and 0.7.
                        float y0 = 1 - (g.y1 + top + dy) / item.box.y;
                        float y1 = 1 - (g.y0 + top + dy) / item.box.y;
                        Corners q = SubQuad(item.corners, x0, y0, x1, y1);
                        Rect uv{g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0};
                        if (item.screen)
                            batch.DrawScreenQuad(screenCorners(q), uv, *atlas, color);
                        else
                            batch.DrawWorldQuad(q, uv, *atlas, color);
                    }
                };
                // Goes first so that the label's own glyphs cover it.
                if (item.shadow.a > 0 && item.shadowPixels > 0)
                    drawGlyphs(item.shadowPixels, item.shadowPixels, item.shadow);
                drawGlyphs(0, 0, item.color);
                // Counts each glyph once, with or without a shadow.
                stats_.glyphs += static_cast<int>(layout.quads.size());
                break;
            }
        }
    }
}

}  // namespace engine
