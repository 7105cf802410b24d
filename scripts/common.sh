# Shared by scripts/play and scripts/test: the build folders and how each is configured, so
# both scripts reuse the same builds.
#   build/       native, RelWithDebInfo (optimised, asserts on), tests and benchmarks
#   build-web/   Emscripten, Release; the static site is build-web/web/
#   build-asan/  native engine only, ASan + UBSan, Debug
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
  cmake -S "$ROOT" -B "$ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DDIGITRUNNER_SANITIZE=ON -DDIGITRUNNER_ENGINE_ONLY=ON -DDIGITRUNNER_BENCH=OFF
}
