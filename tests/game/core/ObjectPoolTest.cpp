/*
 * Tests a pool that hands out copies of a template by pool name and switches them off on return
 * instead of destroying them. Spawn reuses an inactive member or makes a new copy, and members
 * whose object is destroyed drop out. There is one pool instance for the whole process, so the
 * fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/core/ObjectPool.h"

using namespace engine;

namespace {

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ObjectPool::Instance().Clear();
        manager.RegisterScene("Main", [](Scene& s) { s.CreateObject("Content"); });
        scene = manager.LoadScene("Main");
        content = scene->Find("Content")->transform;
        content->SetPosition({5, 0, 0});
    }
    // Runs before the fixture's members are destroyed, so the pool is emptied while the scene and
    // its objects still exist.
    void TearDown() override { ObjectPool::Instance().Clear(); }

    SceneManager manager;
    Scene* scene = nullptr;
    Transform* content = nullptr;
    Template coin{"Coin", [](GameObject&) {}};
    ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(ObjectPoolTest, ReusesAReturnedObject) {
    Transform* first = pool.Spawn("Coin", &coin, {1, 0, 0}, content);
    EXPECT_EQ(first->Parent(), content);
    // The position is relative to the parent, which SetUp put at x = 5: 5 + 1 = 6.
    EXPECT_FLOAT_EQ(first->Position().x, 6);
    pool.UnSpawn(first->gameObject);
    EXPECT_FALSE(first->gameObject->ActiveSelf());
    EXPECT_EQ(first->Parent(), content) << "a returned object stays where it was";
    Transform* again = pool.Spawn("Coin", &coin, {2, 0, 0}, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject->ActiveSelf());
    EXPECT_EQ(again->Parent(), nullptr);
    // Still 1, as the second Spawn added no copy.
    EXPECT_EQ(pool.PoolSize("Coin"), 1u);
}

// `a` is returned last, so a pool that worked as a stack would hand it out first. The order of
// creation decides instead, and `b` was made later.
TEST_F(ObjectPoolTest, TakesTheLaterOfTwoInactiveMembers) {
    Transform* a = pool.Spawn("Coin", &coin, {}, content);
    Transform* b = pool.Spawn("Coin", &coin, {}, content);
    pool.UnSpawn(b->gameObject);
    pool.UnSpawn(a->gameObject);
    EXPECT_EQ(pool.Spawn("Coin", &coin, {}, content), b);
    EXPECT_EQ(pool.Spawn("Coin", &coin, {}, content), a);
    EXPECT_EQ(pool.PoolSize("Coin"), 2u);
}

TEST_F(ObjectPoolTest, UnSpawnIgnoresStrangersAndInactiveMembers) {
    GameObject* stranger = scene->CreateObject("Stranger");
    pool.UnSpawn(stranger);
    EXPECT_TRUE(stranger->ActiveSelf());
    Transform* a = pool.Spawn("Coin", &coin, {}, content);
    pool.UnSpawn(a->gameObject);
    // A second return must neither switch the object on again nor list it twice.
    pool.UnSpawn(a->gameObject);
    EXPECT_FALSE(a->gameObject->ActiveSelf());
    EXPECT_EQ(pool.PoolSize("Coin"), 1u);
}

TEST_F(ObjectPoolTest, OneTemplateTwoShopsMakesTwoPools) {
    Template cat{"Cat", [](GameObject&) {}};
    // The name chooses the pool, not the template: the same `cat` under two names shares nothing.
    Transform* one = pool.Spawn(cat.Name() + "1", &cat, {}, content);
    Transform* two = pool.Spawn(cat.Name() + "2", &cat, {}, content);
    EXPECT_NE(one, two);
    EXPECT_EQ(pool.PoolSize("Cat1"), 1u);
    EXPECT_EQ(pool.PoolSize("Cat2"), 1u);
    EXPECT_EQ(pool.Names(), (std::vector<std::string>{"Cat1", "Cat2"}));
}

TEST_F(ObjectPoolTest, AMemberDestroyedWithoutReturningLeavesThePool) {
    Transform* first = pool.Spawn("Coin", &coin, {}, content);
    pool.UnSpawn(first->gameObject);
    scene->Destroy(first->gameObject);
    manager.Frame(0);  // the destruction happens at the end of the frame
    ASSERT_EQ(pool.PoolSize("Coin"), 0u);

    // `first` points to a destroyed object by now, so the new one is not compared with it.
    Transform* fresh = pool.Spawn("Coin", &coin, {}, content);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject->ActiveSelf());
    EXPECT_EQ(fresh->Parent(), content);
    EXPECT_EQ(pool.PoolSize("Coin"), 1u);
}

TEST_F(ObjectPoolTest, ANewSceneGetsFreshCopiesWithoutClearingThePools) {
    Transform* old = pool.Spawn("Coin", &coin, {}, content);
    pool.UnSpawn(old->gameObject);
    scene = manager.LoadScene("Main");  // the old scene and its coin are gone
    // The old `content` went with its scene, so it has to be looked up again before it can serve
    // as a parent.
    content = scene->Find("Content")->transform;

    Transform* fresh = pool.Spawn("Coin", &coin, {}, content);
    EXPECT_EQ(fresh->gameObject->GetScene(), scene);
    EXPECT_TRUE(fresh->gameObject->ActiveSelf());
    pool.UnSpawn(fresh->gameObject);
    EXPECT_FALSE(fresh->gameObject->ActiveSelf());
    // The coin of the old scene no longer counts, although nobody called Clear.
    EXPECT_EQ(pool.PoolSize("Coin"), 1u);
}

}  // namespace
