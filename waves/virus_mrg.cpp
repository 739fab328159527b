/*
 * Runs a level's waves of viruses and decides when each is cleared. playG starts a wave: a
 * coroutine drips the planned viruses in while on_frame watches the list of live ones, and once
 * that has stayed empty long enough, jiesuanMsg shows the banner or ends the level through
 * guoguan. The list _virusObjects is what ties this together: spawning appends to it, Remove takes
 * out of it, and the cap, targeting and buffs read it. GameStart loads the plan, so it has to come
 * before the first playG.
 */
#include "waves/virus_mrg.h"

#include <algorithm>
#include <cmath>

#include "enemy/virus_buff_mrg.h"
#include "enemy/virus_move.h"
#include "enemy/virus_sprite.h"
#include "enemy/virus_tool.h"
#include "enemy/virus_types.h"
#include "engine/context.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "flow/virus_game_state.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/game_tools.h"
#include "foundation/pools.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "meta/sw_buff_manager.h"
#include "player/virus_player.h"
#include "presentation/audio_managers.h"
#include "presentation/bubble_effect.h"
#include "props/scene_prop_mrg.h"
#include "save/player_data_manager.h"
#include "ui/progress_widgets.h"
#include "ui/ui_main_panel.h"
#include "waves/wave_virus_data.h"

namespace splitfire {

namespace {
constexpr std::string_view kAdsorption = "AdsorptionVirus";
constexpr int kBossFanfare = 2;  // AudioManagers source

// The down vector turned by `degrees` about the screen normal.
engine::Vec3 TurnedDown(float degrees) {
  const float a = degrees * engine::kDegToRad;
  // The result has length 1: 0 degrees gives (0, -1), 20 degrees about (0.34, -0.94).
  return {std::sin(a), -std::cos(a), 0};
}

BaseVirus* VirusOf(engine::GameObject& go) { return go.get_component<BaseVirus>(); }
}  // namespace

void VirusMrg::on_create() { instance = this; }

void VirusMrg::on_destroy() {
  // Another spawner may have registered itself since; its entry must survive this one's end.
  if (instance == this) instance = nullptr;
  Singleton<VirusMrg>::on_destroy();
}

void VirusMrg::GameStart() {
  // Two drawing orders that run towards each other: ordinary viruses count up from 0, the
  // kAdsorption kind counts down from 5000, which keeps the latter at the higher orders.
  _minOrderIndex = 0;
  _maxOrderIndex = 5000;
  // Must be down before a wave starts: while it is set, WaveRoutine quits and on_frame kills
  // whatever is on the list.
  GameOver(false);
  _virusObjects = {};
  _originCount = WaveVirusDataAdapter::Load(VirusGameDataAdapter::GetLevel(), context().random());
  PlayerDataManager& players = PlayerDataManager::Instance();
  players.Data.isAddDiaoluoli = false;
  players.SaveData();
  if (JiangliTanchuangPlan::instance) JiangliTanchuangPlan::instance->citiaoB.clear();
}

void VirusMrg::playG() {
  // Returns before boci is raised, so a refused call does not use up a wave.
  if (!GameTools::instances().fangduodian()) return;
  // The first virus is due after 0.3 to 0.8 seconds, so by the time the check starts the list is
  // normally filled. The check then stays on from wave to wave until guoguan switches it off.
  invoke("yanchijiance", 1, [this] { isJiance = true; });
  ++boci;
  start_routine(WaveRoutine());
  // The bar appears at once with 10 as its start value; a second later generBoss gives it the
  // boss's real health.
  if (boci == 3) {
    if (auto* bar = BossXueTiaoManager::instance) {
      bar->initTiao(10);
      bar->setHideShowXt(true);
    }
    invoke("yanchiShengcBoss", 1, [this] {
      generBoss();
      if (AudioManagers::instance) AudioManagers::instance->playYx(kBossFanfare);
      invoke("guanbiYx", 2, [] {
        if (AudioManagers::instance) AudioManagers::instance->tingzhiYx(kBossFanfare);
      });
    });
  }
}

engine::Routine VirusMrg::WaveRoutine() {
  // A copy: the plan may be remade (a new level) while this wave still drips.
  const std::vector<WaveVirusItem> items = WaveVirusDataAdapter::GetWaveVirus();
  engine::Random& random = context().random();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (GameOver()) co_return;
    co_await engine::seconds(random.range(0.3f, 0.8f));
    const WaveVirusItem& item = items[i];
    const std::string name(ToString(item.VirusName));
    const engine::Vec3 direction = TurnedDown(random.range(-20.0f, 20.0f));
    const int colour = static_cast<int>(item.ColorLevel);
    // Health is worked out for each virus on its own, from its name, the level and its colour.
    const int health =
        VirusTool::GetVirusHealthByColorLevel(name, VirusGameDataAdapter::GetLevel(), colour, random);
    SpawnVirus(name, VirusData{colour, health, 3, direction, static_cast<int>(item.SplitLevel)});
  }
}

