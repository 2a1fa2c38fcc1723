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

# Prints the counts; succeeds when no check failed.
report() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
