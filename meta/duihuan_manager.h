// The two exchange windows that turn diamonds into coins or stamina. The player picks a number
// of diamonds with plus and minus and confirms; the window keeps that choice between openings
// and nothing else.
#pragma once

#include <cstdint>

#include "foundation/mono.h"

namespace engine {
class UiText;
}

// What `zuanshi` diamonds buy at `level` (the coin rate grows with the level).
std::int64_t JinbiForZuanshi(int zuanshi, int level);
int TiliForZuanshi(int zuanshi);

class DuihuanManager : public Mono {
 public:
  int currZuanshi = 0;
  engine::UiText* zhuanshi = nullptr;  // the diamonds chosen
  engine::UiText* yongyou = nullptr;   // the diamonds owned
  // Confirmed exchanges in this process (diamonds actually spent).
  int exchanges = 0;

  void initShow() { resetWenben(); }
  virtual void resetWenben();
  void jia();
  void jian();
  void jiesuan();

 protected:
  void on_start() override { resetWenben(); }
  virtual void Pay(int zuanshi) = 0;
  virtual void Close() = 0;
};

class JinbiDuihuanManager final : public DuihuanManager {
 public:
  static inline JinbiDuihuanManager* instance = nullptr;
  engine::UiText* jinbi = nullptr;

  void resetWenben() override;

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
  void Pay(int zuanshi) override;
  void Close() override;
};

class TiliDuihuanManager final : public DuihuanManager {
 public:
  static inline TiliDuihuanManager* instance = nullptr;
  static constexpr int kAdTili = 10;
  engine::UiText* tili = nullptr;
  int adsWatched = 0;

  void resetWenben() override;
  // The ad button: asks for a rewarded ad; its reward is guanggaoJiangli.
  void kanGuanggao();
  void guanggaoJiangli();

 protected:
  void on_create() override;
  void on_destroy() override;
  void Pay(int zuanshi) override;
  void Close() override;
};
