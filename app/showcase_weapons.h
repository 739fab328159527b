// The eight secondary weapons side by side, each caught firing: a sheet to judge their looks
// (`--showcase weapons` with `--screenshot`). The shots are posed, not simulated, so every
// frame of the sheet shows the same moment.
#pragma once

namespace engine {
class Context;
}

namespace splitfire {

void build_weapons_sheet(engine::Context& context);

}  // namespace splitfire
