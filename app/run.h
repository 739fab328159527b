// One run of the program: builds the context and the scene, runs the loop, reports.
#pragma once

#include "app/options.h"

namespace splitfire {

int run(const Options& options, const char* argv0);

}  // namespace splitfire
