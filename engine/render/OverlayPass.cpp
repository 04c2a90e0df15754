/*
 * Turns the recorded quads into one vertex buffer and a list of draw ranges, then draws the ranges
 * in two parts. Draw first appends the world runs, sorted by canvas depth and expanded along the
 * camera's axes, then the screen runs, and notes the range index where one part ends and the other
 * starts. After a single upload, Submit runs once per part with that part's matrix. The two calls
 * share the bound texture, so switches are counted across the boundary.
 */
#include "engine/render/OverlayPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

// The vertex array remembers the attribute layout and the buffer behind it, so Draw only has to
// bind it again. The attribute numbers must match the layout locations in the vertex shader.
OverlayPass::OverlayPass() : program_("overlay", kOverlayVertex, kOverlayFragment) {
    uMatrix_ = program_.Uniform("uMatrix");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised: four bytes of 0..255 reach the shader as 0..1, so 255 becomes 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glBindVertexArray(0);

    // Stands in for a missing texture: a white texel times the vertex colour is the colour itself,
    // so plain rectangles need no second shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

OverlayPass::~OverlayPass() {
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void OverlayPass::Submit(const Matrix4& matrix, size_t firstDraw, size_t endDraw,
                         RenderStats& stats) {
    if (firstDraw == endDraw) return;
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, matrix.m.data());
    for (size_t i = firstDraw; i < endDraw; ++i) {
        const DrawRange& d = draws_[i];
        uint32_t texture = d.texture ? d.texture : whiteTexture_;
        // Draw resets bound_ to 0 and a range without a texture uses the white one, so the first
        // draw of a frame counts as a switch.
        if (texture != bound_) ++stats.textureSwitches;
        bound_ = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
        if (d.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so that partly covered pixels stay visible: a clip from 10.4 to 30.6
            // gives x0 = 10, x1 = 31 and a width of 21. The width and height are held at 0 or more
            // because glScissor rejects negative sizes.
            int x0 = static_cast<int>(std::floor(d.clip.x));
            int y0 = static_cast<int>(std::floor(d.clip.y));
            int x1 = static_cast<int>(std::ceil(d.clip.XMax()));
            int y1 = static_cast<int>(std::ceil(d.clip.YMax()));
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            // The range before may have left its clip on.
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(d.count / 3);
        stats.vertices += static_cast<int>(d.count);
    }
    glDisable(GL_SCISSOR_TEST);
}

void OverlayPass::Draw(const QuadBatch& batch, const CameraView* view, int screenWidth,
                       int screenHeight, RenderStats& stats) {
    if (!IsValid() || batch.Empty()) return;
    const auto& source = batch.Vertices();
    vertices_.clear();
    draws_.clear();
    size_t worldDraws = 0;
    // Copies a run's vertices to the end of vertices_ and extends the last range when texture and
    // clip agree, which saves a draw call. This works because the vertices of successive runs lie
    // next to each other in the buffer.
    auto append = [&](const QuadBatch::Run& run, bool world) {
        uint32_t first = static_cast<uint32_t>(vertices_.size());
        for (uint32_t i = run.first; i < run.first + run.count; ++i) {
            const QuadBatch::Vertex& v = source[i];
            Vector3 p = world ? v.base + view->right * v.offset.x + view->up * v.offset.y : v.base;
            vertices_.push_back({p.x, p.y, p.z, v.uv.x, v.uv.y, v.color});
        }
        // Screen runs must not merge into the last world range, which is drawn with another
        // matrix. With 3 world ranges worldDraws is 3, so the first screen run finds 3 > 3 false
        // and starts range 3.
        DrawRange* last = draws_.size() > (world ? 0 : worldDraws) ? &draws_.back() : nullptr;
        if (last && last->texture == run.texture && last->clipped == run.clipped &&
            last->clip == run.clip)
            last->count += run.count;
        else
            draws_.push_back({run.texture, first, run.count, run.clipped, run.clip});
    };

    // Both parts go up in one upload: the camera-facing world quads, far to near by canvas,
    // then the screen quads.
    const bool drawWorld = view && !batch.WorldGroups().empty();
    // False for a null view, so the code below and in append never reads through it.
    if (drawWorld) {
        const auto& groups = batch.WorldGroups();
        // Sorts indices rather than groups, since the batch is read-only here.
        order_.resize(groups.size());
        for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        auto depth = [&](uint32_t g) {
            // Distance along the view direction, not straight-line distance, so groups on a plane
            // parallel to the screen count as equally deep.
            return Vector3::Dot(groups[g].anchor - view->position, view->forward);
        };
        // Stable, so groups of equal depth keep the order they were recorded in and don't flicker
        // between frames.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t a, uint32_t b) { return depth(a) > depth(b); });
        for (uint32_t g : order_)
            for (uint32_t r = groups[g].firstRun; r < groups[g].endRun; ++r)
                append(batch.WorldRuns()[r], true);
        worldDraws = draws_.size();
    }
    for (const QuadBatch::Run& run : batch.ScreenRuns()) append(run, false);

    program_.Use();
    bound_ = 0;
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Flipped or turned quads may wind either way, so both faces are drawn.
    glDisable(GL_CULL_FACE);
    // Blended quads must not write depth, or the transparent edge of one would hide those drawn
    // behind it later.
    glDepthMask(GL_FALSE);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(GpuVertex), vertices_.data(),
                 GL_STREAM_DRAW);
    if (drawWorld) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        Submit(view->viewProjection, 0, worldDraws, stats);
    }
    // Screen quads lie over the scene whatever its depth, so their order alone decides what is on
    // top.
    glDisable(GL_DEPTH_TEST);
    Submit(Matrix4::Orthographic(0, static_cast<float>(screenWidth), 0,
                                 static_cast<float>(screenHeight), -1, 1),
           worldDraws, draws_.size(), stats);

    stats.overlayQuads += batch.ItemCount();
    // Depth clears obey this mask too, so it must not stay off for later passes.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