// Shared by both SpawnVirus overloads: takes a virus from the pool, gives it its drawing order and
// bubbles, then calls Born. It waits 5 above the top edge until the caller places it, and the
// caller also has to add it to _virusObjects.
engine::GameObject* VirusMrg::TakeFromPool(const std::string& virusName, VirusData data, bool resetScale) {
  engine::GameObject* go = Pools::Spawn(virusName, {0, VirusTool::TopY + 5, 0});
  if (!go) return nullptr;
  // A pooled virus can still have the scale of its last use. The overload with a given position
  // passes false and leaves the scale alone.
  if (resetScale) go->transform().set_local_scale({1, 1, 1});
  // Read before the counter moves, so an ordinary virus shares its order with its bubbles. With
  // counters at 7 and 5000, an ordinary virus gets 7 for both; a kAdsorption one gets 5000, its
  // bubbles 7, and the lower counter stays at 7.
  const int bubbleOrder = _minOrderIndex;
  if (virusName == kAdsorption)
    VirusSpriteSetter::Set(*go, _maxOrderIndex--);
  else
    VirusSpriteSetter::Set(*go, _minOrderIndex++);
  BubbleEffectMrg::InitiOn(*go, bubbleOrder, data.SplitLevel, data.VirusColorLevel);
  if (BaseVirus* virus = VirusOf(*go)) virus->Born(data);
  return go;
}

bool VirusMrg::SpawnVirus(const std::string& virusName, VirusData data) {
  // Dropped for good, not delayed.
  if (LiveCount() >= maxCount) return false;
  engine::GameObject* go = TakeFromPool(virusName, data, true);
  if (!go) return false;
  const VirusMove* move = go->get_component<VirusMove>();
  const float r = move ? move->Radius() : 0;
  // Half the radius is kept from each side: with a radius of 1, x runs from LeftX + 0.5 to RightX
  // - 0.5 and y lies 0.5 above TopY. Without a VirusMove the full width is used.
  const float x = context().random().range(VirusTool::LeftX + r / 2, VirusTool::RightX - r / 2);
  go->transform().set_position({x, VirusTool::TopY + r / 2, 0});
  _virusObjects.push_back(go);
  return true;
}

// Places the virus exactly where the caller says, and maxCount does not hold it back, unlike the
// overload above. Null means the pool gave nothing and the list is unchanged.
engine::GameObject* VirusMrg::SpawnVirus(const std::string& virusName, VirusData data, engine::Vec3 position,
                                         bool /*isAdd*/) {
  engine::GameObject* go = TakeFromPool(virusName, data, false);
  if (!go) return nullptr;
  go->transform().set_position(position);
  _virusObjects.push_back(go);
  return go;
}

