# Sourced by the end-to-end scripts: named checks, counted, and the summary that ends a script.

passed=0
failed=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
    fi
}

# True once the command succeeds; false when it still fails after 20 s. For what the program does
# once a question has returned: its answer to the window's pings may come first.
eventually() {
    for _ in $(seq 400); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# Prints the counts; succeeds when no check failed.
report() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
