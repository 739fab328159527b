/*
 * Offers two randomly drawn power-ups and starts the one the player takes. JingyanZhi calls the
 * openChooser hook set in on_create, which opens the layer and draws a new pair. A choice goes
 * through Take, which levels the bar up, sends a VirusPropAddEvent with the kind and duration, and
 * closes the layer.
 */
#include "meta/sw_buff2_jiemian.h"

#include "engine/context.h"
#include "engine/ui_elements.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "i18n/read_text_config.h"
#include "ui/progress_widgets.h"
#include "ui/ui_kit.h"

namespace {

// The order is shared with buffList: entry i there has to be the picture of kind i here, since one
// drawn index selects both.
constexpr VirusPropEnum kKinds[9] = {VirusPropEnum::Active,
                                     VirusPropEnum::Big,
                                     VirusPropEnum::CallFriend,
                                     VirusPropEnum::LimitMove,
                                     VirusPropEnum::ReinforceShootPower,
                                     VirusPropEnum::ReinforceShootSpeed,
                                     VirusPropEnum::ShootRepulse,
                                     VirusPropEnum::ShootCoin,
                                     VirusPropEnum::Weaken};

}  // namespace

// There is no range check, so the index has to be 0 to 8.
VirusPropEnum SwBuff2Jiemian::Kind(int index) { return kKinds[index]; }

std::string SwBuff2Jiemian::Name(int index) {
  // The text key joins "Prop_" and the kind's name; without a loaded text for it, the bare kind
  // name is shown.
  std::string key = "Prop_" + std::string(VirusPropEnumName(Kind(index)));
  if (auto* t = ReadTextConfig::_instance; t && t->HasText("UI", key)) return t->GetText("UI", key);
  return std::string(VirusPropEnumName(Kind(index)));
}

void SwBuff2Jiemian::on_create() {
  UIBase::on_create();
  instance = this;
  // The hook is set only if the bar already exists at this point, so it has to be created before
  // the chooser.
  if (JingyanZhi::instance)
    JingyanZhi::instance->openChooser = [] {
      if (instance && !instance->IsOpen()) instance->OpenLayer();
    };
}

void SwBuff2Jiemian::on_destroy() {
  if (instance == this) instance = nullptr;
}

void SwBuff2Jiemian::OpenLayer(std::function<void()> action) {
  UIBase::OpenLayer(std::move(action));
  initBuffs();
}

void SwBuff2Jiemian::initBuffs() {
  engine::Random& random = context().random();
  radBuff1 = random.range(0, 9);
  radBuff2 = random.range(0, 9);
  if (muju1) muju1->picture = buffList[radBuff1];
  if (muju2) muju2->picture = buffList[radBuff2];
  if (name1) name1->text = Name(radBuff1);
  if (name2) name2->text = Name(radBuff2);
}

void SwBuff2Jiemian::Take(int index) {
  // Ignores presses while the chooser is not open; otherwise a repeated press could level up and
  // grant a power-up again.
  if (!isOpen) return;
  ui_kit::PlayClick();
  if (JingyanZhi::instance) JingyanZhi::instance->upLv();
  chuliBuf(index);
  CloseLayer();
}

void SwBuff2Jiemian::chuliBuf(int index) {
  Tool::EventManager::TriggerEvent(Events::VirusPropAddEvent(chixuTime, Kind(index)));
}