void VirusMrg::generBoss() {
  const int h = VirusTool::GetVirusHealthByColorLevel(kBossTableName, VirusGameDataAdapter::GetLevel(), 1,
                                                      context().random());
  // Has to match the 10 * h handed to Born below: a base health of 50 makes both 500.
  if (auto* bar = BossXueTiaoManager::instance) bar->initTiao(10.0f * static_cast<float>(h));
  if (LiveCount() >= maxCount) return;
  // Instantiated from the boss template rather than taken from the pool, so order, bubbles and
  // Born are repeated here.
  engine::GameObject* go = context().scene().instantiate(boss);
  if (!go) return;
  VirusSpriteSetter::Set(*go, _minOrderIndex);
  // Split level 4 and colour 1 are the same values Born receives; change them together.
  BubbleEffectMrg::InitiOn(*go, _minOrderIndex, 4, 1);
  ++_minOrderIndex;
  if (BaseVirus* virus = VirusOf(*go)) virus->Born(VirusData{1, 10 * h, 2, {0, 1, 0}, 4});
  const VirusMove* move = go->get_component<VirusMove>();
  const float r = move ? move->Radius() : 0;
  const float x = context().random().range(VirusTool::LeftX + r / 2, VirusTool::RightX - r / 2);
  go->transform().set_position({x, VirusTool::TopY + r / 2, 0});
  go->transform().set_local_scale({2.7f, 2.7f, 2.7f});
  _virusObjects.push_back(go);
}

void VirusMrg::on_frame() {
  if (GameOver()) {
    if (ScenePropMrg::instance) ScenePropMrg::instance->RemoveAll();
    if (_virusObjects.empty()) return;
    // Walks a copy, because a death may call Remove, and erasing from the list would break the
    // loop over it.
    const auto live = _virusObjects;
    for (engine::GameObject* go : live)
      if (BaseVirus* virus = VirusOf(*go); virus && !virus->IsDeath) virus->Death(false, false, false, false);
    _virusObjects.clear();
  }
  if (context().input().key_down(engine::Key::G)) generBoss();

  if (!isJiance || PerkChoiceOpen()) return;
  if (!_virusObjects.empty()) {
    // Any live virus refills the two seconds, so a wave counts as cleared only after the list has
    // been empty that long without a break. The gaps of up to 0.8 seconds between drips are too
    // short for that.
    jiance = 2;
  } else if (jiance > 0) {
    jiance -= context().time().delta();
  } else {
    jiesuanMsg();
  }
}

void VirusMrg::jiesuanMsg() {
  // Refilled first, so the next verdict is two seconds away and not on the following frame.
  jiance = 2;
  if (!_virusObjects.empty()) return;
  // With boci at 0, as guoguan leaves it, neither branch applies and nothing happens.
  if (boci == 1 || boci == 2) {
    if (JiesuanTishi::instance)
      JiesuanTishi::instance->Show(boci, true);
    else
      ContinueWithoutBanner();
  } else if (boci == 3) {
    if (JiesuanTishi::instance) JiesuanTishi::instance->Show(boci, false);
    guoguan();
  }
}

// What the banner and the perk choice end in, for a spawner running without the panels (its own
// tests, the benches): another wave after wave 1, and after wave 2 on a boss level; otherwise
// the level is over.
void VirusMrg::ContinueWithoutBanner() {
  // Level 10 goes on to wave 3, where playG brings the boss; level 7 ends after wave 2.
  if (boci == 1 || (boci == 2 && VirusGameDataAdapter::GetLevel() % 5 == 0))
    playG();
  else
    guoguan();
}

void VirusMrg::guoguan() {
  if (auto* counter = BociShow::instance) {
    counter->boci = 1;
    counter->setMsgWenben();
  }
  // A lost level still gets its wave display set back to 1, but must not be settled as a passed
  // one, so boci and the check stay untouched.
  if (GameOver()) return;
  boci = 0;
  Tool::EventManager::TriggerEvent(Events::VirusGameStateEvent(VirusGameState::Settle));
  isJiance = false;
}

void VirusMrg::yijianZisha() {
  // Only raises the flag; the viruses die in the next on_frame.
  GameOver(true);
  if (UIMainPanel::instance) UIMainPanel::instance->UnActive();
}

// The flag belongs to the flow controller, which the ship's death sets too; a spawner running
// without one keeps its own.
bool VirusMrg::GameOver() const {
  return VirusGameMrg::instance ? VirusGameMrg::instance->isGameOver : _gameOverAlone;
}

