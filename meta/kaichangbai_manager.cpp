/*
 * Advances the intro dialogue by one line per call. youbiao is the index of the line to show next,
 * and shifouwanc turns true once the last one is on screen, after which a call just hides the
 * panel.
 */
#include "meta/kaichangbai_manager.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_elements.h"
#include "i18n/read_text_config.h"
#include "save/player_data_manager.h"
#include "ui/ui_kit.h"

void KaichangbaiManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

bool KaichangbaiManager::IsOpen() const { return panel && panel->active_self(); }

void KaichangbaiManager::OpenLayer() {
  if (!panel) return;
  panel->set_active(true);
}

void KaichangbaiManager::qiehuanNext() {
  if (shifouwanc) {
    if (panel) panel->set_active(false);
    return;
  }
  if (duihuaList.empty()) return;
  ui_kit::PlayClick();
  const std::size_t i = static_cast<std::size_t>(youbiao);
  if (wenben && i < duihuaList.size())
    wenben->text =
        ReadTextConfig::_instance ? ReadTextConfig::_instance->GetText("UI", duihuaList[i]) : duihuaList[i];
  // With fewer pictures than lines, the last picture stays for the remaining lines.
  if (beij && i < beijList.size()) {
    beij->picture = beijList[i];
    engine::UiImage* img = beij;
    // The new picture starts transparent and fades in over 0.3 seconds, in real time so that a
    // paused or slowed game does not hold it back.
    img->color.a = 0;
    context()
        .tweens()
        .to([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 1, 0.3f)
        .set_real_time();
  }
  // With three lines this holds at index 2. The intro is saved as seen here, so quitting before
  // the closing tap does not bring it back.
  if (youbiao >= static_cast<int>(duihuaList.size()) - 1) {
    youbiao = 0;
    shifouwanc = true;
    PlayerDataManager::Instance().Data.isKaichangbai = false;
    PlayerDataManager::Instance().SaveData();
    return;
  }
  ++youbiao;
}
