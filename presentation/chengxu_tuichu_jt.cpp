/*
 * Polls four keys on every frame and hands the quit to the delegate or the engine; a key kept down
 * repeats the call each frame.
 */
#include "presentation/chengxu_tuichu_jt.h"

#include "engine/context.h"
#include "engine/window.h"

void ChengxuTuichuJt::on_frame() {
  const engine::Input& input = context().input();
  if (!input.key_held(engine::Key::Escape) && !input.key_held(engine::Key::Back) &&
      !input.key_held(engine::Key::Home) && !input.key_held(engine::Key::Menu))
    return;
  if (gameQuitDelegate)
    gameQuitDelegate();
  else
    engine::QuitRequest::of(context()).request();
}
