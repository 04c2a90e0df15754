/*
 * Fills the hiring dialog for one shop and carries out a hire. Both read a slot through SlotOf,
 * which joins the saved hired flags with the price list of the shop in `id`. Filling the dialog
 * sets `id`, so a hire acts on the shop last shown, or on shop 0 before that.
 */
#include "game/customers/WaiterManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Save.h"
#include "game/core/SaveWriter.h"
#include "game/core/ShopState.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"

namespace {

template <class T>
T At(const std::vector<T>& list, int index) {
    // An index outside the list gives an empty value, null for pointers, so callers can skip scene
    // lists shorter than the slot count.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : T{};
}

}  // namespace

bool WaiterManager::SlotOf(int index, bool& hired, int32_t& price) const {
    const std::vector<bool>* flags = Save::instance ? Save::instance->WaiterSlots(id) : nullptr;
    const ShopState* shop = ShopState::Of(id);
    // A slot needs both a flag and a price: with 4 flags and 3 prices, index 3 gives false and
    // leaves the outputs untouched.
    if (!flags || !shop || index < 0 || static_cast<size_t>(index) >= flags->size() ||
        static_cast<size_t>(index) >= shop->waiterPrice.size())
        return false;
    hired = (*flags)[index];
    price = shop->waiterPrice[index];
    return true;
}

void WaiterManager::InitWaiterDialogData(int shopId) {
    id = shopId;
    UIManager* ui = UIManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!ui || !gm) return;
    for (int i = 0; i < static_cast<int>(ui->waiterImg.size()); ++i) {
        bool hired = false;
        int32_t price = 0;
        if (!SlotOf(i, hired, price)) continue;
        if (engine::GameObject* mark = At(recruited, i)) mark->SetActive(hired);
        engine::GameObject* button = At(receive, i);
        if (button) button->SetActive(!hired);

        bool affordable = gm->GoldCoinNum() >= price;
        if (engine::Text* label = At(ui->waiterText, i)) {
            label->text = std::to_string(price);
            label->color = affordable ? kAffordable : kUnaffordable;
        }
        if (auto* press = button ? button->GetComponent<engine::Button>() : nullptr)
            press->interactable = affordable;
        if (engine::Image* picture = ui->waiterImg[i]) picture->sprite = At(ui->waiter, shopId);
    }
}

void WaiterManager::HireWaiter(int index) {
    AudioManager::TryPlaySound("Click");
    bool hired = false;
    int32_t price = 0;
    GameManager* gm = GameManager::Instance();
    // A balance equal to the price is enough. Past this check SlotOf has shown that the save and
    // this slot exist, so the block below uses them unchecked.
    if (!gm || !SlotOf(index, hired, price) || hired || gm->GoldCoinNum() < price) return;

    // The price and the hired flag are stored as one write: a game closed in between never
    // loses the gold without the waiter, or the other way round.
    {
        SaveWriter::Change write;
        (*Save::instance->WaiterSlots(id))[index] = true;
        gm->AddGoldCoinNum(-price);
        Save::instance->SaveDate();
    }

    // The balance has dropped, so every slot is judged again: with 150 gold and two waiters at
    // 100, hiring one leaves 50 and the other turns unaffordable.
    InitWaiterDialogData(id);
    ShowWaiter(index);
    InitWaiterDialogData(id);
}

void WaiterManager::ShowWaiter(int index) {
    ShopState* shop = ShopState::Of(id);
    waiter = shop ? At(shop->waiter, index) : nullptr;
    if (waiter) waiter->SetActive(true);
}
