# The install and package checks' shared counting: sourced, not run.
# check WHAT COMMAND... counts a failure when COMMAND fails; finish exits
# with the result of them all.
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
check() {
    local what=$1
    shift
    "$@" || fail "$what"
}
finish() {
    [ "$failures" = 0 ] && echo "all checks passed"
    [ "$failures" = 0 ]
    exit $?
}
