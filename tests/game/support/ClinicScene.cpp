#include "tests/game/support/ClinicScene.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/core/ObjectPool.h"
#include "game/engagement/SignInManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LayoutLoader.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/build/MainSceneBuilder.h"
#include "tests/support/SourceTree.h"

namespace testsupport {

namespace {

// Each file is read and checked once per run; every scene gets its own copy.
const layout::Layout& Loaded(const std::string& file) {
    static std::map<std::string, layout::Layout> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        std::string path = (SourceRoot() / "tests" / "data" / "layouts" / file).string();
        std::string error;
        auto loaded = LoadLayout(path, &error);
        if (!loaded) ADD_FAILURE() << error;
        it = cache.emplace(file, loaded ? std::move(*loaded) : layout::Layout{}).first;
    }
    return it->second;
}

}  // namespace

ClinicScene::ClinicScene(const std::string& layoutFile) : layout(Loaded(layoutFile)) {
    // The sign-in panel would cover the clinic at every first start; its tests open it.
    SignInManager::openAtStart = false;
}

ClinicScene::~ClinicScene() {
    Close();
}

void ClinicScene::Start() {
    // A scene started again must not find the old one's objects in the pools or tweens.
    Close();
    scenes_ = std::make_unique<engine::SceneManager>();
    // What the game makes before any scene: the language, the ads facade.
    GameScenes::CreateSurvivingObjects(*scenes_);
    scenes_->RegisterScene("Main", [this](engine::Scene& s) {
        templates_.clear();
        MainSceneBuilder(s, layout, templates_).Build();
        if (extra) extra(s);
    });
    scene = scenes_->LoadScene("Main");
    scenes_->Frame(0);
}

void ClinicScene::Close() {
    scenes_.reset();
    scene = nullptr;
    engine::TweenManager::Global().Clear();
    ObjectPool::Instance().Clear();
}

void ClinicScene::Frame(float seconds) {
    scenes_->Frame(seconds);
}

std::string ClinicScene::ShopPath(int shopId) const {
    return layout::names::ShopName(static_cast<layout::ShopKind>(shopId));
}

std::string ClinicScene::CounterPath(int shopId, int counterId) const {
    if (const layout::Shop* shop = layout::FindShop(layout, shopId))
        for (const layout::Area& area : shop->areas)
            for (const layout::Counter& counter : area.counters)
                if (counter.id == counterId)
                    return layout::names::CounterPath(shop->shopType, area.id, counterId);
    ADD_FAILURE() << "the layout has no counter " << counterId << " in shop " << shopId;
    return {};
}

std::string ClinicScene::BedPath(int shopId, int counterId) const {
    return CounterPath(shopId, counterId) + "/" + layout::names::kMode + "/" +
           layout::names::CounterTag(static_cast<layout::ShopKind>(shopId));
}

}  // namespace testsupport
