// What the browser needs of the engine beyond SDL: a loop that hands control back every frame,
// and save files that outlive the page. On the desktop these are nothing.
#pragma once

namespace engine::detail {

#ifdef __EMSCRIPTEN__
// Returns to the browser until it is ready to draw the next frame (it does not while the tab
// is hidden, which pauses the game).
void web_wait_for_frame();
// Copies the data folder's changes to the browser's persistent storage.
void web_persist_storage();
// Marks the end of the frame's update and drawing, before the browser's GL runs them.
void web_frame_drawn();
#else
inline void web_persist_storage() {}
inline void web_frame_drawn() {}
#endif

}  // namespace engine::detail
