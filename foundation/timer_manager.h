// Named countdown timers, stepped once per frame in game time (they stop at time scale 0).
// Contract of every user: a timer's destroy call removes the timer by its name; otherwise an
// expired timer calls it again every frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine.h"
#include "foundation/singleton.h"

class Timer {
 public:
  // The enable call runs at once, here; the awake call when the manager takes the timer.
  Timer(float duration, std::function<void(float)> updateAction, std::function<void()> destroyAction,
        std::function<void()> awakeAction = {}, std::function<void()> enbaleAction = {});

  void OnUpdate(float deltaTime);
  void FinishTimer();
  void OnAwake();
  // Pausing only silences the update calls; the countdown goes on.
  void SetTimerTrick(bool b) { _isPause = b; }

  float Duration;
  float LeftTime;

 private:
  std::function<void(float)> _updateAction;
  std::function<void()> _destroyAction, _awakeAction, _enbaleAction;
  bool _isPause = false;
};

class TimerManager : public Singleton<TimerManager> {
 public:
  // A name in use extends the running timer to its full length and drops `timer`.
  void AddTimer(const std::string& str, std::shared_ptr<Timer> timer);
  void RemoveTimer(const std::string& str);
  // Ends every timer early through its destroy call, one per frame, oldest first.
  void FinishTimers();

  bool HasTimer(const std::string& str) const { return _timerDict.count(str) != 0; }
  std::size_t TimerCount() const { return _timers.size(); }
  std::shared_ptr<Timer> GetTimer(const std::string& str) const;

 protected:
  void on_frame() override;

 private:
  engine::Routine FinishTimersRoutine();

  std::vector<std::shared_ptr<Timer>> _timers;
  std::unordered_map<std::string, std::shared_ptr<Timer>> _timerDict;
};
