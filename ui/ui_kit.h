// The house style of the in-game screens: the pictures every panel shares (panels, pill
// buttons by role, bars, coins, perk frames) and small builders for interface objects, so
// that every screen is put together the same way.
#pragma once

#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"

namespace engine {
class Context;
class GameObject;
class Scene;
}  // namespace engine

namespace ui_kit {

// The button click every panel button plays: the first of the interface's sound effects.
void PlayClick();

// Button roles of the art direction.
enum class ButtonRole { Primary, Reward, Secondary, Close };

// Registers the shared pictures once per context (later calls do nothing).
void RegisterPictures(engine::Context& context);

// A rectangle child of `parent`, anchored at one point of it.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size);
// A rectangle child that fills `parent`.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);

engine::UiImage& Image(engine::GameObject& parent, const std::string& name, const std::string& picture,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                       engine::Color tint = {1, 1, 1, 1});
// A sliced panel picture.
engine::UiImage& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, const std::string& picture = "ui/panel");

// Bold white text with a dark outline (the playfield's text look).
engine::UiText& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                      float size, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box,
                      float outline = 3);

// A pill button: darker base, gradient face that moves down when pressed, label on the face.
// The label's object is named `label_name` (an "I18n_" name fills it from the text table).
engine::UiButton& Button(engine::GameObject& parent, const std::string& name, ButtonRole role,
                         const std::string& label_name, const std::string& text, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, float text_size = 56);
engine::UiText* ButtonLabel(engine::UiButton& button);

// A horizontal bar: its back and a filled picture of the same size (fill amount 0..1).
engine::UiImage& Bar(engine::GameObject& parent, const std::string& name, const std::string& fill_picture,
                     engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

// Bar fill pictures are baked at their size so their rounded ends stay round.
std::string BarPicture(engine::Context& context, engine::Color top, engine::Color bottom, engine::Vec2 size);

// Perk colours by CitiaoLeixing value (0 red, 1 gold, 2 blue).
engine::Color PerkColor(int leixing);

// Canvas-centred coordinates (y up, origin at the middle of the reference frame) of a
// reference-frame point: the space flying coins travel in.
engine::Vec2 ScreenToCentred(engine::Vec2 screen);
// Centre of an element in the same space.
engine::Vec2 CentreOf(const engine::GameObject& object);

}  // namespace ui_kit
