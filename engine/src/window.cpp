// The windowed loop. Mouse and touch both act as the one finger: positions are mapped from
// window points to output pixels (high-DPI windows differ) and then out of the letterbox
// into the reference frame. Touch-synthesised mouse events are dropped so a tap counts once.
#include "engine/window.h"

#include <SDL.h>

#include "engine/log.h"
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
    default:
      return std::nullopt;
  }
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

int run_windowed(Context& context, const WindowOptions& options) {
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
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  w.sdl = SDL_CreateRenderer(w.window, -1, rflags);
  if (!w.sdl) w.sdl = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.sdl) {
    log_error(std::string("window: no renderer for the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w.sdl, &info);
  bool vsynced = options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  log_info(std::string("window: renderer ") + info.name + (vsynced ? " with vsync" : ""));

  Renderer& renderer = Renderer::install_windowed(context, w.window, w.sdl, options.renderer);
  QuitRequest& quit = QuitRequest::of(context);
  Input& input = context.input();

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

  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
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
            SDL_GetRendererOutputSize(w.sdl, &ow, &oh);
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
          break;
      }
    }
    if (!running) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / freq;
    last = now;
    if (options.before_frame) options.before_frame();
    context.frame(dt);
    renderer.draw_frame();
    detail::web_frame_drawn();
    SDL_RenderPresent(w.sdl);
    ++frames;
    if (options.max_frames && frames >= options.max_frames) break;
#ifdef __EMSCRIPTEN__
    detail::web_wait_for_frame();
#else
    if (!vsynced) {
      // Without vsync, sleep out the rest of the frame at the target rate.
      double target = 1.0 / std::max(1, context.time().target_frame_rate());
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
    }
#endif
  }
  renderer.release_output();
  // The renderer and window go before the video system that owns their context.
  w.close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}

}  // namespace engine
