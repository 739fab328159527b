/*
 * Installs an offscreen renderer only when an option asks for pictures, then draws the scene on
 * demand and saves it as PNG; without a renderer both calls report success and do nothing.
 */
#include "app/screenshots.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/render.h"

namespace splitfire {

Screenshots::Screenshots(engine::Context& context, const Options& options)
    : options_(options), context_(&context) {
  if (options.screenshot.empty() && options.screenshot_every <= 0) return;
  renderer_ =
      &engine::Renderer::install_headless(context, options.screenshot_width, options.screenshot_height);
}

// With an interval of 30, frame 30 becomes frame_000030.png, and frame 31 is not drawn at all.
bool Screenshots::after_frame(std::uint64_t frame) {
  if (!renderer_ || options_.screenshot_every <= 0 || frame % options_.screenshot_every != 0) return true;
  auto* r = static_cast<engine::Renderer*>(renderer_);
  r->draw_frame();
  return r->save_png(std::filesystem::path(options_.screenshot_dir) / fmt::format("frame_{:06d}.png", frame));
}

bool Screenshots::finish() {
  if (!renderer_ || options_.screenshot.empty()) return true;
  auto* r = static_cast<engine::Renderer*>(renderer_);
  r->draw_frame();
  return r->save_png(options_.screenshot);
}

}  // namespace splitfire
