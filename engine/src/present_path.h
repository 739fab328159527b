// How the window's frames reach the screen: through the GPU (an SDL renderer), or drawn by
// our own rasteriser into the window surface where there is no GPU. A software OpenGL is not
// a GPU: presenting through it costs more than drawing the whole frame ourselves.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/window.h"

namespace engine {

struct PresentPath {
  bool software = false;
  SDL_Renderer* renderer = nullptr;  // the GPU path's renderer (owned by the caller)
  bool vsynced = false;
  std::string why;  // one line for the log: the path and the reason
};

// The setting <APP>_RENDERER=gpu|software decides; otherwise what the GPU renderer reports does.
PresentPath choose_present_path(SDL_Window* window, bool vsync);

}  // namespace engine
