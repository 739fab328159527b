#include "app/game_scene.h"

#include "enemy/death_explosion.h"
#include "enemy/layers.h"
#include "engine/context.h"
#include "engine/physics.h"
#include "flow/virus_game_mrg.h"
#include "foundation/game_context.h"
#include "i18n/read_text_config.h"
#include "player/player_templates.h"
#include "player/virus_friend.h"
#include "presentation/build_presentation.h"
#include "presentation/camera_manager.h"
#include "props/prop_templates.h"
#include "save/data_manager.h"
#include "save/handbook_recorder.h"
#include "save/player_data_manager.h"
#include "save/save_binding.h"
#include "ui/build_panels.h"
#include "waves/virus_side.h"

namespace splitfire {

void BuildGameScene(engine::Context& context) {
  SetGameContext(&context);
  BindSaveFiles(context);
  // Reading first: an unreadable file is moved aside by the read. A new player's record is
  // on disk from the first start because the daily rollover (DataManager) saves it then.
  auto& player = PlayerDataManager::Instance();
  auto& scene = context.scene();
  BuildPresentation(context);
  // Bullets only ever meet viruses; without this a volley's bullets pair up with each other.
  context.physics().set_layers_touch(GameLayers::Bullet, GameLayers::Bullet, false);
  context.physics().set_layers_touch(GameLayers::Bullet, GameLayers::Player, false);

  scene.create("ReadTextConfig").add_component<ReadTextConfig>(player.Data.savelanguage, [](int code) {
    PlayerDataManager::Instance().SetGameingLanuage(code);
  });

  // Before everything that reads the record when it starts (stamina on the title, the ship's
  // weapon slot): the rollover fills the slots and starts the day in its own start.
  scene.create("DataManager").add_component<DataManager>();

  InstallVirusSide(scene);
  SaveHandbookRecorder::Install();

  auto& ship = scene.create("VirusPlayer");
  ship.set_tag("Player");
  ship.transform().set_position({0.11f, -15, 0});
  InstallPropSide(scene, InstallPlayerSide(scene, ship));
  InstallDeathBursts(scene);
  if (CameraManager::instance) CameraManager::instance->SetPlayer(&ship);

  auto& manager = scene.create("VirusGameMrg").add_component<VirusGameMrg>();
  manager._virusPlayer = &ship;
  manager._virusFriend = &BuildVirusFriend(scene);
  BuildPanels(context);
}

void ReleaseGameScene() {
  SaveHandbookRecorder::Uninstall();
  UnbindSaveFiles();
  SetGameContext(nullptr);
}

}  // namespace splitfire
