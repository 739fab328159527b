/*
 * Turns a kind name into its virus component and hangs child objects with drawn parts under the
 * root. AddKind2 parses the name, adds the component, creates the parts through LookedPart, Jaw or
 * Part, and stores pointers to them in the component. Picture gives a part its sprite and
 * registers the drawing in the PictureBook on first use, so later viruses with the same look share
 * it by name. Draw holds the shapes, laid out round the centre of a 128 by 128 picture.
 */
#include "enemy/virus_parts2.h"

#include <cmath>
#include <vector>

#include "enemy/virus_kinds2.h"
#include "enemy/virus_part_actions.h"
#include "enemy/virus_types.h"
#include "engine/art.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace splitfire {

namespace {

namespace art = engine::art;

// Drawn white over the body, like the other kinds' parts, so they read on all nine colours;
// the body's edge is 43 of the 128 units.
enum class Look { Crosses, Leaves, SmallLeaves, Spokes, JawTop, JawBottom, Spark, Hooks, Fangs, Blades };

constexpr engine::Vec2 kC{64, 64};

// Angles run counter-clockwise from the right. The sine is subtracted because y grows downwards in
// a picture: At(90, 52) is (64, 12), straight above the centre.
engine::Vec2 At(float degrees, float radius) {
  const float a = degrees * engine::kDegToRad;
  return {kC.x + radius * std::cos(a), kC.y - radius * std::sin(a)};
}

void Draw(art::Image& image, Look look) {
  const engine::Color white = engine::Color::hex(0xFFFFFF, 0.9f);
  const art::Paint solid = art::Paint::solid(white);
  auto shape = [&](const art::Shape& s) {
    // The glow goes first so that the solid fill lies on top of its own halo.
    art::glow(image, s, 4, white.with_alpha(0.3f));
    art::fill(image, s, solid, 1);
  };
  switch (look) {
    case Look::Crosses:  // a healer's plus signs
      for (float d : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const engine::Vec2 p = At(d, 54);
        shape(art::united(art::capsule({p.x - 7, p.y}, {p.x + 7, p.y}, 2.5f),
                          art::capsule({p.x, p.y - 7}, {p.x, p.y + 7}, 2.5f)));
      }
      break;
    case Look::Leaves:
    case Look::SmallLeaves: {  // regrowth: leaves round the rim
      const bool small = look == Look::SmallLeaves;
      for (int i = 0; i < 3; ++i) {
        // Leaves sit at 0, 120 and 240 degrees and the small ones at 60, 180 and 300, so at rest
        // the two layers fill each other's gaps. The two ends of a leaf differ in radius (50 and
        // 60, or 48 and 56), which slants it.
        const float d = 120.0f * i + (small ? 60 : 0);
        const engine::Vec2 a = At(d - 14, small ? 48 : 50), b = At(d + 14, small ? 56 : 60);
        shape(art::capsule(a, b, small ? 3.5f : 5));
      }
      break;
    }
    case Look::Spokes:  // the slower's frost: spokes with a bar
      for (int i = 0; i < 6; ++i) {
        const float d = 60.0f * i + 30;
        shape(art::capsule(At(d, 44), At(d, 62), 3));
        shape(art::capsule(At(d - 7, 56), At(d + 7, 56), 2.5f));
      }
      break;
    case Look::JawTop:
    case Look::JawBottom: {  // a row of teeth on the rim; the jaws bite towards the middle
      const bool top = look == Look::JawTop;
      // The rows mirror each other about the middle at 64: the top teeth run from 22 down to 38,
      // the bottom ones from 106 up to 90.
      const float y = top ? 22 : 106, tip = top ? 38 : 90;
      shape(art::capsule({40, y}, {88, y}, 4));
      // Teeth are 12 wide and 12 apart, so the four of them fill the bar from 40 to 88 exactly.
      for (float x : {46.0f, 58.0f, 70.0f, 82.0f}) shape(art::polygon({{x - 6, y}, {x + 6, y}, {x, tip}}));
      break;
    }
    case Look::Spark:  // a fuse with its spark at the outer end
      shape(art::capsule({64, 64}, {100, 64}, 3));
      art::glow(image, art::circle({108, 64}, 8), 8, engine::Color::hex(0xFFEB3B, 0.7f));
      art::fill(image, art::circle({108, 64}, 7), art::Paint::solid(engine::Color::hex(0xFFFDE7)), 1);
      break;
    case Look::Hooks:  // five anchor rings
      for (int i = 0; i < 5; ++i) art::stroke(image, art::circle(At(90 + 72.0f * i, 52), 7), 3, solid);
      break;
    case Look::Fangs:  // a ring of fangs biting inward, with a drop at each
      for (int i = 0; i < 6; ++i) {
        const float d = 60.0f * i + 30;
        shape(art::polygon({At(d - 8, 58), At(d + 8, 58), At(d, 44)}));
        art::fill(image, art::circle(At(d, 42), 2.5f), art::Paint::solid(engine::Color::hex(0xB71C1C)), 1);
      }
      break;
    case Look::Blades:  // a three-bladed star, curved like a thrown dart
      for (int i = 0; i < 3; ++i) {
        const float d = 120.0f * i;
        shape(art::polygon({At(d - 20, 40), At(d + 4, 62), At(d + 12, 44)}));
      }
      break;
  }
}

engine::Sprite& Picture(engine::GameObject& object, Look look, float side = 1.5f) {
  const std::string name = "virus/part2/" + std::to_string(static_cast<int>(look));
  engine::PictureBook& book = engine::PictureBook::of(object.scene().context());
  if (!book.has(name)) book.add(name, {128, 128}, [look](art::Image& image) { Draw(image, look); });
  auto& sprite = object.add_component<engine::Sprite>();
  sprite.picture = name;
  sprite.size = {side, side};
  return sprite;
}

engine::Transform& Part(engine::GameObject& root, const char* name, engine::Transform* parent = nullptr) {
  return root.scene().create(name, parent ? &parent->game_object() : &root).transform();
}

engine::Transform& LookedPart(engine::GameObject& root, const char* name, Look look) {
  engine::Transform& t = Part(root, name);
  Picture(t.game_object(), look);
  return t;
}

// Returns the action without a path: its Initi still has to set both ends and the duration before
// the jaw can swing.
VirusPingPongAction& Jaw(engine::GameObject& root, const char* name, Look look) {
  engine::Transform& t = Part(root, name);
  Picture(t.game_object(), look);
  return t.game_object().add_component<VirusPingPongAction>();
}

}  // namespace

