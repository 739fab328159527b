// What the spawner asks of the flow controller and the panels through replaceable calls: the
// flow controller's game-over flag and ship, the wave banner, the perk panel's open flag and
// the boss fanfare. The panels and the presentation assign these when they start; a new game
// context puts the defaults back. Waves and viruses run without a flow controller or banner in
// their own tests, which is what these seams still serve.
//
// Without a banner, the default wave-cleared banner continues by itself as the banner would
// after its choice: the next wave after wave 1 (and after wave 2 on a boss level), otherwise
// the end of the level.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace splitfire {

struct WaveStandIns {
  // VirusGameMrg.VirusPlayer: the ship's scene object, or null.
  static inline std::function<engine::GameObject*()> VirusPlayer;
  // JiesuanTishi: the banner is given the wave number, picks its picture (setTuMsg) and is
  // shown when `show`. When unset the level continues by itself (see above).
  static inline std::function<void(int boci, bool show)> WaveBanner;
  // The perk choice panel's isOpen: the clear check waits while it is open.
  static inline std::function<bool()> IsPerkPanelOpen;
  // AudioManagers.playYx(2) / tingzhiYx(2).
  static inline std::function<void()> BossFanfareStart;
  static inline std::function<void()> BossFanfareStop;

  // Unset, these read the flow controller (VirusGameMrg.instance) when there is one, and a
  // flag of their own otherwise.
  static bool GameOver();
  static void GameOver(bool value);
  static engine::GameObject* Player();

  static void Reset();
  static void EnsureReset();

 private:
  static inline bool gameOver_ = false;
};

}  // namespace splitfire
