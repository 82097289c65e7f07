#!/usr/bin/env bash
# Makes everything the browser build needs from Debian's packages, and caches it.
#
# Installs emscripten, tcl and chromium; adds a deb-src entry in its own sources file; fetches the
# source packages of SDL2, SDL2_mixer, Bullet, SQLite and Dear ImGui with `apt-get source` at exactly the
# versions of the installed -dev packages and builds them with emcmake/emcc; GoogleTest is built from
# the googletest package's sources. Header-only libraries (fmt, spdlog, GLM, CLI11, stb, JSON) come from
# their -dev packages. The result is a prefix (include/, lib/) in a cache folder keyed by all those
# versions and by this script, so a later run with the same versions costs nothing. The prefix is
# linked at build/web-deps, where the web preset looks.
#
# Emscripten's own ports (-sUSE_SDL=2 and friends) download from the internet and are never used.
#   scripts/web-deps.sh [--packages-only]     --packages-only: install the packages, build nothing
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

tools=(emscripten tcl chromium dpkg-dev)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash scripts/install-deps.sh  # the -dev packages whose versions name the sources
[ "${1:-}" != "--packages-only" ] || exit 0  # CI installs every package before anything runs beside

# Source package <- the installed package that fixes its version.
declare -A sources=([libsdl2]=libsdl2-dev [libsdl2-mixer]=libsdl2-mixer-dev [bullet]=libbullet-dev
                   [sqlite3]=libsqlite3-dev [imgui]=libimgui-dev)
headers=(libfmt-dev libspdlog-dev libglm-dev libcli11-dev libstb-dev nlohmann-json3-dev googletest emscripten)
version() { dpkg-query -W -f='${source:Version}' "$1"; }

key_text="$(sha256sum "$0" | cut -c1-16)"
for s in $(printf '%s\n' "${!sources[@]}" | sort); do key_text+=" $s=$(version "${sources[$s]}")"; done
for p in "${headers[@]}"; do key_text+=" $p=$(version "$p")"; done
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
cache="${STARHAUL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/starhaul-web}"
prefix="$cache/$key"

link_prefix() {
  mkdir -p build
  ln -sfn "$prefix" build/web-deps
  echo "web dependencies: $prefix"
}
if [ -f "$prefix/.complete" ]; then
  link_prefix
  exit 0
fi

export NODE_PATH=/usr/share/nodejs  # emcc's own JS tools need Debian's acorn
jobs="$(nproc)"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
echo "Building web dependencies into $prefix ($key_text)"

