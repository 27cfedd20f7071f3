#!/usr/bin/env bash
# Installs the packages, configures a build folder and builds in it.
#
#   build.sh FOLDER [TARGET...] [-- CMAKE-OPTION...]
#
# Without targets it builds everything the folder's configuration builds by default.
# The compiler cache is used when it is installed.
# DODO_JOBS in the environment sets how many compilations run at once (default: the cores, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  targets+=("$1")
  shift
done
[ $# -gt 0 ] && shift

bash scripts/setup.sh
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if command -v ccache > /dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Lets the cache serve the compilations that use a precompiled header.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # Paths inside the checkout are hashed relative to it, so clones and worktrees of the project
  # share what the cache holds.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
jobs=${DODO_JOBS:-$(nproc)}; [ "$jobs" -gt 8 ] && jobs=8
cmake -S . -B "$dir" "${options[@]}" "$@" > "$dir-configure.log" 2>&1 || { cat "$dir-configure.log"; exit 1; }
rm -f "$dir-configure.log"
cmake --build "$dir" -j "$jobs" ${targets[@]+--target "${targets[@]}"}
