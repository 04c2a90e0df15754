#include "app/HeadlessDriver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Snapshot.h"
#include "app/actions/DriverActions.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"

int HeadlessDriver::Run(const std::string& path) {
    if (path.empty() || path == "-") return RunLines(std::cin);
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "error: cannot read the script \"%s\"\n", path.c_str());
        return 2;
    }
    return RunLines(file);
}

int HeadlessDriver::RunText(const std::string& script) {
    std::istringstream in(script);
    return RunLines(in);
}

int HeadlessDriver::RunLines(std::istream& in) {
    if (!scenes_.LoadScene("Main")) return 1;
    // A frame of no length runs every before-first-frame step, so the first snapshot already
    // shows the loaded game.
    scenes_.Frame(0);
    std::string line;
    for (int number = 1; !quit_ && std::getline(in, line); ++number) {
        std::string error;
        auto command = ScriptCommand::Parse(line, error);
        if (!command && error.empty()) continue;  // blank or comment
        if (!command || !Execute(*command, error)) {
            std::fprintf(stderr, "error: line %d: %s\n", number, error.c_str());
            return 2;
        }
    }
    return 0;
}

void HeadlessDriver::Advance(double seconds) {
    int64_t frames = std::llround(seconds / kFrameSeconds);
    for (int64_t i = 0; i < frames; ++i) {
        scenes_.Frame(static_cast<float>(kFrameSeconds));
        ++framesRun_;
        if (frameHook_ && !frameHook_()) {
            quit_ = true;
            return;
        }
    }
}

bool HeadlessDriver::Execute(const ScriptCommand& c, std::string& error) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Run:
            Advance(c.seconds);
            return true;
        case Kind::Gold: {
            GameManager* gm = GameManager::Instance();
            if (!gm) {
                error = "the scene has no game manager";
                return false;
            }
            gm->AddGoldCoinNum(c.gold - gm->GoldCoinNum());
            return true;
        }
        case Kind::State:
            std::cout << Snapshot::Take(*scenes_.ActiveScene(), framesRun_ * kFrameSeconds) << '\n';
            std::cout.flush();
            return true;
        case Kind::Quit:
            quit_ = true;
            return true;
        case Kind::Drag:
            return DriverActions::Drag(*scenes_.ActiveScene(), c.x, c.y, error);
        case Kind::Release:
            return DriverActions::Release(*scenes_.ActiveScene(), error);
        case Kind::WarpToObject:
            return DriverActions::WarpToObject(*scenes_.ActiveScene(), c.name, error);
        case Kind::WarpToPoint:
            return DriverActions::WarpToPoint(*scenes_.ActiveScene(), c.x, c.y, error);
        case Kind::Tap:
            return DriverActions::Tap(*scenes_.ActiveScene(), c.name, error);
        case Kind::AdFinish:
            return DriverActions::FinishAd(error);
        case Kind::AdClose:
            return DriverActions::CloseAd(error);
    }
    return true;
}
