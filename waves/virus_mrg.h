// The spawner and wave runner: makes the level's plan, drips each wave's viruses in from the
// kinds' pools up to a cap of live viruses, brings the boss on the boss wave, keeps the list
// of live viruses, notices a cleared wave (two seconds of empty playfield) and hands over to
// the wave banner, and raises the settle event when the level is over. Also the queries and
// buff hooks the weapons and power-ups use, and the kill-all of the game-over path.
//
// It reads the flow controller's game-over flag, the ship, the wave banner, the perk choice and
// the boss fanfare through their instances.
#pragma once

#include <string>
#include <vector>

#include "enemy/base_virus.h"
#include "engine/routine.h"
#include "foundation/singleton.h"

namespace engine {
class GameObject;
}

namespace splitfire {

class VirusBuffMrg;

class VirusMrg : public Singleton<VirusMrg> {
 public:
  static inline VirusMrg* instance = nullptr;

  std::vector<engine::GameObject*> _virusObjects;
  int _minOrderIndex = 0;
  int _maxOrderIndex = 5000;
  std::vector<VirusBuffMrg*> _virusBuff1Mrgs, _virusBuff2Mrgs, _virusBuff3Mrgs;
  int _originCount = 0;
  std::string boss = "Boss";  // the boss template's name
  int maxCount = 15;
  int boci = 0;
  float jiance = 2;
  bool isJiance = false;

  // Flow controller and panels.
  void GameStart();
  void playG();
  void guoguan();
  void yijianZisha();
  void BindView(void* /*mainPanel*/) {}
  // The wave-cleared step: the banner (or, after the boss wave, the end of the level).
  void jiesuanMsg();

  // Viruses: a spawn without the cap at a given place (children, copies, darts).
  engine::GameObject* SpawnVirus(const std::string& virusName, VirusData data, engine::Vec3 position,
                                 bool isAdd);
  void Remove(engine::GameObject& virus);
  void MinusVirusCount(engine::GameObject& virus);

  // Weapons and power-ups.
  engine::GameObject* GetTargetVirus() const;
  engine::GameObject* GetRandomVirus();
  void ActiveVirus();
  void UnActiveVirus();
  void StartBiggerVirus();
  void RecoverBiggerVirus();
  void WeakenVirus();
  void NotWeakenVirus();

  void generBoss();
  // The capped spawn of a planned virus; false when the cap dropped it (or no pool had it).
  bool SpawnVirus(const std::string& virusName, VirusData data);

  int LiveCount() const { return static_cast<int>(_virusObjects.size()); }

 protected:
  void on_create() override;
  void on_destroy() override;
  void on_frame() override;

 private:
  bool _gameOverAlone = false;

  engine::Routine WaveRoutine();
  void ContinueWithoutBanner();
  bool GameOver() const;
  void GameOver(bool value);
  bool PerkChoiceOpen() const;
  engine::GameObject* TakeFromPool(const std::string& virusName, VirusData data, bool resetScale);
  void CollectBuffs(std::vector<VirusBuffMrg*>& list, int buff);
  void StopBuffs(std::vector<VirusBuffMrg*>& list, int buff);
};

}  // namespace splitfire
