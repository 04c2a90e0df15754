/*
 * Loads the real "Main" scene once and checks that its objects, the GameManager's data and the
 * navigation mesh fit together as the game code expects. The suite setup registers the scenes from
 * the source assets, loads the scene and runs one frame of zero length; the tests then look at
 * that shared scene by path and through GameManager::Instance(). Tests that make objects from
 * templates destroy them again at their end, so the scene stays as it was loaded for the next
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/customers/Customer.h"
#include "game/customers/ResetControl.h"
#include "game/customers/Shop.h"
#include "game/customers/Table.h"
#include "game/customers/Wait.h"
#include "game/presentation/UIManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

std::string SourceAssets() {
    return testsupport::SourceAssets().string();
}

class MainSceneTest : public ::testing::Test {
  protected:
    // Time and the object pool are global and outlive a scene, so both are reset before anything
    // is built. Registration has to come before LoadScene, which asks for the scene by name. If it
    // fails, the assertion leaves this function early and scene stays null.
    static void SetUpTestSuite() {
        Time::Reset();
        ObjectPool::Instance().Clear();
        manager = new SceneManager();
        std::string error;
        ASSERT_TRUE(GameScenes::Register(*manager, SourceAssets(), error)) << error;
        scene = manager->LoadScene("Main");
        manager->Frame(0);
    }
    // The pool is cleared only after the manager is gone, and leaves nothing behind for suites
    // that run later in the same process.
    static void TearDownTestSuite() {
        delete manager;
        ObjectPool::Instance().Clear();
    }
    // Static, because the setup for the suite runs without a fixture object; each test sees the
    // same manager and scene.
    static inline SceneManager* manager = nullptr;
    static inline Scene* scene = nullptr;
};

// The loop uses EXPECT and prints the path, so one run lists every missing object instead of
// stopping at the first.
TEST_F(MainSceneTest, HasTheObjectsTheGameFindsByPath) {
    for (const char* path : {"Keeper",
                             "Keeper/Mode",
                             "Keeper/Content",
                             "Keeper/tray",
                             "DoorMiddle",
                             "DoorMiddle/Left",
                             "Hospital",
                             "Hospital/Mode/Till",
                             "Hospital/Mode/MoneyTable/Money",
                             "Hospital/Mode/MoneyTable/Slots/Slot7",
                             "Hospital/Mode/ServiceDesk",
                             "Hospital/Mode/StationPILL/Canvas/Progress",
                             "Hospital/Mode/StationPOTION",
                             "Hospital/Mode/WaitingSpot3",
                             "Hospital/Mode/Seat2",
                             "Hospital/Spawn1",
                             "Hospital/Area0/Counter1/Mode/Bed/Seat",
                             "Hospital/Area4",
                             "Hospital/Canvas/Gold/Text",
                             "Bathe/Mode/StationBATH",
                             "Bathe/Mode/StationTAKEABATH",
                             "Bathe/Area0/Counter0/Mode/Pot/Exit",
                             "BlindBox0/Mode/Box",
                             "Main Camera"})
        EXPECT_NE(scene->Find(path), nullptr) << path;
    EXPECT_EQ(scene->Find("Keeper")->tag, "Player");
    EXPECT_EQ(scene->Find("Hospital/Area0/Counter1/Mode/Bed")->tag, "Bed");
    EXPECT_EQ(scene->Find("Bathe/Area0/Counter0/Mode/Pot")->tag, "Pot");
    // The bed's seat and stand are its first two children.
    Transform* bed = scene->Find("Hospital/Area0/Counter1/Mode/Bed")->transform;
    // Checked by index as well as by name, since a new child put in front of these two would shift
    // them while lookups by path still worked.
    EXPECT_EQ(bed->GetChild(0)->gameObject->Name(), "Seat");
    EXPECT_EQ(bed->GetChild(1)->gameObject->Name(), "Stand");
}

TEST_F(MainSceneTest, FillsTheGameManagersSceneData) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->commodityPrefabs.size(), 4u);
    for (auto* t : gm->commodityPrefabs) EXPECT_NE(t, nullptr);
    EXPECT_NE(gm->moneyPrefab, nullptr);
    EXPECT_NE(gm->streamer, nullptr);
    EXPECT_NE(gm->content, nullptr);
    EXPECT_GE(gm->animal.size(), 6u);
    for (const ShopState& shop : gm->shops) {
        SCOPED_TRACE(ShopTypeName(shop.GetShopType()));
        EXPECT_NE(shop.till, nullptr);
        EXPECT_NE(shop.moneyContent, nullptr);
        ASSERT_NE(shop.contentMoney, nullptr);
        EXPECT_EQ(shop.contentMoney->ChildCount(), 8);
        EXPECT_GE(shop.pos.size(), 2u);
        EXPECT_EQ(shop.customerSitPos.size(), 3u);
        // Each shop has the pick points of its own two stations, and only those.
        for (int need = 0; need < 4; ++need) {
            // Needs 0 and 1 belong to the Hospital, 2 and 3 to the other shop. For need 2 in the
            // Hospital this is false == true, so the slot must be null; in the Bathe shop it is
            // false == false, so it must be set.
            bool own = (need < 2) == (shop.GetShopType() == ShopType::Hospital);
            EXPECT_EQ(shop.commodityPos[need] != nullptr, own) << "need " << need;
        }
        // An ASSERT, because the loop below indexes waiterPrice alongside waiter and should run
        // only on a list of the expected length.
        ASSERT_EQ(shop.waiter.size(), 2u);
        for (size_t i = 0; i < shop.waiter.size(); ++i) {
            ASSERT_NE(shop.waiter[i], nullptr);
            EXPECT_EQ(shop.waiter[i]->Name(), "Waiter" + std::to_string(i));
            EXPECT_GT(shop.waiterPrice[i], 0);
        }
    }
    EXPECT_EQ(gm->commodityHeight.size(), 4u);
    EXPECT_EQ(gm->_Materials.size(), 4u);
    EXPECT_EQ(gm->_materials.size(), 2u);
}

TEST_F(MainSceneTest, TheNavigationMeshReachesEveryStationAndTheSpawnPoints) {
    const NavMesh& mesh = NavigationWorld::Of(scene)->Mesh();
    ASSERT_TRUE(mesh.IsValid());
    // A lower bound, so the floor may grow freely; a mesh that lost a large part of its ground
    // fails here.
    EXPECT_GT(mesh.WalkableArea(), 600.f);
    // Every route starts at a Hospital spawn point, so the Bathe targets also prove that the two
    // shops are connected.
    Vector3 start = scene->Find("Hospital/Spawn0")->transform->Position();
    for (const char* target :
         {"Hospital/Mode/WaitingSpot0", "Hospital/Mode/Till", "Bathe/Mode/WaitingSpot3",
          "Bathe/Mode/Till", "Bathe/Spawn0", "Hospital/Area4"}) {
        Vector3 goal = scene->Find(target)->transform->Position();
        // An empty path means that no route was found. ASSERT stops there, because path.back() on
        // an empty path is undefined.
        auto path = mesh.FindPath(start, goal);
        ASSERT_FALSE(path.empty()) << target;
        // The goal's height is replaced by 0, so a target standing above the ground is compared by
        // its place on the floor. The path may end up to 1 unit short, which allows for targets
        // that cannot be stood on exactly.
        EXPECT_LT(Vector3::Distance(path.back(), {goal.x, 0, goal.z}), 1.0f) << target;
    }
}

TEST_F(MainSceneTest, TemplatesMakeCustomersWithTheirNodes) {
    GameManager* gm = GameManager::Instance();
    // Built in the shared scene, hence the Destroy at the end of the test.
    GameObject* cat = gm->animal[0]->Instantiate(*scene);
    EXPECT_EQ(cat->tag, "Customer");
    for (const char* path :
         {"Mode/Mesh/Face01", "Target", "Canvas/Progress", "Need", "Effects/Effect3"})
        EXPECT_NE(cat->transform->Find(path), nullptr) << path;
    EXPECT_NE(cat->GetComponent<Collider>(), nullptr);
    scene->Destroy(cat);
}

TEST_F(MainSceneTest, WiresTheCustomersQueuesBedsAndTables) {
    GameManager* gm = GameManager::Instance();
    for (int shop = 0; shop < 2; ++shop) {
        const std::string name = shop == 0 ? "Hospital" : "Bathe";
        const auto& spots = gm->shops[shop].customerPos;
        // Four places here against three in customerSitPos: the last waiting spot has no seat. The
        // check also guards the indexes 0 to 3 used below.
        ASSERT_EQ(spots.size(), 4u) << name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(spots[i]->gameObject,
                      scene->Find(name + "/Mode/WaitingSpot" + std::to_string(i)));
        EXPECT_NE(scene->Find(name + "/Mode")->GetComponent<Shop>(), nullptr) << name;
        Table* table = scene->Find(name + "/Mode/MoneyTable")->GetComponent<Table>();
        ASSERT_NE(table, nullptr) << name;
        // Compares pointers: the table and the GameManager must share the very same node, not two
        // that look alike.
        EXPECT_EQ(table->content, gm->shops[shop].moneyContent);
        EXPECT_NE(table->temporaryContent, nullptr);
        ResetControl* bed =
            scene->Find(name + "/Area0/Counter0/Mode/" + (shop == 0 ? "Bed" : "Pot"))
                ->GetComponent<ResetControl>();
        ASSERT_NE(bed, nullptr) << name;
        // Parent() has to give the bed's or pot's own Exit child, so a link to another counter's
        // exit would fail.
        EXPECT_EQ(bed->Parent(), bed->transform->Find("Exit"));
    }
    GameObject* dog = gm->animal[1]->Instantiate(*scene);
    Customer* customer = dog->GetComponent<Customer>();
    ASSERT_NE(customer, nullptr);
    EXPECT_NE(customer->commodityType, nullptr);
    EXPECT_NE(customer->face, nullptr);
    EXPECT_NE(customer->progress, nullptr);
    for (GameObject* effect : customer->eff) EXPECT_NE(effect, nullptr);
    int icons = 0;
    // Counts the components of the icon's object that are an Image. Dressing the icon a second
    // time would make the count 2, and a missing picture would make it 0.
    for (const auto& c : customer->commodityType->gameObject->Components())
        icons += dynamic_cast<Image*>(c.get()) ? 1 : 0;
    EXPECT_EQ(icons, 1) << "the bubble's icon is dressed once";
    scene->Destroy(dog);
}

TEST_F(MainSceneTest, EveryPictureItNamesIsAGamePicture) {
    GameManager* gm = GameManager::Instance();
    std::vector<GameObject*> copies;
    // Pictures that appear only on customers or commodities are not in the scene until a copy is
    // made, so one of each template is added before the search for images.
    for (const Template* t : gm->animal) copies.push_back(t->Instantiate(*scene));
    for (const Template* t : gm->commodityPrefabs) copies.push_back(t->Instantiate(*scene));

    // Starts with the commodity icons, then takes the waiter pictures if there is a UIManager,
    // then each sprite set on an Image in the scene. Repeated names are kept, which does no harm
    // to the check.
    std::vector<std::string> names(gm->commodityIcons);
    if (UIManager* ui = UIManager::Instance())
        names.insert(names.end(), ui->waiter.begin(), ui->waiter.end());
    for (const Image* image : scene->FindObjectsOfType<Image>(true))
        if (!image->sprite.empty()) names.push_back(image->sprite);
    // Keeps the loop below from passing on an empty or nearly empty list. Repeats count towards
    // the 30.
    EXPECT_GT(names.size(), 30u);
    // A name carries no folder or ending: each must match a file called name.svg in the pictures
    // folder of the source assets.
    for (const std::string& name : names)
        EXPECT_TRUE(
            std::filesystem::exists(testsupport::SourceAssets() / "pictures" / (name + ".svg")))
            << "\"" << name << "\" is no picture of the game";
    for (GameObject* copy : copies) scene->Destroy(copy);
}

}  // namespace
