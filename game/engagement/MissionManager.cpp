#include "game/engagement/MissionManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "engine/text/PrintableText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/engagement/DailyMission.h"
#include "game/engagement/DataManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/MissionDialogBuilder.h"
#include "game/presentation/OncePerOpening.h"
#include "game/presentation/UIManager.h"

namespace {

bool Known(int32_t index) {
    return index >= 0 && index < kDailyMissionCount;
}

const DailyMissionRule& RuleOf(int32_t index) {
    return DailyMissionRule::Of(static_cast<DailyMission>(index));
}

// Entry `index` of a table, or `fallback` when the table is short.
int32_t Entry(const std::vector<int32_t>& table, int32_t index, int32_t fallback) {
    return index < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(index)]
                                                      : fallback;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void MissionManager::Awake() {
    const std::string& name = gameObject->Name();
    int number = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    index = ec == std::errc() && end == name.data() + name.size() ? number - 1 : -1;
    if (!Known(index)) {
        engine::Log::Error("missions: a mission row is named \"%s\", not 1 to 4",
                           engine::PrintableText(name).c_str());
        index = -1;
        return;
    }
    // Refreshed each time the panel opens, after its rows are shown.
    opened_ = OncePerOpening::WatchOpenings(*this, [this] { Refresh(); });
}

void MissionManager::OnDestroy() {
    AdRewards::Uninstall(AdType::Skip, this);
}

int32_t MissionManager::Goal() const {
    if (!Known(index)) return 0;
    DataManager* data = DataManager::Instance();
    return data ? Entry(data->dailyGoals, index, RuleOf(index).goal) : RuleOf(index).goal;
}

int32_t MissionManager::Reward() const {
    if (!Known(index)) return 0;
    DataManager* data = DataManager::Instance();
    return data ? Entry(data->dailyReward, index, 0) : 0;
}

int32_t MissionManager::Progress() const {
    return Known(index) ? engine::Storage::Prefs().GetInt(RuleOf(index).progressKey, 0) : 0;
}

void MissionManager::Refresh() {
    if (!Known(index)) return;
    if (rewardNum) rewardNum->text = std::string(1, 'x').append(std::to_string(Reward()));
    Daily();
}

bool MissionManager::IsClaimed() const {
    // The claimed key's presence is what counts, whatever it holds (the claim writes "true").
    return Known(index) && engine::Storage::Prefs().HasKey(RuleOf(index).claimedKey);
}

MissionManager::State MissionManager::StoredState() const {
    if (!Known(index)) return InProgress;
    if (IsClaimed()) return Claimed;
    return Progress() >= Goal() ? Done : InProgress;
}

void MissionManager::Daily() {
    Data(Progress());
    if (IsClaimed()) UpdateDailyBtn(2);
}

void MissionManager::Data(int32_t data) {
    const int32_t goal = Goal();
    if (DataManager* tables = DataManager::Instance(); tables && taskText)
        taskText->text = tables->dailyTasks[static_cast<size_t>(index)];
    if (progress) progress->text = std::to_string(data).append(1, '/').append(std::to_string(goal));
    if (progressImg)
        progressImg->fillAmount =
            goal > 0 ? static_cast<float>(data) / static_cast<float>(goal) : 1;
    if (data < goal)
        UpdateDailyBtn(0);
    else if (!IsClaimed())
        UpdateDailyBtn(1);
}

void MissionManager::UpdateDailyBtn(int state) {
    state_ = static_cast<State>(state);
    SetShown(skip, state == InProgress);
    SetShown(get, state == Done);
    SetShown(mask, state == Claimed);
    if (state == Done) transform->SetAsFirstSibling();
    if (state == Claimed) transform->SetAsLastSibling();
    MissionDialogBuilder::PlaceRows(transform->Parent());
}

void MissionManager::Skip() {
    AudioManager::TryPlaySound("Click");
    // The ad about to play completes this row.
    AdRewards::Install(AdType::Skip, this);
}

void MissionManager::ReceiveAdReward(AdType type) {
    if (type != AdType::Skip) return;
    AdRewards::Uninstall(AdType::Skip, this);
    SkipAd();
}

void MissionManager::SkipAd() {
    if (!Known(index)) return;
    engine::Storage::Prefs().SetInt(RuleOf(index).progressKey, Goal());
    Data(Goal());
    Task();
}

void MissionManager::GetCoin() {
    if (!Known(index)) return;
    // Paid once a day: the claimed mark stays until the next day starts.
    if (StoredState() != Done) return;
    AudioManager::TryPlaySound("LotCoin");
    if (UIManager* ui = UIManager::Instance()) ui->CoinMoveAnim({0, 0}, Reward());
    engine::Storage::Prefs().SetString(RuleOf(index).claimedKey, "true");
    UpdateDailyBtn(2);
    Task();
}

bool MissionManager::AnyClaimable() {
    const engine::PreferencesStore& prefs = engine::Storage::Prefs();
    for (int i = 0; i < kDailyMissionCount; ++i) {
        const DailyMissionRule& rule = RuleOf(i);
        if (prefs.GetInt(rule.progressKey, 0) >= rule.goal && !prefs.HasKey(rule.claimedKey))
            return true;
    }
    return false;
}

void MissionManager::Task() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->taskPoint) ui->taskPoint->SetActive(AnyClaimable());
}
