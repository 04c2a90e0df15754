/*
 * Pays out for a served customer by spawning pooled coins under the money node and sending each
 * along an arc to its place on a pile. Drop sets each coin's value, and PileSpot turns the number
 * of coins already under the node into a landing position. That child count is the only record of
 * the pile, so taking coins off the node changes where the next ones land.
 */
#include "game/customers/MoneyDrop.h"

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

void MoneyDrop::Drop(int unitPrice, Transform* moneyNode, Transform* slotNode) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->moneyPrefab || !moneyNode || !slotNode || slotNode->ChildCount() == 0) return;
    const engine::Template* coinTemplate = gm->moneyPrefab;
    // The value is fixed now: coins dropped during the event stay doubled after it ends.
    const bool isDouble = RunningEvents::DoubleIncome();
    for (int i = 0; i < Config::CustomerDropMoneyNum; ++i) {
        // Coins still in the air count: the next coin takes the next place on the pile.
        Vector3 target = PileSpot(moneyNode->ChildCount(), slotNode);
        // Spawned after the target is computed, because the new child raises the count that
        // PileSpot is given.
        Transform* coin =
            ObjectPool::Instance().Spawn(coinTemplate->Name(), coinTemplate, {}, moneyNode);
        coin->SetLocalRotation({});
        coin->SetRotation({});
        if (Price* price = coin->gameObject->GetComponent<Price>())
            price->price = isDouble ? unitPrice * 2 : unitPrice;
        auto arc = BaseUtils::CreateBallPath(coin->Position(), target, kArcHeight);
        engine::TransformTweens::Path(coin, std::vector<Vector3>(arc.begin(), arc.end()),
                                      kFlightSeconds)
            .SetEase(engine::Ease::Flash)
            .OnComplete([coin] { coin->SetLocalScale(Vector3::One() * kLandedScale); });
    }
}
