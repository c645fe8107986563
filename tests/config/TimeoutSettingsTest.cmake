# The time-out settings a build accepts. Run by CTest in script mode:
#   cmake -DGW_SOURCE_DIR=<source folder> -P TimeoutSettingsTest.cmake
include(${GW_SOURCE_DIR}/config/SettingChecks.cmake)

# Rows of "<value>=<accepted|refused>".
set(rows
  "0=refused"  # no bound at all
  "1=accepted"
  "20000=accepted"
  "29999=accepted"
  "30000=refused"  # no shorter than the loading overlay's time-out
  "120000=refused"
  "-5=refused"
  "1.5=refused"
  "ten=refused"
  "=refused")
set(failed 0)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^(.*)=(accepted|refused)$" _ "${row}")
  set(value "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_2}")
  gw_timeout_problem(GW_SOCKET_TIMEOUT_MS "${value}" problem)
  if(problem)
    set(got refused)
  else()
    set(got accepted)
  endif()
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "time-out '${value}': ${got}, expected ${expected} ${problem}")
    set(failed 1)
  elseif(problem AND NOT problem MATCHES "^GW_SOCKET_TIMEOUT_MS ")
    message(SEND_ERROR "time-out '${value}': the message does not name the setting: ${problem}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "time-out settings checked wrongly")
endif()
