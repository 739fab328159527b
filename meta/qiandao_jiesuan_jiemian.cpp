/*
 * Adds a diamond reward to the save, refreshes the shown balances and writes the save, through the
 * popup when one exists and directly otherwise.
 */
#include "meta/qiandao_jiesuan_jiemian.h"

#include <string>

#include "engine/ui_elements.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/ui_kit.h"

void QiandaoJiesuanJiemian::on_destroy() {
  if (instance == this) instance = nullptr;
}

void QiandaoJiesuanJiemian::setChoujiangSuju(int n) {
  if (shuliang) shuliang->text = "X " + std::to_string(n);
  PlayerDataManager::Instance().Data.zhuanshi += n;
  PlayerMsgData::RefreshBalances();
  PlayerDataManager::Instance().SaveData();
}

void QiandaoJiesuanJiemian::setDatas() {
  ui_kit::PlayClick();
  CloseLayer();
}

void QiandaoJiesuanJiemian::Pay(int n) {
  if (!instance) {
    PlayerDataManager::Instance().Data.zhuanshi += n;
    PlayerMsgData::RefreshBalances();
    PlayerDataManager::Instance().SaveData();
    return;
  }
  // setChoujiangSuju does the crediting on this path, so adding to zhuanshi here too would pay
  // twice.
  instance->setChoujiangSuju(n);
  instance->OpenLayer();
}
