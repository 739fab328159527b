// Panel labels come from the text table: every "I18n_" label of every screen names a row
// of sheet "UI", and the screens read the player's language, perk cards included.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui_elements.h"
#include "flow/reset_game_plan.h"
#include "i18n/read_text_config.h"
#include "meta/sw_buff_manager.h"
#include "tests/ui/panel_world.h"
#include "ui/progress_widgets.h"

namespace {

// The same vector is handed to each root in turn, so the results of all of them add up in it.
std::vector<engine::UiText*> AllTexts(engine::Scene& scene) {
  std::vector<engine::UiText*> texts;
  for (auto* root : scene.roots()) root->get_components_in_children<engine::UiText>(texts, true);
  return texts;
}

TEST(PanelTexts, EveryLabelNamesARowOfTheTable) {
  PanelWorld w;
  ASSERT_TRUE(ReadTextConfig::_instance);
  int labels = 0;
  for (auto* t : AllTexts(w.scene())) {
    const std::string& name = t->game_object().name();
    // rfind with position 0 matches only at the start of the name. Dropping those five characters
    // leaves the row key: "I18n_Revive" looks up "Revive".
    if (name.rfind("I18n_", 0) != 0) continue;
    ++labels;
    EXPECT_TRUE(ReadTextConfig::_instance->HasText("UI", name.substr(5))) << name;
  }
  // Without this floor the test would pass even if no label had been found.
  EXPECT_GT(labels, 15);
}

// Each language gets a world of its own, because PanelWorld writes the language into the save
// before the table is created.
TEST(PanelTexts, TheScreensSpeakThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* start;
    const char* revive;
    const char* first_wave;
  };
  for (Case c : {Case{"zh-CN", "开始游戏", "复活", "第一波"}, Case{"en-US", "Start", "Revive", "Wave 1"}}) {
    SCOPED_TRACE(c.language);
    PanelWorld w(c.language);
    w.step();
    auto label_of = [&](const char* button) {
      return w.find(button)->get_component_in_children<engine::UiText>(true)->text;
    };
    EXPECT_EQ(label_of("StartButton"), c.start);
    EXPECT_EQ(label_of("Revive"), c.revive);
    BociShow::instance->boci = 1;
    BociShow::instance->setMsgWenben();
    EXPECT_EQ(BociShow::instance->bociuWenben->text, c.first_wave);

    auto& choice = *SwBuffManager::instance;
    choice.OpenLayer();
    // The test does not assume which perks were offered: it builds the expected title's key from
    // the perk's own id plus "_biaoti". In Chinese the table must also agree with the title stored
    // in the perk.
    for (int slot = 0; slot < 3; ++slot) {
      const CitiaoBean& perk = choice.citiaoList[slot];
      EXPECT_EQ(choice.biaoti[slot]->text,
                ReadTextConfig::_instance->GetText("UI", *perk.CitiaoId + "_biaoti"));
      if (std::string(c.language) == "zh-CN") {
        EXPECT_EQ(choice.biaoti[slot]->text, *perk.biaoti);
      }
    }
  }
}

// The panel is built in Chinese and opened only after the switch, so a label filled once at
// construction would fail here.
TEST(PanelTexts, APopupOpenedAfterALanguageChangeSpeaksTheNewLanguage) {
  PanelWorld w;
  w.step();
  ReadTextConfig::_instance->ChangeLanguage(0);  // the settings' first button: English
  ResetGamePlan::instance->OpenLayer();
  auto* label = w.find("I18n_Revive", &ResetGamePlan::instance->game_object());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->get_component<engine::UiText>()->text, "Revive");
}

}  // namespace
