// The windowed back end: an SDL window with the portrait reference frame letterboxed into
// it, real input injected through the same path as tests use, and the frame loop at the
// display's refresh (vsync; 60 frames per second otherwise).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/app_name.h"
#include "engine/context.h"
#include "engine/render.h"

namespace engine {

struct WindowOptions {
  int width = 540, height = 960;
  std::string title = engine::app_name();
  bool fullscreen = false;
  bool vsync = true;
  std::uint64_t max_frames = 0;  // 0: until the window closes or quit is asked
  RendererOptions renderer;
  Color loading = {0.07f, 0.09f, 0.2f, 1};  // the frame shown while the first one is prepared
  // Called before each frame, after the window's own events (a replay feeds its events here).
  std::function<void()> before_frame;
};

// Ask the running loop (windowed or the app's own) to end after this frame.
class QuitRequest : public Context::Service {
 public:
  static QuitRequest& of(Context& context);
  void request() { requested_ = true; }
  bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};

// Why no window can open here, or empty. Without a display SDL would fall back to a video
// driver with no screen and run on unseen; an explicit SDL_VIDEODRIVER is taken as meant.
std::string missing_display();

// True for the renderer names that software OpenGL implementations report: such a GL is
// not a GPU, and the window then draws with our own rasteriser.
bool is_software_gl(std::string_view gl_renderer);

// Runs until the window is closed (or quit is asked); returns the process exit status.
int run_windowed(Context& context, const WindowOptions& options);

}  // namespace engine
