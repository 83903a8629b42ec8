# Sourced: on_exit CMD runs CMD when the shell exits, on every path; commands added later run first, and an exit
# trap the shell had before on_exit was first used runs last.
on_exit() {
  if [ -z "${velmorin_exit_hooks_set:-}" ]; then
    velmorin_exit_hooks_set=1
    velmorin_exit_hooks=()
    local previous
    previous=$(trap -p EXIT)
    previous=${previous#trap -- \'}
    previous=${previous%\' EXIT}
    [ -n "$previous" ] && velmorin_exit_hooks=("$previous")
  fi
  velmorin_exit_hooks=("$1" "${velmorin_exit_hooks[@]}")
  trap 'for velmorin_hook in "${velmorin_exit_hooks[@]}"; do eval "$velmorin_hook" || true; done' EXIT
}
