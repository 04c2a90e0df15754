#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/presentation/HudBuilder.h"
#include "game/scenes/Layout.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

namespace {

// A layout without the managers' object builds the HUD and says what is missing, instead of
// following a null pointer.
TEST(PresentationWiring, ASceneWithoutManagersIsReportedAndSkipped) {
    engine::Scene scene("Main");
    layout::Layout layout;
    std::map<std::string, engine::Template> templates;
    MainSceneContext context{scene, layout, templates};
    engine::LogCapture log;
    SubsystemWiring::WirePresentation(context);
    EXPECT_EQ(log.Count("the scene has no \"Managers\""), 1) << log.Text();
    EXPECT_NE(scene.Find(HudBuilder::kCanvas), nullptr) << "the HUD is built all the same";
}

}  // namespace
