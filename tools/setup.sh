#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds one build tree.
# Usage: tools/setup.sh [release|sanitize|fuzz|web]   (prints the build directory on the last line;
# for web, the folder of the page)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
flavour=${1:-release}

lists=("$root/tools/packages.txt")
# The fuzz build alone needs clang and its fuzzer runtime.
[[ $flavour == fuzz ]] && lists+=("$root/tools/packages-fuzz.txt")
# The web build alone needs emscripten, Debian's sources and a browser for its test.
[[ $flavour == web ]] && lists+=("$root/tools/packages-web.txt")
missing=()
while read -r pkg; do
  [[ -z $pkg || $pkg == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < <(cat "${lists[@]}")

if ((${#missing[@]})); then
  cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Run as root:  sudo sh -c '$cmd'" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}" >&2
  sh -c "$cmd" >&2
fi

if [[ $flavour == web ]]; then
  # The page's sound clips come from the desktop build's generator.
  host=$root/build/release
  [[ -f $host/build.ninja ]] || "$0" release >/dev/null
  cmake --build "$host" --target sounds >&2
  prefix=$("$root/tools/web_deps.sh" | tail -n 1)
  export EM_CACHE=$(dirname "$prefix")/em-cache EM_FROZEN_CACHE=
  # emscripten's JavaScript tools need Debian's node modules, whichever node runs them.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  dir=$root/build/web-cmake
  if [[ ! -f $dir/build.ninja ]]; then
    emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPLITFIRE_BENCH=OFF \
      -DSPLITFIRE_WEB_PREFIX="$prefix" -DSPLITFIRE_WEB_SOUNDS="$host/app/assets/Sounds" \
      -DSPLITFIRE_WEB_OUTPUT="$root/build/web" >&2
  fi
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake --build "$dir" -j "$((jobs > 8 ? 8 : jobs))" >&2
  echo "$root/build/web"
  exit 0
fi

case $flavour in
  release)  dir=$root/build/release; args=(-DCMAKE_BUILD_TYPE=Release) ;;
  # -O1 -g1: sanitizer builds stay quick to compile and still name the lines in a report.
  sanitize) dir=$root/build/sanitize; args=(-DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" -DSPLITFIRE_SANITIZE=ON) ;;
  fuzz)     dir=$root/build/fuzz; args=(-DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" -DCMAKE_CXX_COMPILER=clang++-14 -DSPLITFIRE_FUZZ=ON) ;;
  *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)
# A compiler cache makes rebuilds of the same sources (other checkouts, clean CI clones with a
# kept cache) nearly free; paths under the checkout are hashed relative to it.
# (Not for the fuzz build: the cache cannot see the coverage allowlist's contents.)
if [[ $flavour != fuzz ]] && command -v ccache >/dev/null; then
  args+=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$root;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache")
fi
if [[ ! -f $dir/build.ninja ]]; then
  cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >&2
fi
cmake --build "$dir" -j "$jobs" >&2
echo "$dir"