# apt-get source needs a deb-src entry; ours lives in its own file, mirroring the binary sources.
src_list=/etc/apt/sources.list.d/starhaul-src.sources
if [ ! -f "$src_list" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$src_list" >/dev/null
  else
    . /etc/os-release
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$VERSION_CODENAME" "$VERSION_CODENAME" | $SUDO tee "$src_list" >/dev/null
  fi
  $SUDO apt-get update -qq
fi
fetch() {  # fetch <source package>: unpacks it and prints its folder
  local pkg="$1" ver
  ver="$(version "${sources[$pkg]}")"
  (cd "$work" && apt-get source -qq --only-source "$pkg=$ver" >/dev/null 2>&1 ||
     { $SUDO apt-get update -qq && apt-get source -qq --only-source "$pkg=$ver" >/dev/null; })
  find "$work" -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" | head -1
}

cflags="-O2"

build_sdl2() {  # SDL's own Emscripten configuration and backends, compiled directly (its CMake
  local src objs  # configure runs hundreds of slow checks to learn what that header already says)
  src="$(fetch libsdl2)"
  mkdir -p "$work/sdl2-obj" "$prefix/include/SDL2"
  (cd "$src/src" && ls *.c {atomic,audio,cpuinfo,dynapi,events,file,haptic,joystick,libm,locale,misc}/*.c \
     {power,render,sensor,stdlib,thread,timer,video}/*.c audio/{emscripten,dummy,disk}/*.c \
     filesystem/emscripten/*.c haptic/dummy/*.c joystick/{emscripten,virtual}/*.c loadso/dlopen/*.c \
     locale/emscripten/*.c misc/emscripten/*.c power/emscripten/*.c render/{software,opengles2}/*.c \
     sensor/dummy/*.c thread/generic/*.c timer/unix/*.c video/{emscripten,yuv2rgb}/*.c) >"$work/sdl2.list"
  (cd "$src/src" && xargs -P "$jobs" -I{} sh -c \
     'emcc '"$cflags"' -I../include -w -c {} -o "$0/$(echo {} | tr / _).o"' "$work/sdl2-obj" <"$work/sdl2.list")
  objs=("$work"/sdl2-obj/*.o)
  [ "${#objs[@]}" -eq "$(wc -l <"$work/sdl2.list")" ] || { echo "SDL2 did not build" >&2; return 1; }
  emar rcs "$prefix/lib/libSDL2.a" "${objs[@]}"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
}

build_mixer() {  # the mixer alone: the game's sounds are WAV images, which SDL itself decodes
  local src objs=()
  src="$(fetch libsdl2-mixer)"
  mkdir -p "$work/mixer-obj"
  for f in "$src"/src/*.c "$src"/src/codecs/load_aiff.c "$src"/src/codecs/load_voc.c; do
    emcc $cflags -I"$prefix/include/SDL2" -I"$src/include" -I"$src/src" -I"$src/src/codecs" -w -c "$f" \
      -o "$work/mixer-obj/$(basename "$f").o" &
    objs+=("$work/mixer-obj/$(basename "$f").o")
  done
  wait
  emar rcs "$prefix/lib/libSDL2_mixer.a" "${objs[@]}"
  cp "$src"/include/SDL_mixer.h "$prefix/include/SDL2/"
}

build_bullet() {  # the game uses only collision detection and the maths under it
  local src
  src="$(fetch bullet)"
  emcmake cmake -S "$src" -B "$work/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_SHARED_LIBS=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_BULLET3=OFF -DUSE_DOUBLE_PRECISION=OFF >/dev/null
  cmake --build "$work/bullet-build" -j"$jobs" --target BulletCollision LinearMath >/dev/null
  find "$work/bullet-build" -name 'libBulletCollision.a' -o -name 'libLinearMath.a' | xargs -I{} cp {} "$prefix/lib/"
  mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -print0 | tar -c --null -T - -f -) | tar -x -C "$prefix/include/bullet"
}

build_sqlite() {  # the amalgamation is made natively (its generators need tcl), then compiled once
  local src
  src="$(fetch sqlite3)"
  mkdir -p "$work/sqlite-native"
  (cd "$work/sqlite-native" && "$src/configure" --quiet >/dev/null && make -s sqlite3.c sqlite3.h >/dev/null)
  emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -c "$work/sqlite-native/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite-native/sqlite3.h" "$prefix/include/"
}

build_imgui() {  # the core and the SDL2 and OpenGL3 (ES3) backends, as the game uses them
  local src objs=()
  src="$(fetch imgui)"
  mkdir -p "$prefix/include/imgui/backends" "$work/imgui-obj"
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ $cflags -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2" -c "$src/$f.cpp" \
      -o "$work/imgui-obj/$(basename "$f").o" &
    objs+=("$work/imgui-obj/$(basename "$f").o")
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$src"/*.h "$prefix/include/imgui/"  # laid out as Debian's libimgui-dev has them
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
}

build_gtest() {
  emcmake cmake -S /usr/src/googletest -B "$work/gtest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=ON >/dev/null
  cmake --build "$work/gtest-build" -j"$jobs" >/dev/null
  cmake --install "$work/gtest-build" >/dev/null
}

copy_headers() {
  cp -r /usr/include/fmt /usr/include/spdlog /usr/include/glm /usr/include/CLI /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"  # its package file, found from the prefix
  cp /usr/include/stb/stb_image_write.h "$prefix/include/"
}

copy_headers
build_sdl2  # ImGui's SDL backend needs SDL's headers first
build_imgui &
build_mixer &
build_bullet &
build_sqlite &
build_gtest &
for job in $(jobs -p); do wait "$job"; done
printf '%s\n' "$key_text" > "$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
find "$cache" -mindepth 1 -maxdepth 1 ! -name "$key" -exec rm -rf {} +  # builds of other versions
link_prefix
