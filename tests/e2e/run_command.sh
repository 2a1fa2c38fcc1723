#!/usr/bin/env bash
# The README's run command, scripts/run.sh, gives the whole program: its build folder holds, beside
# the program, everything the program uses there (the sample data, the update information file and
# the user's guide that Help "Contents" opens), and the program is started.
# It runs on a view of the project with a build folder of its own (the developer's build/ is not
# touched). Configuring and the steps that place the data are real; the compiler and the linker are
# stand-ins (the CMake launcher variables), since compiling again proves nothing here: objects come
# out empty and the program is a script that says it ran.
set -uo pipefail
source "$(dirname "$0")/checks.bash"
project=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
view="$work/project"
mkdir "$view"
for entry in "$project"/* "$project"/.[!.]*; do
    case "$(basename "$entry")" in
        build* | .git) ;;
        *) ln -s "$entry" "$view/" ;;
    esac
done

# The stand-ins: CMake's own compiler checks (run in its scratch folders) use the real compiler.
cat >"$work/compile" <<'EOF'
#!/bin/sh
case "$PWD" in */CMakeFiles/CMakeScratch/*) exec "$@" ;; esac
while [ $# -gt 0 ]; do
    case "$1" in
        -o) : >"$2" ;;
        -MF) printf 'object:\n' >"$2" ;;
    esac
    shift
done
EOF
cat >"$work/link" <<'EOF'
#!/bin/sh
case "$PWD" in */CMakeFiles/CMakeScratch/*) exec "$@" ;; esac
while [ $# -gt 0 ]; do
    [ "$1" = -o ] && printf '#!/bin/sh\necho "the program ran with: $*"\n' >"$2" && chmod +x "$2"
    shift
done
EOF
chmod +x "$work/compile" "$work/link"

(cd "$view" && CMAKE_CXX_COMPILER_LAUNCHER="$work/compile" CMAKE_CXX_LINKER_LAUNCHER="$work/link" \
    scripts/run.sh -tree=Letter) >"$work/out" 2>&1
status=$?
check "the run command succeeds (status $status; $(tail -3 "$work/out" | tr '\n' ' '))" test "$status" = 0
check "it starts the program with the arguments given" grep -qx 'the program ran with: -tree=Letter' "$work/out"
bin="$view/build/bin"
check "the build folder holds the program" test -x "$bin/quillmix"
check "the build folder holds the user's guide as docs/ has it" cmp -s "$bin/user-guide.html" "$project/docs/user-guide.html"
for sample in "$project"/resources/userdata/*/*; do
    name=${sample#"$project/resources/userdata/"}
    check "the build folder holds the sample $name" cmp -s "$bin/userdata/$name" "$sample"
done
check "the build folder holds the update information file" test -s "$bin/Quillmix.pqupdate"
check "the run command builds no tests" test ! -e "$view/build/tests"
report
