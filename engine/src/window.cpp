// The windowed loop. Mouse and touch both act as the one finger: positions are mapped from
// window points to output pixels (high-DPI windows differ) and then out of the letterbox
// into the reference frame. Touch-synthesised mouse events are dropped so a tap counts once.
#include "engine/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/frame_stats.h"
#include "engine/log.h"
#include "gamepad_sdl.h"
#include "present_path.h"
#include "web_platform.h"

namespace engine {

QuitRequest& QuitRequest::of(Context& context) {
  if (auto* q = context.service<QuitRequest>()) return *q;
  return context.install(std::make_unique<QuitRequest>());
}

namespace {

std::optional<Key> map_key(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  switch (k) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_HOME:
    case SDLK_AC_HOME:
      return Key::Home;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return Key::Menu;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_F11:
      return Key::F11;
    case SDLK_PAUSE:
      return Key::Pause;
    default:
      return std::nullopt;
  }
}

// The reference frame in the loading colour with a bar across its middle, through whichever
// path presents the frames.
void present_loading_frame(SDL_Window* window, SDL_Renderer* sdl, const Letterbox& box, Color color) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  Uint8 r = byte(color.r), g = byte(color.g), b = byte(color.b);
  Uint8 br = byte(color.r * 0.5f + 0.5f), bg = byte(color.g * 0.5f + 0.5f), bb = byte(color.b * 0.5f + 0.5f);
  Vec2 o = box.offset;
  float s = box.scale;
  SDL_Rect frame{static_cast<int>(o.x), static_cast<int>(o.y), static_cast<int>(kReferenceWidth * s),
                 static_cast<int>(kReferenceHeight * s)};
  SDL_Rect bar{static_cast<int>(o.x + 340 * s), static_cast<int>(o.y + 1100 * s), static_cast<int>(400 * s),
               std::max(2, static_cast<int>(16 * s))};
  if (sdl) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawColor(sdl, r, g, b, 255);
    SDL_RenderFillRect(sdl, &frame);
    SDL_SetRenderDrawColor(sdl, br, bg, bb, 255);
    SDL_RenderFillRect(sdl, &bar);
    SDL_RenderPresent(sdl);
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_FillRect(surface, &frame, SDL_MapRGB(surface->format, r, g, b));
  SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, br, bg, bb));
  SDL_UpdateWindowSurface(window);
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  ~Window() { close(); }
  void close() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    sdl = nullptr;
    window = nullptr;
  }
};

}  // namespace

std::string missing_display() {
#ifdef __EMSCRIPTEN__
  return {};  // the page's canvas is the display
#endif
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
  return "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
}

int run_windowed(Context& context, const WindowOptions& options) {
  // Where frames are drawn by us, SDL must hand over the window's own pixels, not an OpenGL
  // texture it would upload them to.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log_error(std::string("window: SDL video failed to start: ") + SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  Window w;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
  if (!w.window) {
    log_error(std::string("window: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  SDL_SetWindowMinimumSize(w.window, 180, 320);
  PresentPath path = choose_present_path(w.window, options.vsync);
  w.sdl = path.renderer;
  log_info("window: " + path.why);
  bool vsynced = path.vsynced;

  FrameStats& stats = FrameStats::of(context);
  // The first real frame bakes every picture and text it shows, which takes a while; a
  // plain loading frame, shown before the renderer so much as opens a font, tells the
  // player at once that the game is there.
  int pw = 0, ph = 0;
  if (w.sdl)
    SDL_GetRendererOutputSize(w.sdl, &pw, &ph);
  else
    SDL_GetWindowSizeInPixels(w.window, &pw, &ph);
  present_loading_frame(w.window, w.sdl, Letterbox::fit(pw, ph), options.loading);
  stats.first_frame_ms = ms_since_process_start();
  Renderer& renderer = path.software ? Renderer::install_window_surface(context, w.window, options.renderer)
                                     : Renderer::install_windowed(context, w.window, w.sdl, options.renderer);
  if (renderer.output_width() <= 0) {  // the renderer has logged why
    renderer.release_output();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  QuitRequest& quit = QuitRequest::of(context);
  Input& input = context.input();
  GamepadHub pads(input);

  // Window points -> reference frame.
  auto to_reference = [&](float x, float y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w.window, &ww, &wh);
    Vec2 out{x * renderer.output_width() / std::max(1, ww), y * renderer.output_height() / std::max(1, wh)};
    return renderer.letterbox().output_to_reference(out);
  };
  auto from_touch = [&](float nx, float ny) {
    return renderer.letterbox().output_to_reference(
        {nx * renderer.output_width(), ny * renderer.output_height()});
  };

  using SteadyClock = std::chrono::steady_clock;
  auto last = SteadyClock::now();
  auto last_shown = last;
  auto deadline = last;
  bool running = true;
  std::uint64_t frames = 0;
  bool finger_down = false;
  while (running && !quit.requested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int ow = 0, oh = 0;
            if (w.sdl)
              SDL_GetRendererOutputSize(w.sdl, &ow, &oh);
            else
              SDL_GetWindowSizeInPixels(w.window, &ow, &oh);
            renderer.resize(ow, oh);
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                     e.window.event == SDL_WINDOWEVENT_HIDDEN) {
            input.inject_focus(false);
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_SHOWN) {
            input.inject_focus(true);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          input.inject_pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                               to_reference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          input.inject_pointer(PointerPhase::Move,
                               to_reference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
          break;
        case SDL_FINGERDOWN:
          if (finger_down) break;  // one finger steers; extra fingers are ignored
          finger_down = true;
          input.inject_pointer(PointerPhase::Down, from_touch(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERMOTION:
          if (finger_down) input.inject_pointer(PointerPhase::Move, from_touch(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (!finger_down) break;
          finger_down = false;
          input.inject_pointer(PointerPhase::Up, from_touch(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          if (e.key.repeat) break;
          if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
            bool full = SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          }
          if (auto key = map_key(e.key.keysym.sym)) input.inject_key(*key, e.type == SDL_KEYDOWN);
          break;
        }
        default:
          pads.handle(e);
          break;
      }
    }
    if (!running) break;
    auto now = SteadyClock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (options.before_frame) options.before_frame();
    context.frame(dt);
    renderer.draw_frame();
    detail::web_frame_drawn();
#ifndef __EMSCRIPTEN__
    if (!vsynced) {
      // Without vsync, the frame waits for the next tick of the target rate and is shown on
      // it, so that the time a frame took to make does not shift when it is seen. Ticks stay
      // on a fixed grid (no drift); a frame that overran starts a new grid.
      auto period = std::chrono::duration_cast<SteadyClock::duration>(
          std::chrono::duration<double>(1.0 / std::max(1, context.time().target_frame_rate())));
      deadline += period;
      auto ready = SteadyClock::now();
      if (deadline < ready) deadline = ready;
      std::this_thread::sleep_until(deadline);
    }
#endif
    if (w.sdl)
      SDL_RenderPresent(w.sdl);
    else if (renderer.last_frame_changed())
      renderer.present();
    auto shown = SteadyClock::now();
    if (frames > 0) stats.add(std::chrono::duration<double, std::milli>(shown - last_shown).count());
    last_shown = shown;
    ++frames;
    if (options.max_frames && frames >= options.max_frames) break;
#ifdef __EMSCRIPTEN__
    (void)vsynced, (void)deadline;  // the browser paces the frames
    detail::web_wait_for_frame();
#endif
  }
  renderer.release_output();
  // The renderer and window go before the video system that owns their context.
  w.close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}

}  // namespace engine
