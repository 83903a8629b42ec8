# Sums the calls of a callgrind profile made from code in platform/window/ to functions in platform/gdi/: the
# window service's calls into the drawing service. File names are compressed as "(id) name" on first use and
# "(id)" after; a cost line's file is the function's (fl=) unless an inlined one (fi=, fe=) stands in for it.
function file_of(value,    id) {
  if (match(value, /^\([0-9]+\)/)) {
    id = substr(value, 2, RLENGTH - 2)
    if (length(value) > RLENGTH) names[id] = substr(value, RLENGTH + 2)
    return names[id]
  }
  return value
}
/^fl=/ { here = file_of(substr($0, 4)); fn_file = here; next }
/^f[ie]=/ { here = file_of(substr($0, 4)); next }
/^fn=/ { here = fn_file; next }
/^cf[il]=/ { callee = file_of(substr($0, 5)); next }
/^calls=/ {
  split(substr($0, 7), parts, " ")
  if (here ~ /\/platform\/window\// && callee ~ /\/platform\/gdi\//) total += parts[1]
  callee = ""
  next
}
END { print total + 0 }
