#include "game/customers/Table.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/BaseUtils.h"
#include "game/core/ObjectPool.h"
#include "game/core/ShopState.h"
#include "game/customers/MoneyDrop.h"
#include "game/customers/Price.h"
#include "game/customers/TableMoney.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"

using engine::Transform;
using engine::Vector3;

void Table::Start() {
    ShopState* shop = ShopState::Of(shopId);
    TableMoney::Pile held = TableMoney::Held(shopId);
    if (!shop || !content || held == TableMoney::Pile{}) return;
    TableMoney::Pile laid = MoneyDrop::LayOut(held, content, shop->contentMoney);
    if (laid == held) return;
    // The stored pair is kept as it is until the table changes.
    engine::Log::Warning(
        "money table of shop %d: the stored %d coins worth %d gold cannot lie there; laid out "
        "%d coins worth %d",
        shopId, held.coins, held.gold, laid.coins, laid.gold);
    TableMoney::Replace(shopId, laid);
}

void Table::OnCollisionEnter(engine::GameObject& other) {
    if (other.tag != "Player" || !content || !temporaryContent || content->ChildCount() == 0)
        return;
    // Each collection keeps its own list: a second touch while an earlier collection is still
    // launching coins sends only the coins that arrived since, so every coin leaves once.
    std::vector<Transform*> coins;
    while (content->ChildCount() > 0) {
        Transform* coin = content->GetChild(0);
        coin->SetParent(temporaryContent, true);
        coins.push_back(coin);
    }
    AudioManager::TryPlaySound("LotCoin");
    StartRoutine(FlyMoney(std::move(coins)));
}

engine::Routine Table::FlyMoney(std::vector<Transform*> coins) {
    int launched = 0;
    for (auto it = coins.rbegin(); it != coins.rend(); ++it) {
        PlayerManager* keeper = PlayerManager::Instance();
        Transform* target = keeper ? keeper->MoneyContent() : nullptr;
        if (!target) co_return;
        Transform* coin = *it;
        // A coin still landing on the table stops its throw and turns toward the keeper.
        engine::TransformTweens::Kill(coin);
        coin->SetParent(target, true);
        coin->SetLocalScale(Vector3::One() * 0.5f);
        Price* value = coin->gameObject->GetComponent<Price>();
        int price = value ? value->price : 0;
        auto arc =
            BaseUtils::CreateBallPath(coin->LocalPosition(), target->LocalPosition(), kArcHeight);
        engine::TransformTweens::LocalPath(coin, std::vector<Vector3>(arc.begin(), arc.end()),
                                           kFlightSeconds)
            .SetEase(engine::Ease::Flash)
            .OnComplete([coin, price, shop = shopId] {
                ObjectPool::Instance().UnSpawn(coin->gameObject);
                TableMoney::Collected(shop, price);
                if (PlayerManager* keeper = PlayerManager::Instance())
                    keeper->ShowGetMoneyMessage(price);
            });
        if (++launched % kCoinsPerBatch == 0) co_await engine::WaitForSeconds{kBatchPause};
    }
}
