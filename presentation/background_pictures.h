// The playfield's pictures drawn by the art kit: the navy gradient backdrop, the faint
// patterns that scroll over it, and the viruses' bubbles. Every pattern tile is a whole number of rows high
// and tiles a scrolling copy exactly, so the copies meet without a seam.
#pragma once

#include <string>
#include <vector>

#include "engine/picture.h"

namespace engine {
class Context;
}

namespace presentation_art {

// World units: wider and taller than the view (10.8 x 19.2) by more than a shake moves it.
inline constexpr float kBgWidth = 12;
inline constexpr float kCopyHeight = 21;  // one scrolling copy
inline constexpr int kTilesPerCopy = 3;   // pattern tiles stacked in one copy
inline constexpr float kPatternAlpha = 0.06f;
// The backdrop behind them also fills the letterbox bars of the shapes a phone or tablet has
// (9:21 needs 25.2 units of height, 3:4 needs 14.4 of width).
inline constexpr float kBackdropWidth = 16;
inline constexpr float kBackdropHeight = 27;

inline const std::string kBackdrop = "presentation/backdrop";
// The patterns, one of which scrolls at a time (the level's background).
std::vector<engine::Picture> Patterns();

// Bubbles in the nine toughness colours of the viruses.
inline constexpr int kBubbleColours = 9;
std::string BubblePicture(int colorLevel);

// Adds the pictures to the context's picture book (again is harmless).
void RegisterBackgroundPictures(engine::Context& context);

}  // namespace presentation_art
