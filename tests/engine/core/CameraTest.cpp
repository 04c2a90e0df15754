/*
 * Checks that Camera maps world points to screen pixels and back, and that Camera::Main finds a
 * tagged camera only while its object is active.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

TEST(Camera, ProjectsTheWorldOntoTheScreen) {
    Scene scene("Main");
    GameObject* eye = scene.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    eye->transform->SetPosition({0, 10, -10});
    eye->transform->LookAt({0, 0, 0});
    EXPECT_EQ(Camera::Main(), camera);

    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, Screen::width / 2.f, 0.5f);
    EXPECT_NEAR(centre.y, Screen::height / 2.f, 0.5f);
    // World +x is screen right, and farther along +z is higher on the screen.
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, centre.x);
    EXPECT_GT(camera->WorldToScreenPoint({0, 0, 1}).y, centre.y);

    // A pixel alone fixes only a ray. The z of the projected point carries the depth, so passing
    // it back recovers the original point, here the origin.
    Vector3 back = camera->ScreenToWorldPoint({centre.x, centre.y}, centre.z);
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
    EXPECT_NEAR(back.z, 0, 1e-3f);

    eye->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
