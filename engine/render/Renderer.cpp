/*
 * Runs a frame by passing shared statistics and the camera's view between the mesh pass and the
 * overlay pass. BeginFrame resets both, Render stores the view and draws meshes, and RenderOverlay
 * uses that view for the recorded quads.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <optional>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshPass.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/RenderSettings.h"

namespace engine {

struct Renderer::Impl {
    MeshPass meshes;
    OverlayPass overlay;
    QuadBatch batch;
    RenderStats stats;
    std::optional<CameraView> view;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Renderer::~Renderer() = default;

bool Renderer::IsReady() const {
    return impl_->meshes.IsValid() && impl_->overlay.IsValid();
}

void Renderer::BeginFrame() {
    impl_->stats = {};
    // A frame without a Render call must not draw world quads through the previous frame's camera.
    impl_->view.reset();
    glViewport(0, 0, Screen::width, Screen::height);
    // Clearing obeys the scissor and the depth mask, so both are reset before glClear.
    glDisable(GL_SCISSOR_TEST);
    const Color& bg = RenderSettings::backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Render(const Scene& scene, const Camera& camera) {
    // Figures posed when drawn get the pose of their last step now.
    Animator::PoseAll();
    const Transform& eye = *camera.transform;
    CameraView view;
    view.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    view.position = eye.Position();
    view.forward = eye.Forward();
    view.right = eye.Right();
    view.up = eye.Up();
    // Kept by value, so the camera may move or go away before the overlay is drawn.
    impl_->view = view;
    impl_->meshes.Draw(scene, camera, view.viewProjection, impl_->stats);
}

QuadBatch& Renderer::Overlay() {
    return impl_->batch;
}

void Renderer::RenderOverlay() {
    impl_->overlay.Draw(impl_->batch, impl_->view ? &*impl_->view : nullptr, Screen::width,
                        Screen::height, impl_->stats);
    // Emptied even when Draw returned early, or quads would pile up from frame to frame.
    impl_->batch.Clear();
}

const RenderStats& Renderer::Stats() const {
    return impl_->stats;
}

}  // namespace engine
