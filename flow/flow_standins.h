// Where the flow controller reaches subsystems that do not stand yet (panels, sound, effects,
// the ship, the spawner). Each function is the one place its real call goes once that
// subsystem exists; until then it only notes the call, so tests can follow the flow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace flow_standin {

// The calls noted so far, by name, e.g. "RewardPopup.OpenLayer"; cleared with the game context.
std::vector<std::string>& Journal();
void Note(std::string_view call);
bool WasCalled(std::string_view call);

// Panels and widgets.
void TitlePanelActive();
void TitlePanelUnActive();
void TitleSetLoadingBar(float fraction);
void TitleFadeOut();
void MainPanelActive();
void MainPanelUnActive();
void MainPanelGengxinJindu();
void MainPanelSetNenglzhi(float value);
void MainPanelHideGuanqia(bool hide);
void CoinPanelActive();
void CoinPanelRefreshTexts();
void SettlePanelUnActive();
void RestartPanelUnActive();
void RestartPanelSetLeftTime(int seconds);
void RewardPopupOpenLayer();
void RevivePopupOpenLayer();
void WinOpenLayer();
void GuanqiaShowNext();
void JingyanZhiInit();
void BossBarShow(bool show);
void BociShowSet(int boci);
void SwBuffShowBoci();
void JianCeOpen();
void JianCeClose();
void OpenTiliDuihuan();
void FloatTip(const std::string& text, engine::GameObject* at);

// Presentation and props.
void PlaySound(std::string_view name, float volume);
void TingdunLong();

// The ship.
void ShipSetPlayerState(bool isShoot, bool isControl);
void ShipSetInvincible(bool invincible);
void ShipRevive();
void ShipUpgrade();
void ShipAddShootPower(int value);
void ShipSetShootPower(int value);

// The spawner.
void SpawnerGameStart();
void SpawnerPlayG();
int SpawnerBoci();
void SpawnerSetBoci(int boci);
void SpawnerYijianZisha();

// Combat stats (shot count).
int ShootNum();
void SetShootNum(int count);
void AddShootNum(int count);
void AddWeaponLevel(int value);
void AddShootSpeed(int value);

}  // namespace flow_standin
