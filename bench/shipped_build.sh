# Sourced by the benchmark scripts: where and how the program as it ships is
# built. Settings by environment: BUILD (build folder root, default build),
# JOBS.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${BUILD:-build}
[[ $build_root = /* ]] || build_root=$root/$build_root
build=$build_root/bench
jobs=${JOBS:-$(nproc)}

# Builds the targets (;-separated) of the program as it ships: a Release
# build optimised by a training run's profile (cmake/profiled_build.cmake).
# Every script builds with the same options, so that they share the folder.
build_shipped() {
  cmake -DBUILD="$build" -DJOBS="$jobs" -DOPTIONS=-DTOMEDESK_BENCH=ON -DTARGETS="$1" \
    -P "$root/cmake/profiled_build.cmake" >/dev/null
}
