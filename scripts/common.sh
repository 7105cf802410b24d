# Shared by scripts/play and scripts/test: the build folders and how each is configured, so
# both scripts reuse the same builds.
#   build/       native, RelWithDebInfo (optimised, asserts on), tests and benchmarks
#   build-web/   Emscripten, Release; the static site is build-web/web/
#   build-asan/  native, clang, ASan + UBSan at -O1 with line tables, tests and the libFuzzer
#                targets of tests/fuzz/, no benchmarks
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc)"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

configure_native() {
  cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDIGITRUNNER_TESTS=ON -DDIGITRUNNER_BENCH=ON
}
configure_web() {
  emcmake cmake -S "$ROOT" -B "$ROOT/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release
}
configure_asan() {
  # -O1: far quicker to build and run than -O0, and the reports still name the lines.
  cmake -S "$ROOT" -B "$ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
    -DDIGITRUNNER_SANITIZE=ON -DDIGITRUNNER_FUZZ=ON -DDIGITRUNNER_BENCH=OFF
}
