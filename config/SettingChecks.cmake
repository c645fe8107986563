# Checks of build setting values, shared by BuildSettings.cmake and its test
# (tests/config), which runs them in script mode.

# Sets `out` to what is wrong with a time-out of `value` ms for `name`, or to
# an empty text when it is fine: a whole number from 1 to 29999. 0 would mean
# no bound at all, and a wait of 30 s or more would outlast the loading
# overlay's time-out, which reports the request as lost first.
function(gw_timeout_problem name value out)
  if(NOT "${value}" MATCHES "^[0-9]+$")
    set(problem "${name} must be a whole number of milliseconds (got '${value}')")
  elseif(value LESS 1 OR value GREATER 29999)
    set(problem "${name} must be from 1 to 29999 ms, below the loading overlay's 30 s (got ${value})")
  else()
    set(problem "")
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()