// Nothing is added to the root before the name is matched, so after a null result the caller can
// still give it another component, as AddKind in the templates does.
StandardVirus* AddKind2(engine::GameObject& root, const std::string& kind) {
  const auto name = VirusNameFromString(kind);
  if (!name) return nullptr;
  switch (*name) {
    case VirusName::CureVirus: {
      auto& v = root.add_component<CureVirus>();
      v._rotateTransform = &LookedPart(root, "Rotate", Look::Crosses);
      return &v;
    }
    case VirusName::RegenerativeVirus: {
      auto& v = root.add_component<RegenerativeVirus>();
      v._rotateObjects = {&LookedPart(root, "Rotate1", Look::Leaves),
                          &LookedPart(root, "Rotate2", Look::SmallLeaves)};
      return &v;
    }
    case VirusName::SlowDownVirus: {
      auto& v = root.add_component<SlowDownVirus>();
      v._rotateTransform = &LookedPart(root, "Rotate", Look::Spokes);
      return &v;
    }
    case VirusName::SwallowVirus: {
      auto& v = root.add_component<SwallowVirus>();
      v._top = &Jaw(root, "Top", Look::JawTop);
      v._bottom = &Jaw(root, "Bottom", Look::JawBottom);
      return &v;
    }
    case VirusName::ExplosiveVirus: {
      auto& v = root.add_component<ExplosiveVirus>();
      for (int i = 0; i < 4; ++i) {
        engine::Transform& t = Part(root, "Stretch");
        t.set_local_rotation(45.0f + 90.0f * i);
        // The fuse starts at the body's centre of the picture, so it stretches outward.
        Picture(t.game_object(), Look::Spark).pivot = {0.5f, 0.5f};
        auto& stretch = t.game_object().add_component<VirusStretchAction>();
        // The fuses start a quarter period apart: at time 0 their k is 0, 0.5, 1 and 0.5.
        stretch.phase = 0.25f * i;
        v._stretchTransforms.push_back(&stretch);
      }
      return &v;
    }
    case VirusName::AdsorptionVirus: {
      auto& v = root.add_component<AdsorptionVirus>();
      v._rotateTransform = &LookedPart(root, "Rotate", Look::Hooks);
      for (int i = 0; i < AdsorptionVirus::kAnchors; ++i) {
        // Children of the turning part rather than of the root, so the anchors go round with the
        // drawn hooks. Their angles repeat those in Look::Hooks, 90 degrees plus steps of 72, and
        // the two must change together.
        engine::Transform& corner = Part(root, "Corner", v._rotateTransform);
        const float a = (90.0f + 72.0f * i) * engine::kDegToRad;
        // On the hook rings of the picture (52 of 128 units over 1.5 world units).
        corner.set_local_position({0.61f * std::cos(a), 0.61f * std::sin(a), 0});
        v._corners[static_cast<std::size_t>(i)] = &corner;
      }
      return &v;
    }
    case VirusName::VampireVirus: {
      auto& v = root.add_component<VampireVirus>();
      v._rotateTransform = &LookedPart(root, "Rotate", Look::Fangs);
      return &v;
    }
    case VirusName::DartVirus: {
      auto& v = root.add_component<DartVirus>();
      v._rotateTransform = &LookedPart(root, "Rotate", Look::Blades);
      return &v;
    }
    default:
      return nullptr;
  }
}

}  // namespace splitfire
