#include "app/game_scene.h"

#include "engine/context.h"
#include "flow/virus_game_mrg.h"
#include "foundation/game_context.h"
#include "foundation/named_pools.h"
#include "i18n/read_text_config.h"
#include "player/player_templates.h"
#include "save/player_data_manager.h"
#include "save/save_binding.h"
#include "ui/build_panels.h"
#include "waves/virus_side.h"

namespace splitfire {

void BuildGameScene(engine::Context& context) {
  SetGameContext(&context);
  BindSaveFiles(context);
  // A new player's record is on disk from the first start (the daily rollover saves it too).
  // Reading first: an unreadable file is moved aside by the read.
  auto& player = PlayerDataManager::Instance();
  if (!context.storage().exists(std::string(PlayerDataManager::jsonName) + ".Json")) player.SaveData();
  auto& scene = context.scene();

  scene.create("ReadTextConfig").add_component<ReadTextConfig>(player.Data.savelanguage, [](int code) {
    PlayerDataManager::Instance().SetGameingLanuage(code);
  });

  InstallVirusSide(scene);

  RegisterPlayerTemplates(scene);
  auto& bullets = scene.create("BulletPools").add_component<BulletPools>();
  auto& effects = scene.create("EffectPools").add_component<EffectPools>();
  bullets._originCount = 20;
  effects._originCount = 5;
  AddPlayerPoolNames(bullets, effects);
  auto& ship = scene.create("VirusPlayer");
  ship.transform().set_position({0.11f, -15, 0});
  BuildVirusPlayer(ship);

  auto& manager = scene.create("VirusGameMrg").add_component<VirusGameMrg>();
  manager._virusPlayer = &ship;
  BuildPanels(context);
}

void ReleaseGameScene() {
  UnbindSaveFiles();
  SetGameContext(nullptr);
}

}  // namespace splitfire
