/*
 * Runs named countdowns, stepped from the frame callback. The vector fixes the stepping order and
 * the map finds a timer by name, so adding and removing touch both. Expiry or an early finish just
 * runs the timer's destroy action; the entry leaves the two containers through RemoveTimer.
 */
#include "foundation/timer_manager.h"

#include <algorithm>

#include "engine/context.h"

Timer::Timer(float duration, std::function<void(float)> updateAction, std::function<void()> destroyAction,
             std::function<void()> awakeAction, std::function<void()> enbaleAction)
    : Duration(duration),
      LeftTime(duration),
      _updateAction(std::move(updateAction)),
      _destroyAction(std::move(destroyAction)),
      _awakeAction(std::move(awakeAction)),
      _enbaleAction(std::move(enbaleAction)) {
  if (_enbaleAction) _enbaleAction();
}

void Timer::OnUpdate(float deltaTime) {
  LeftTime -= deltaTime;
  // Zero already counts as expired, so the update action sees positive values only: a duration of
  // 1 with steps of 0.5 gives one update with 0.5, then the destroy call.
  if (LeftTime <= 0) {
    if (_destroyAction) _destroyAction();
    return;
  }
  if (!_isPause && _updateAction) _updateAction(LeftTime);
}

void Timer::FinishTimer() {
  if (_destroyAction) _destroyAction();
}

void Timer::OnAwake() {
  if (_awakeAction) _awakeAction();
}

void TimerManager::AddTimer(const std::string& str, std::shared_ptr<Timer> timer) {
  if (auto found = _timerDict.find(str); found != _timerDict.end()) {
    // The running timer's own Duration counts, not the new one's: a 5-second timer with 1 left
    // goes back to 5 even if a 10-second one is passed.
    found->second->LeftTime = found->second->Duration;
    return;
  }
  _timerDict.emplace(str, timer);
  _timers.push_back(timer);
  timer->OnAwake();
}

void TimerManager::RemoveTimer(const std::string& str) {
  auto found = _timerDict.find(str);
  if (found == _timerDict.end()) return;
  auto at = std::find(_timers.begin(), _timers.end(), found->second);
  if (at != _timers.end()) _timers.erase(at);
  // Goes last, because the search above still reads the pointer through `found`.
  _timerDict.erase(found);
}

std::shared_ptr<Timer> TimerManager::GetTimer(const std::string& str) const {
  auto found = _timerDict.find(str);
  return found == _timerDict.end() ? nullptr : found->second;
}

void TimerManager::on_frame() {
  float delta = context().time().delta();
  // By index over the live list: a timer removing itself makes the next one wait a frame.
  for (std::size_t i = 0; i < _timers.size(); ++i) {
    std::shared_ptr<Timer> timer = _timers[i];  // keeps it alive while its calls remove it
    timer->OnUpdate(delta);
  }
}

void TimerManager::FinishTimers() { start_routine(FinishTimersRoutine()); }

engine::Routine TimerManager::FinishTimersRoutine() {
  while (!_timers.empty()) {
    std::shared_ptr<Timer> first = _timers.front();
    // The front is read afresh on each pass, so the loop moves on once the destroy action has
    // removed this timer.
    first->FinishTimer();
    co_await engine::next_frame();
  }
}
