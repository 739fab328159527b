#!/usr/bin/env bash
# Builds the C libraries the game links for WebAssembly from their Debian source packages, into a
# cache outside the checkout keyed by the compiler's and each library's version: a machine that
# keeps its home builds them once. emscripten's own ports would download at build time, which we
# may not do. Only what the game reads is switched on: WAV sound, PNG pictures (through the
# decoder SDL_image carries itself), one font renderer with shaping.
# Usage: tools/web_deps.sh   (prints the install prefix on the last line)
set -euo pipefail
em_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
cache=${SPLITFIRE_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/splitfire-web/emscripten-$em_version}
# Debian freezes its own cache; ours is built on first use (headers, libc, ...).
export EM_CACHE=$cache/em-cache EM_FROZEN_CACHE=
src=$cache/src
prefix=$cache/prefix
mkdir -p "$EM_CACHE" "$src" "$prefix"
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 8)) && jobs=8

# Debian's source packages through a private list, so the system's apt state is left alone.
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)
fetch_sources() {
  [[ -f $apt_dir/updated ]] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local key=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$key] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$key] http://deb.debian.org/debian-security bookworm-security main
EOF
  apt-get "${apt_opts[@]}" update >&2
  touch "$apt_dir/updated"
}

# Unpacks source package $1 (patched as Debian ships it) and prints its folder, $2-VERSION.
unpack() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$2-[0-9]*" | head -n 1)
  if [[ -z $dir ]]; then
    fetch_sources
    (cd "$src" && apt-get "${apt_opts[@]}" source --only-source "$pkg" >&2)
    dir=$(find "$src" -maxdepth 1 -type d -name "$2-[0-9]*" | head -n 1)
  fi
  [[ -n $dir ]] || { echo "web_deps: no source folder for $pkg" >&2; exit 1; }
  echo "$dir"
}

# Configures, builds and installs one CMake project unless its stamp (name and version) exists.
build() {
  local name=$1 dir=$2
  shift 2
  local stamp=$prefix/.built-$(basename "$dir")
  [[ -f $stamp ]] && return
  echo "web_deps: building $(basename "$dir") for WebAssembly" >&2
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$cache/build/$name" -j "$jobs" >&2
  cmake --install "$cache/build/$name" >&2
  rm -rf "$cache/build/$name"
  touch "$stamp"
}

# Only the subsystems the game uses: video, events, audio, timers.
build sdl2 "$(unpack libsdl2 libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
  -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
build freetype "$(unpack freetype freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build harfbuzz "$(unpack harfbuzz harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
build sdl2-ttf "$(unpack libsdl2-ttf libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
build box2d "$(unpack box2d box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
build pugixml "$(unpack pugixml pugixml)" -DPUGIXML_BUILD_TESTS=OFF
build sdl2-mixer "$(unpack libsdl2-mixer libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF
build sdl2-image "$(unpack libsdl2-image libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# Header-only libraries come from the system's own packages (the same versions the desktop
# build uses); linked in one by one so the system's C headers stay out of the web build.
mkdir -p "$prefix/include"
for h in nlohmann CLI spdlog fmt; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done
echo "$prefix"
