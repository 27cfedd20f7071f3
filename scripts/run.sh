#!/usr/bin/env bash
# Installs, builds the programs and the database tool, creates the embedded demo databases and
# library when absent, writes the program's INI file pointing at them and starts the program:
# the content program, or the testing or training program when the first argument is RoviZarira
# or ZudiRovuruv. The other arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build RiduZuzuvu RoviZarira ZudiRovuruv makedb

# The embedded engine needs a lock folder the user can write.
export FIREBIRD_LOCK="${FIREBIRD_LOCK:-${XDG_RUNTIME_DIR:-/tmp}/dodo-firebird-$(id -u)}"
mkdir -p "$FIREBIRD_LOCK"

demo="$PWD/demo"
if [ ! -e "$demo/RAZU_BTZ.FDB" ]; then
  ./build/tools/makedb --demo "$demo"
fi


if [ "${1:-}" = ZudiRovuruv ]; then
  shift
  ini="build/trainer/ZudiRovuruv.INI"
  # The training program reads only the question bank and the library.
  [ -e "$ini" ] || cat > "$ini" <<INI
[DB_BTZ]
Name=$demo/RAZU_BTZ.FDB
[Library]
Katalog=$demo/Lib/Index.htm
INI
  exec ./build/trainer/ZudiRovuruv "$@"
fi

program=build/editor/RiduZuzuvu
if [ "${1:-}" = RoviZarira ]; then
  program=build/tester/RoviZarira
  shift
fi

ini="$program.INI"
# Only a first run writes it: later the settings dialogs keep it.
[ -e "$ini" ] || cat > "$ini" <<INI
[DB_BTZ]
Name=$demo/RAZU_BTZ.FDB
[DB_Pers]
Name=$demo/RAZU_PERSON.FDB
[DB_Prot]
Name=$demo/RAZU_PROT.FDB
[Library]
Katalog=$demo/Lib/Index.htm
INI

exec "./$program" "$@"
