// The burst a virus leaves when it dies with its effect: a flash in its colour that swells
// and fades, and a handful of fragments flung out from its centre that fade away. The burst
// and its fragments come from the effect pool; the burst takes its fragments back with it.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace splitfire {

// One fragment: out to its place in kFlight s, faded out over kFade s.
class VirusFragment : public engine::Component {
 public:
  static constexpr float kFlight = 0.2f;
  static constexpr float kFade = 0.4f;

  engine::Sprite* _sprite = nullptr;

  void Initi(int index, engine::Vec3 target, float rotation, engine::Color colour);
  engine::Vec3 Target() const { return _target; }

 protected:
  void on_frame() override;

 private:
  engine::Vec3 _target{};
  float _time = 0;
  engine::Color _colour{1, 1, 1, 1};
};

class VirusFragmentMrg : public engine::Component {
 public:
  static constexpr int kLooks = 4;  // explosion and fragment pictures
  static constexpr float kFlash = 0.3f;

  engine::Sprite* _sprite = nullptr;      // the flash, on a part of its own that swells
  engine::GameObject* _pieces = nullptr;  // holds the fragments, at the template's scale
  std::vector<engine::GameObject*> _fragments;

  // Burst `index` (0 … 3) with `count` fragments, tinted `colour`.
  void Initi(int index, int count, engine::Color colour);

  static const char* ExplosionPicture(int index);
  static const char* FragmentPicture(int index);  // null past the list

 protected:
  void on_frame() override;
  void on_disable() override;

 private:
  float _time = 0;
  engine::Color _colour{1, 1, 1, 1};
};

// Sends a pooled effect back to the effect pool `_delayTime` s after it came out.
class VirusAutoDespawn : public engine::Component {
 public:
  float _delayTime = 0.5f;

 protected:
  void on_enable() override;
  void on_frame() override;

 private:
  float _totalTime = 0;
  bool _isUpdate = false;
};

}  // namespace splitfire
