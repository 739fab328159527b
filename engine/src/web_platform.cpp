// The browser side of the engine's loop and storage. The page script (app/web/page.js) keeps
// the frame timings and the storage sync; these calls only reach it.
#ifdef __EMSCRIPTEN__
#include "web_platform.h"

#include <emscripten.h>

namespace engine::detail {
namespace {

// Resolves on the browser's next animation frame; the page notes how long the frame's own work
// took (from the previous resume to this call) for its speed figures.
// (JavaScript, not C++: the formatter must leave it alone.)
// clang-format off
EM_ASYNC_JS(void, wait_for_animation_frame, (), {
  Module.splitfirePage.frameDone();
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
  Module.splitfirePage.frameStart();
});
// clang-format on

}  // namespace

void web_wait_for_frame() { wait_for_animation_frame(); }

void web_frame_drawn() { EM_ASM(Module.splitfirePage.frameDrawn()); }

void web_persist_storage() { EM_ASM(Module.splitfirePage.persist()); }

}  // namespace engine::detail
#endif
