// One engine context: the scene and every service a game object reaches (time, input,
// storage, clock, random, assets, physics, tweens). No other global state hides in the
// engine; tests create a fresh context each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_name.h"
#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/kind_cast.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/storage.h"
#include "engine/time.h"

namespace engine {

class Physics;
class Tweens;
class Scheduler;

struct ContextConfig {
  std::uint64_t seed = 1;
  std::filesystem::path data_folder;    // empty: the default private folder
  std::vector<std::filesystem::path> asset_roots;  // empty: no packaged resources
  std::optional<DateTime> start_date;   // set: a manual clock starting there
  bool headless = true;
  std::string language;  // empty: from the locale
  std::string app_name = engine::app_name();
};

// Points of the frame where services outside the core (interface, drawing, recording)
// hook in, without the core knowing them.
enum class FramePhase { AfterInput, AfterFrame, EndOfFrame };

class Context {
 public:
  explicit Context(const ContextConfig& config = {});
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Storage& storage() { return storage_; }
  Clock& clock() { return *clock_; }
  Random& random() { return random_; }
  Random& cosmetic_random() { return cosmetic_random_; }
  Assets& assets() { return assets_; }
  Physics& physics() { return *physics_; }
  Tweens& tweens() { return *tweens_; }
  Scheduler& scheduler() { return *scheduler_; }

  bool headless() const { return headless_; }
  const std::string& language() const { return language_; }  // e.g. "zh-CN", "en-US"
  const std::string& region() const { return region_; }      // e.g. "CN", "US", "419"; may be empty
  std::uint64_t seed() const { return seed_; }

  // One whole frame but the drawing: input, fixed physics steps, frame calls, routines,
  // tweens and delayed calls, after-frame calls, deferred destruction.
  void frame(double real_seconds);

  void add_phase_hook(FramePhase phase, std::function<void()> hook);

  // Services a back end or the game installs; absent ones are simply not there.
  template <class T>
  T* service() const {
    for (auto& s : services_)
      if (auto* t = kind_cast<T>(s.get())) return t;
    return nullptr;
  }
  struct Service {
    virtual ~Service() = default;
  };
  template <class T>
  T& install(std::unique_ptr<T> service) {
    T& ref = *service;
    services_.push_back(std::move(service));
    return ref;
  }

 private:
  void run_hooks(FramePhase phase);

  bool headless_;
  std::uint64_t seed_;
  std::string language_;
  std::string region_;
  Time time_;
  Input input_;
  Storage storage_;
  std::unique_ptr<Clock> clock_;
  Random random_;
  Random cosmetic_random_;
  Assets assets_;
  double physics_accumulator_ = 0;
  std::vector<std::pair<FramePhase, std::function<void()>>> hooks_;
  std::vector<std::unique_ptr<Service>> services_;
  // Declared last: destroyed first, while the services above still exist.
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Scene> scene_;
};

// The device language from LC_ALL, LC_MESSAGES, LANG ("zh_CN.UTF-8" -> "zh-CN"); "en-US" if none.
std::string locale_language();
// The region subtag of a language tag ("zh_CN.UTF-8" -> "CN", "es-419" -> "419"), upper
// case; empty when it names none ("th", "zh-Hant").
std::string region_of_language_tag(std::string_view tag);

}  // namespace engine
