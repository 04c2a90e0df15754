#pragma once

namespace engine {
class GameObject;
}
class SaveNotice;

// The HUD's notice that progress cannot be saved: a dark band with one line under the gold
// counter, hidden until saving fails ("hud.saveFailing").
namespace SaveNoticeBuilder {
SaveNotice* Build(engine::GameObject* canvas);
}