void VirusMrg::GameOver(bool value) {
  if (VirusGameMrg::instance)
    VirusGameMrg::instance->isGameOver = value;
  else
    _gameOverAlone = value;
}

// The end-of-wave banner counts as the choice being up: otherwise the clear check runs down
// during the banner, and the next wave could count as cleared before its first virus.
bool VirusMrg::PerkChoiceOpen() const {
  const JiesuanTishi* tishi = JiesuanTishi::instance;
  const bool banner = tishi && tishi->banner && tishi->banner->active_self();
  return banner || (SwBuffManager::instance && SwBuffManager::instance->IsOpen());
}

void VirusMrg::Remove(engine::GameObject& virus) {
  auto at = std::find(_virusObjects.begin(), _virusObjects.end(), &virus);
  if (at != _virusObjects.end()) _virusObjects.erase(at);
  // The buff lists hold plain pointers to this component, so it leaves all three here; otherwise a
  // later StopBuffs would still reach it.
  if (VirusBuffMrg* buffs = virus.get_component<VirusBuffMrg>())
    for (auto* list : {&_virusBuff1Mrgs, &_virusBuff2Mrgs, &_virusBuff3Mrgs})
      list->erase(std::remove(list->begin(), list->end(), buffs), list->end());
}

void VirusMrg::MinusVirusCount(engine::GameObject& virus) {
  const auto kind = VirusNameFromString(virus.name());
  const BaseVirus* v = VirusOf(virus);
  // A name that matches no kind, or an object without a BaseVirus, leaves the total as it was.
  if (!kind || !v) return;
  _originCount -= VirusTool::GetSplit(v->SplitLevel, *kind);
}

engine::GameObject* VirusMrg::GetTargetVirus() const {
  if (!VirusPlayer::instance) return nullptr;
  const engine::Vec3 s = VirusPlayer::instance->game_object().transform().position();
  // Compared with squared distances, so only viruses nearer than 100 units qualify. At equal
  // distance the earlier one in the list wins, and null means none was in reach.
  float best = 10000;
  engine::GameObject* target = nullptr;
  for (engine::GameObject* go : _virusObjects) {
    const engine::Vec3 d = go->transform().position() - s;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared < best) {
      best = squared;
      target = go;
    }
  }
  return target;
}

engine::GameObject* VirusMrg::GetRandomVirus() {
  // An empty list has no index to draw.
  if (_virusObjects.empty()) return nullptr;
  return _virusObjects[static_cast<std::size_t>(context().random().range(0, LiveCount()))];
}

// Buffs every virus alive now and remembers them in the list, so that StopBuffs ends the buff on
// exactly these. Viruses spawned later are not included.
void VirusMrg::CollectBuffs(std::vector<VirusBuffMrg*>& list, int buff) {
  list.clear();
  for (engine::GameObject* go : _virusObjects)
    if (VirusBuffMrg* buffs = go->get_component<VirusBuffMrg>()) {
      list.push_back(buffs);
      buffs->AddBuff(static_cast<VirusBuffKind>(buff));
    }
}

void VirusMrg::StopBuffs(std::vector<VirusBuffMrg*>& list, int buff) {
  for (VirusBuffMrg* buffs : list)
    if (buffs && buffs->is_active_and_enabled()) buffs->StopBuff(static_cast<VirusBuffKind>(buff));
}

// Each pair below has to use the same list and the same buff number, or the stop would miss what
// the start applied.
void VirusMrg::ActiveVirus() { CollectBuffs(_virusBuff1Mrgs, 1); }
void VirusMrg::UnActiveVirus() { StopBuffs(_virusBuff1Mrgs, 1); }
void VirusMrg::StartBiggerVirus() { CollectBuffs(_virusBuff2Mrgs, 2); }
void VirusMrg::RecoverBiggerVirus() { StopBuffs(_virusBuff2Mrgs, 2); }
void VirusMrg::WeakenVirus() { CollectBuffs(_virusBuff3Mrgs, 3); }
void VirusMrg::NotWeakenVirus() { StopBuffs(_virusBuff3Mrgs, 3); }

}  // namespace splitfire
