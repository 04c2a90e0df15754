#include "game/customers/MoneyDrop.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/BaseUtils.h"
#include "game/core/Config.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/customers/Price.h"
#include "game/engagement/RunningEvents.h"

using engine::Transform;
using engine::Vector3;

Vector3 MoneyDrop::PileSpot(int n, const Transform* slotNode) {
    int k = slotNode->ChildCount();
    // With 6 slots, coin 14 gets slot 14 % 6 = 2 on layer 14 / 6 = 2, raised by 2 * 0.22 + 0.05 =
    // 0.49. At least one slot is required, which Drop checks beforehand.
    Transform* slot = slotNode->GetChild(n % k);
    int layer = n / k;
    return slot->Position() + Vector3{0, layer * kLayerHeight + kBaseLift, 0};
}

namespace {

// A coin from the pool, lying unturned under the money node at its origin, worth `value`.
Transform* NewCoin(const engine::Template* coinTemplate, Transform* moneyNode, int32_t value) {
    Transform* coin =
        ObjectPool::Instance().Spawn(coinTemplate->Name(), coinTemplate, {}, moneyNode);
    coin->SetLocalRotation({});
    coin->SetRotation({});
    if (Price* price = coin->gameObject->GetComponent<Price>()) price->price = value;
    return coin;
}

// The shop whose money node this is; -1 for none.
int ShopIdOf(const GameManager& gm, const Transform* moneyNode) {
    for (const ShopState& shop : gm.shops)
        if (shop.moneyContent == moneyNode) return shop.Id();
    return -1;
}

}  // namespace

void MoneyDrop::Drop(int unitPrice, Transform* moneyNode, Transform* slotNode) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->moneyPrefab || !moneyNode || !slotNode || slotNode->ChildCount() == 0) return;
    const engine::Template* coinTemplate = gm->moneyPrefab;
    // The value is fixed now: coins dropped during the event stay doubled after it ends.
    const int32_t value = RunningEvents::DoubleIncome() ? unitPrice * 2 : unitPrice;
    for (int i = 0; i < Config::CustomerDropMoneyNum; ++i) {
        // Coins still in the air count: the next coin takes the next place on the pile.
        Vector3 target = PileSpot(moneyNode->ChildCount(), slotNode);
        Transform* coin = NewCoin(coinTemplate, moneyNode, value);
        auto arc = BaseUtils::CreateBallPath(coin->Position(), target, kArcHeight);
        engine::TransformTweens::Path(coin, std::vector<Vector3>(arc.begin(), arc.end()),
                                      kFlightSeconds)
            .SetEase(engine::Ease::Flash)
            .OnComplete([coin] { coin->SetLocalScale(Vector3::One() * kLandedScale); });
    }
    // The whole payment belongs to the table from now on, in the air or not.
    TableMoney::Dropped(ShopIdOf(*gm, moneyNode), Config::CustomerDropMoneyNum,
                        value * Config::CustomerDropMoneyNum);
}

TableMoney::Pile MoneyDrop::LayOut(TableMoney::Pile held, Transform* moneyNode,
                                   Transform* slotNode) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->moneyPrefab || !moneyNode || !slotNode || slotNode->ChildCount() == 0)
        return held;
    // Every coin is worth at least 1: gold decides, the count only how it lies.
    TableMoney::Pile laid;
    if (held.gold > 0) {
        laid.gold = held.gold;
        laid.coins = std::clamp(held.coins, 1, std::min(held.gold, kMostCoinsLaidOut));
    }
    const int32_t each = laid.coins > 0 ? laid.gold / laid.coins : 0;
    const int32_t more = laid.coins > 0 ? laid.gold % laid.coins : 0;
    for (int32_t n = 0; n < laid.coins; ++n) {
        Transform* coin = NewCoin(gm->moneyPrefab, moneyNode, each + (n < more ? 1 : 0));
        coin->SetPosition(PileSpot(moneyNode->ChildCount() - 1, slotNode));
        coin->SetLocalScale(Vector3::One() * kLandedScale);
    }
    return laid;
}
