/*
 * Probe components write each lifecycle step they receive to one shared log, and the tests compare
 * that log with the expected order. Some tests drive a scene manager through whole frames, to
 * check how passes, starting and scene loading interact; others use a bare scene, to see what a
 * single call triggers at once. Helper components switch others on and off, or do it to
 * themselves, from inside a pass. The log and the clock are global, so the fixture resets both
 * before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// One log for all components, so it shows the order between objects as well as within one. Tests
// also clear it midway to look at a single action or frame.
std::vector<std::string> gLog;

// Records every step it receives as "<label>.<Step>".
template <int Order>
class Probe : public Component {
  public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    // The order is a template argument, so probes of different orders are different types, and a
    // lookup for Probe<0> does not find a Probe<5>.
    int ExecutionOrder() const override { return Order; }

  protected:
    void Awake() override { gLog.push_back(label_ + ".Awake"); }
    void OnEnable() override { gLog.push_back(label_ + ".OnEnable"); }
    void Start() override { gLog.push_back(label_ + ".Start"); }
    void Update() override { gLog.push_back(label_ + ".Update"); }
    void FixedUpdate() override { gLog.push_back(label_ + ".FixedUpdate"); }
    void LateUpdate() override { gLog.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(label_ + ".OnDestroy"); }

  private:
    std::string label_;
};

// Returns the labels that received a step, in log order. The dot in the suffix keeps "Update" from
// matching "FixedUpdate" and "LateUpdate". Labels must not contain a dot themselves, since they
// are cut at the first one.
std::vector<std::string> Only(const std::string& step) {
    std::vector<std::string> out;
    for (auto& e : gLog)
        if (e.ends_with("." + step)) out.push_back(e.substr(0, e.find('.')));
    return out;
}

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gLog.clear();
        Time::Reset();
    }
    SceneManager manager;
};

TEST_F(LifecycleTest, PassesRunByExecutionOrderThenCreation) {
    manager.RegisterScene("Main", [](Scene& s) {
        // Created in scrambled order on purpose.
        s.CreateObject("a")->AddComponent<Probe<0>>("zero");
        s.CreateObject("b")->AddComponent<Probe<1>>("plusOne");
        s.CreateObject("c")->AddComponent<Probe<-98>>("minus98");
        s.CreateObject("d")->AddComponent<Probe<-101>>("minus101");
        s.CreateObject("e")->AddComponent<Probe<-100>>("minus100");
        s.CreateObject("f")->AddComponent<Probe<-99>>("minus99");
        s.CreateObject("g")->AddComponent<Probe<0>>("zeroLater");
    });
    manager.LoadScene("Main");
    manager.Frame(1.f / 60);
    // Equal orders fall back to creation order, so "zero" precedes "zeroLater". Awake follows this
    // list too, although "zero" was added first: waking has to wait until the whole scene is
    // built.
    std::vector<std::string> expected{"minus101", "minus100",  "minus99", "minus98",
                                      "zero",     "zeroLater", "plusOne"};
    EXPECT_EQ(Only("Awake"), expected);
    EXPECT_EQ(Only("Start"), expected);
    EXPECT_EQ(Only("Update"), expected);
    EXPECT_EQ(Only("LateUpdate"), expected);
    // Every creation step of the scene runs before any before-first-frame step.
    auto lastAwake = std::find(gLog.begin(), gLog.end(), "plusOne.Awake");
    auto firstStart = std::find(gLog.begin(), gLog.end(), "minus101.Start");
    EXPECT_LT(lastAwake, firstStart);
}

TEST_F(LifecycleTest, FixedStepRunsAtItsOwnRate) {
    manager.RegisterScene("Main",
                          [](Scene& s) { s.CreateObject("a")->AddComponent<Probe<0>>("p"); });
    manager.LoadScene("Main");
    for (int i = 0; i < 60; ++i) manager.Frame(1.f / 60);
    EXPECT_EQ(Only("Update").size(), 60u);
    // One second of frames gives about 50 fixed steps, one per 0.02 s. The tolerance of one allows
    // for rounding in the summed frame times.
    EXPECT_NEAR(static_cast<int>(Only("FixedUpdate").size()), 50, 1);
    EXPECT_NEAR(Time::time, 1.f, 1e-4f);
}

TEST_F(LifecycleTest, DeactivationAndDestructionFollowTheHierarchy) {
    Scene scene("Main");
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent->transform);
    child->AddComponent<Probe<0>>("child");
    // In a bare scene, adding a component to an active object wakes and enables it within the
    // call.
    EXPECT_EQ(gLog, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));

    gLog.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    // The child is already off through its parent, so this logs nothing, and neither does the
    // parent coming back while the child's own flag is off. A single OnDisable covers all three
    // calls.
    child->SetActive(false);
    parent->SetActive(true);  // child still off by itself
    EXPECT_EQ(gLog, (std::vector<std::string>{"child.OnDisable"}));
    child->SetActive(true);
    EXPECT_EQ(gLog.back(), "child.OnEnable");

    gLog.clear();
    // A weak pointer watches the object without keeping it alive; the raw pointer could not tell
    // when it is gone.
    std::weak_ptr<void> life = child->LifeToken();
    scene.Destroy(parent);
    EXPECT_FALSE(life.expired()) << "destruction waits for the end of the frame";
    scene.RunEndOfFrame();
    EXPECT_TRUE(life.expired());
    // Destroying the parent takes the child with it, and an enabled component is disabled before
    // it is destroyed.
    EXPECT_EQ(gLog, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectWakesWhenActivated) {
    Scene scene("Main");
    GameObject* o = scene.CreateObject("o");
    o->SetActive(false);
    // Awake is put off along with OnEnable while the object is inactive, and both run in that
    // order on activation.
    o->AddComponent<Probe<0>>("p");
    EXPECT_TRUE(gLog.empty());
    o->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, TemplateCopiesWakeOnceTheTreeIsBuilt) {
    Scene scene("Main");
    class FindsChild : public Component {
      public:
        bool foundChild = false;

      protected:
        // The result depends on when this runs: the component is added before Body and Face exist,
        // so waking inside AddComponent would find nothing.
        void Awake() override { foundChild = transform->Find("Body/Face") != nullptr; }
    };
    Template animal("Cat", [](GameObject& root) {
        root.AddComponent<FindsChild>();
        GameObject* body = root.GetScene()->CreateObject("Body", root.transform);
        root.GetScene()->CreateObject("Face", body->transform);
    });
    // Two copies show that the builder runs anew for each one, and that waking is held back until
    // it returns both times.
    GameObject* a = animal.Instantiate(scene);
    GameObject* b = animal.Instantiate(scene);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "Cat");
    EXPECT_TRUE(a->GetComponent<FindsChild>()->foundChild);
    EXPECT_TRUE(b->GetComponent<FindsChild>()->foundChild);
}

TEST_F(LifecycleTest, ComponentLookupOnSelfChildrenAndParent) {
    Scene scene("Main");
    GameObject* root = scene.CreateObject("root");
    GameObject* mid = scene.CreateObject("mid", root->transform);
    GameObject* leaf = scene.CreateObject("leaf", mid->transform);
    auto* onMid = mid->AddComponent<Probe<0>>("mid");
    // The plain lookup sees only the object itself, while the other two search down and up the
    // tree.
    EXPECT_EQ(root->GetComponent<Probe<0>>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe<0>>(), onMid);
    EXPECT_EQ(leaf->GetComponentInParent<Probe<0>>(), onMid);
    mid->SetActive(false);
    // The downward search skips inactive objects unless its argument is true.
    EXPECT_EQ(root->GetComponentInChildren<Probe<0>>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe<0>>(true), onMid);
    EXPECT_EQ(scene.Find("root/mid/leaf"), leaf);
    EXPECT_EQ(leaf->transform->Path(), "root/mid/leaf");
    EXPECT_EQ(scene.Find("root/nope"), nullptr);
}

// Runs `action` in its Start (`onStart`) or in its Update of frame `atFrame`.
template <int Order>
class Trigger : public Component {
  public:
    Trigger(std::function<void()> action, bool onStart, int atFrame = 0)
        : action_(std::move(action)), onStart_(onStart), atFrame_(atFrame) {}
    int ExecutionOrder() const override { return Order; }

  protected:
    void Start() override {
        if (onStart_) action_();
    }
    void Update() override {
        // Frames are counted by this component's own updates, so the number matches the manager's
        // frames only if it runs from the first one. The count equals the target once, so the
        // action fires once; the default of 0 is not reached, as counting starts at 1.
        if (!onStart_ && ++frames_ == atFrame_) action_();
    }

  private:
    std::function<void()> action_;
    bool onStart_;
    int atFrame_;
    int frames_ = 0;
};

// A class with only a per-frame step, and one that adds the other two below it.
class OnlyLate : public Component {
  protected:
    void LateUpdate() override { gLog.push_back("late.LateUpdate"); }
};
// LateUpdate is inherited, so an object of this class also logs "late.LateUpdate".
class AllSteps : public OnlyLate {
  protected:
    void FixedUpdate() override { gLog.push_back("all.FixedUpdate"); }
    void Update() override { gLog.push_back("all.Update"); }
};

TEST_F(LifecycleTest, StartWaitsForTheComponentToBeReadyWhereverThatHappens) {
    Probe<0>* disabled = nullptr;
    GameObject* sleeping = nullptr;
    manager.RegisterScene("Main", [&](Scene& s) {
        disabled = s.CreateObject("a")->AddComponent<Probe<0>>("disabled");
        // Switched off while the scene is still being built, so it has had no Start when the first
        // frame begins. The object below is put to sleep in the same way.
        disabled->SetEnabled(false);
        sleeping = s.CreateObject("b");
        sleeping->AddComponent<Probe<0>>("sleeping");
        sleeping->SetActive(false);
        s.CreateObject("c")->AddComponent<Trigger<0>>([&] { disabled->SetEnabled(true); }, false,
                                                      30);
        s.CreateObject("d")->AddComponent<Trigger<0>>([&] { sleeping->SetActive(true); }, false,
                                                      45);
    });
    manager.LoadScene("Main");
    for (int i = 0; i < 60; ++i) manager.Frame(1.f / 60);
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"disabled", "sleeping"}));
    // Enabled in frame 30's Update: started in frame 31, before its first Update there.
    auto start = std::find(gLog.begin(), gLog.end(), "disabled.Start");
    auto update = std::find(gLog.begin(), gLog.end(), "disabled.Update");
    ASSERT_NE(start, gLog.end());
    EXPECT_EQ(std::next(start), update);
    // Frames 31 to 60 make 30 updates, and for the object woken in frame 45, frames 46 to 60 make
    // 15. Neither updates in the frame that readies it, because its Start has to come first.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "disabled.Update"), 30);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "sleeping.Update"), 15);
}

TEST_F(LifecycleTest, AComponentReadiedInTheStartPassStartsThereOnlyIfItComesLater) {
    Probe<5>* later = nullptr;
    Probe<-5>* earlier = nullptr;
    manager.RegisterScene("Main", [&](Scene& s) {
        later = s.CreateObject("later")->AddComponent<Probe<5>>("later");
        earlier = s.CreateObject("earlier")->AddComponent<Probe<-5>>("earlier");
        later->SetEnabled(false);
        earlier->SetEnabled(false);
        s.CreateObject("enabler")->AddComponent<Trigger<0>>(
            [&] {
                // This runs at order 0 of the start pass. Order 5 is still ahead and starts in the
                // same frame; order -5 has been passed and waits for the next.
                later->SetEnabled(true);
                earlier->SetEnabled(true);
            },
            true);
    });
    manager.LoadScene("Main");
    manager.Frame(1.f / 60);
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"later"}));
    // The earlier probe is enabled by the time updates run, but it is left out because it has not
    // started yet.
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"later"}));
    manager.Frame(1.f / 60);
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"later", "earlier"}));
}

// Switches itself off and on in every Update.
class Flicker : public Component {
  protected:
    // Logs before switching, so a second run in the same pass would show as a second entry.
    // Leaving and rejoining the pass midway must neither repeat this component nor skip the ones
    // after it.
    void Update() override {
        gLog.push_back("flicker.Update");
        SetEnabled(false);
        SetEnabled(true);
    }
};

TEST_F(LifecycleTest, ComponentsSwitchedOnOrOffDuringAPassFollowTheirPlaceInIt) {
    GameObject* early = nullptr;
    GameObject* late = nullptr;
    manager.RegisterScene("Main", [&](Scene& s) {
        early = s.CreateObject("early");
        early->AddComponent<Probe<-5>>("early");
        late = s.CreateObject("late");
        late->AddComponent<Probe<5>>("late");
        s.CreateObject("flicker")->AddComponent<Flicker>();
        // In frame 2 both go off; in frame 3 both come back.
        s.CreateObject("switch")->AddComponent<Trigger<0>>(
            [&] {
                // Order -5 has had its update by now and order 5 has not, so in this frame only
                // the late one misses its turn. Switching back on works the other way round: only
                // the late one can still run.
                early->SetActive(false);
                late->SetActive(false);
            },
            false, 2);
        s.CreateObject("switchBack")
            ->AddComponent<Trigger<0>>(
                [&] {
                    early->SetActive(true);
                    late->SetActive(true);
                },
                false, 3);
    });
    manager.LoadScene("Main");
    std::vector<std::vector<std::string>> updates;
    for (int frame = 1; frame <= 4; ++frame) {
        // Cleared before each frame so that every entry of the list holds one frame's updates
        // only.
        gLog.clear();
        manager.Frame(1.f / 60);
        updates.push_back(Only("Update"));
    }
    using List = std::vector<std::string>;
    EXPECT_EQ(updates[0], (List{"early", "flicker", "late"}));
    EXPECT_EQ(updates[1], (List{"early", "flicker"})) << "switched off before its turn";
    EXPECT_EQ(updates[2], (List{"flicker", "late"})) << "back on: only the one still ahead";
    EXPECT_EQ(updates[3], (List{"early", "flicker", "late"})) << "each back in its place";
}

TEST_F(LifecycleTest, EachStepRunsForTheClassesThatHaveIt) {
    manager.RegisterScene("Main", [](Scene& s) {
        s.CreateObject("late")->AddComponent<OnlyLate>();
        s.CreateObject("all")->AddComponent<AllSteps>();
    });
    manager.LoadScene("Main");
    // The frame length equals the fixed step, so each frame contains one fixed step and the whole
    // log can be compared literally.
    for (int i = 0; i < 3; ++i) manager.Frame(1.f / 50);
    // The two LateUpdate lines in a group come from different objects, one from the base class
    // alone and one from the derived class that inherits the step.
    EXPECT_EQ(gLog, (std::vector<std::string>{
                        "all.FixedUpdate", "all.Update", "late.LateUpdate", "late.LateUpdate",
                        "all.FixedUpdate", "all.Update", "late.LateUpdate", "late.LateUpdate",
                        "all.FixedUpdate", "all.Update", "late.LateUpdate", "late.LateUpdate"}));
    // Moved to the persistent scene, the components keep their steps.
    gLog.clear();
    manager.DontDestroyOnLoad(manager.ActiveScene()->Find("all"));
    manager.Frame(1.f / 50);
    // The same four lines after the move show that the object was neither dropped from a pass nor
    // entered in one twice.
    EXPECT_EQ(gLog, (std::vector<std::string>{"all.FixedUpdate", "all.Update", "late.LateUpdate",
                                              "late.LateUpdate"}));
}

TEST_F(LifecycleTest, AsyncLoadHoldsActivationAndKeepsPersistentObjects) {
    manager.RegisterScene("Load",
                          [](Scene& s) { s.CreateObject("Ads")->AddComponent<Probe<0>>("ads"); });
    manager.RegisterScene("Main",
                          [](Scene& s) { s.CreateObject("Game")->AddComponent<Probe<0>>("game"); });
    manager.LoadScene("Load");
    // Moved out before the next scene is loaded, as the objects left in the Load scene go when it
    // is replaced.
    manager.DontDestroyOnLoad(manager.ActiveScene()->Find("Ads"));
    auto op = manager.LoadSceneAsync("Main");
    op->allowSceneActivation = false;
    manager.Frame(1.f / 60);
    manager.Frame(1.f / 60);
    // With activation held, progress stops at 0.9 and the load stays unfinished however many
    // frames pass; the new scene's component is not woken either.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "game.Awake"), 0);
    op->allowSceneActivation = true;
    // Releasing the hold takes effect in the next frame, which wakes the new scene and makes it
    // the active one.
    manager.Frame(1.f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(manager.ActiveScene()->Name(), "Main");
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "game.Awake"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "ads.OnDestroy"), 0);
    EXPECT_NE(manager.PersistentScene().Find("Ads"), nullptr);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, AStagedSceneIsBuiltOneStageAFrameBelowNinetyPercentUntilTheLast) {
    std::vector<std::string> built;
    manager.RegisterStagedScene("Main", [&built](Scene& s) {
        // The builder only returns the list of steps, and the manager runs them later. Each step
        // therefore copies the name, as the loop variable is gone by then, and refers to the
        // scene, which still exists.
        std::vector<SceneManager::Stage> stages;
        for (const char* name : {"layout", "navigation", "shops", "hud"})
            stages.push_back([&built, &s, name] {
                built.push_back(name);
                s.CreateObject(name)->AddComponent<Probe<0>>(name);
            });
        return stages;
    });
    auto op = manager.LoadSceneAsync("Main");
    op->allowSceneActivation = false;
    EXPECT_TRUE(built.empty()) << "nothing is built in the call itself";
    EXPECT_FLOAT_EQ(op->progress, 0);
    std::vector<float> seen;
    for (int frame = 0; frame < 4; ++frame) {
        manager.Frame(1.f / 60);
        EXPECT_EQ(built.size(), static_cast<size_t>(frame + 1));
        // Progress is noted after each frame's stage, so four frames give four values, and only
        // the last may reach 0.9.
        seen.push_back(op->progress);
    }
    EXPECT_EQ(built, (std::vector<std::string>{"layout", "navigation", "shops", "hud"}));
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_LT(seen[i], 0.9f) << "a stage still to build";
        EXPECT_LT(seen[i], seen[i + 1]);
    }
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    // No stage is left, so this extra frame shows that a fully built scene still waits, with its
    // last object not yet woken.
    manager.Frame(1.f / 60);
    EXPECT_FALSE(op->isDone) << "held";
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "hud.Awake"), 0);
    op->allowSceneActivation = true;
    manager.Frame(1.f / 60);
    EXPECT_TRUE(op->isDone);
    // The first and the last stage are both checked, since their objects were made in different
    // frames but must wake exactly once on activation.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "layout.Awake"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "hud.Awake"), 1);

    built.clear();
    // No frame is run after this call, so the stages must have been built inside it.
    manager.LoadScene("Main");
    EXPECT_EQ(built.size(), 4u) << "a direct load builds every stage at once";
}

}  // namespace
