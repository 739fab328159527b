/*
 * Decides once per call how a window is presented. The environment setting is read first, then the
 * machine is checked for a GPU device, and only then is an SDL renderer created and questioned.
 * Each refusal on the way returns the software path with its reason, so the result always carries
 * a line for the log.
 */
#include "present_path.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/app_name.h"
#include "engine/log.h"

namespace engine {

namespace {

// A Linux machine without a render node has no GPU to ask; probing OpenGL there would load a
// software driver (tens of MB) only to throw it away.
bool has_gpu_device() {
  // With the error code, a missing or unreadable directory counts as no device instead of throwing
  // when it is opened.
  std::error_code ec;
  if (!std::filesystem::is_directory("/dev/dri", ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
}

std::string gl_renderer_name() {
  // glGetString is only meaningful with a current context; a renderer that is not OpenGL may leave
  // none, and the empty name then matches no software driver.
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string{};
}

PresentPath software(std::string why) {
  return {true, nullptr, false, "software drawing into the window (" + why + ")"};
}

}  // namespace

bool is_software_gl(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"llvmpipe", "softpipe", "software", "swiftshader", "swrast"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

PresentPath choose_present_path(SDL_Window* window, bool vsync) {
  const std::string var = app_env_name("RENDERER");
  const char* forced = app_env("RENDERER");
  std::string choice = forced ? forced : "";
  if (choice == "software") return software(var + "=software");
  if (!choice.empty() && choice != "gpu")
    log_warning("window: " + var + "='" + choice +
                "' is neither gpu nor software; choosing by the machine");
  bool want_gpu = choice == "gpu";
#ifdef __EMSCRIPTEN__
  if (choice.empty()) want_gpu = true;  // the page's WebGL canvas is its way to the screen
#endif
  // A forced gpu choice skips this check and goes straight to creating a renderer.
  if (!want_gpu && !has_gpu_device()) return software("no GPU device in /dev/dri");

  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  // When the GPU path is wanted, SDL's own software renderer is the fallback, and it is still
  // returned as the renderer path.
  if (!renderer && want_gpu) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return software(std::string("no GPU renderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::string name = info.name ? info.name : "?";
  std::string gl = gl_renderer_name();
  bool soft = name == "software" || is_software_gl(gl);
  if (soft && !want_gpu) {
    // The renderer must go before the software path takes over, since SDL does not allow a window
    // surface and a renderer on the same window.
    SDL_DestroyRenderer(renderer);
    return software("the " + name + " renderer runs on the CPU" + (gl.empty() ? "" : " (" + gl + ")"));
  }
  // Vsync is reported only if it was both asked for and granted by the driver.
  bool vsynced = vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  std::string why = "GPU renderer " + name + (gl.empty() ? "" : " on " + gl) +
                    (vsynced ? " with vsync" : "") + (want_gpu ? " (" + app_env_name("RENDERER") + "=gpu)" : "");
  return {false, renderer, vsynced, why};
}

}  // namespace engine
