#include "save/handbook_recorder.h"

#include <string>

#include "save/player_data_manager.h"

namespace splitfire {

void SaveHandbookRecorder::jiluBingduName(std::string_view virusName) {
  PlayerDataManager::Instance().jiluBingduName(std::string(virusName));
}

void SaveHandbookRecorder::jiluBingdu(const VirusHandbookEntry& entry) {
  BingduBean bean;
  bean.id = entry.id;
  bean.isjiesuo = entry.isjiesuo;
  bean.zhuanshi = entry.zhuanshi;
  bean.bingduName = std::string(entry.bingduName);
  bean.max = entry.max;
  bean.curr = entry.curr;
  bean.texing = std::string(entry.texing);
  // The handbook's slots are laid out by the record's owner; until they are, a kind met fills
  // nothing (asking anyway would log a refusal at every birth).
  PlayerDataManager& players = PlayerDataManager::Instance();
  if (entry.id >= 0 && static_cast<std::size_t>(entry.id) < players.Data.bingduMsgList.size())
    players.jiluBingdu(bean);
}

void SaveHandbookRecorder::Install() {
  static SaveHandbookRecorder recorder;
  VirusTool::SetHandbookRecorder(&recorder);
}

void SaveHandbookRecorder::Uninstall() { VirusTool::SetHandbookRecorder(nullptr); }

}  // namespace splitfire
