# Build settings of the client. Every server address, port and secret the
# client uses is set here and reaches the code only through the generated
# header BuildConfig.h. The defaults point at the bundled local test server
# and the generated sample resource pack; a release build overrides them
# (e.g. -DGW_CIPHER_KEY=... or a preloaded cache file, cmake -C).

set(GW_GAME_VERSION      "20140618"   CACHE STRING "Protocol version sent in every envelope")
set(GW_LOGIN_SERVER      "127.0.0.1"  CACHE STRING "Login server (dotted IPv4): gateway start address and login-URL host")
set(GW_GATEWAY_PORT      "20202"      CACHE STRING "Gateway and game server start port")
set(GW_LOGIN_URL_PORT    "21006"      CACHE STRING "HTTP port of the login-URL lookup")
set(GW_VERIFY_SERVER     "127.0.0.1"  CACHE STRING "Host of the channel session check")
set(GW_VERIFY_PORT       "21007"      CACHE STRING "HTTP port of the channel session check")
set(GW_WEB_HOST          "127.0.0.1"  CACHE STRING "Web server host for the news, help and update pages")
set(GW_REPAIR_URL        "http://127.0.0.1/repair.html" CACHE STRING "Repair page opened from the server-error alert")
set(GW_CHANNEL_CODE      "25"         CACHE STRING "Publishing channel code (ispCode)")
set(GW_FRAME_CAP         "16777216"   CACHE STRING "Largest reply body accepted from a server, in bytes")
# Time-outs: 1 to 29999 ms, below the loading overlay's 30 s (checked below).
set(GW_SOCKET_TIMEOUT_MS "20000"      CACHE STRING "Deadline of a request's whole socket exchange (connect, send, reply), in ms")
set(GW_HTTP_CONNECT_TIMEOUT_MS "10000" CACHE STRING "HTTP connect time-out, in ms")
set(GW_HTTP_TOTAL_TIMEOUT_MS   "20000" CACHE STRING "HTTP total time-out, in ms")
set(GW_GAME_LOGIN_TOKEN  "gamelogin"        CACHE STRING "device_token of the game logins when no push token is used: 9 characters")
set(GW_HOME_REFRESH_TOKEN "homeref"         CACHE STRING "device_token of the home refresh when no push token is used: 7 characters")

# Secrets: configuration values, never literals in the code, never logged.
set(GW_CIPHER_KEY        "5a3c9e1f07b2d846" CACHE STRING "RC4 key of the socket frames: 16 lowercase hex characters")
set(GW_ARCHIVE_PASSWORD  "grailwickpak204"  CACHE STRING "Password of the resource archives")
set(GW_DEVICE_PASSWORD   "dvb"              CACHE STRING "Fixed password of device-bound accounts: three lowercase letters")

include(${CMAKE_CURRENT_LIST_DIR}/SettingChecks.cmake)
foreach(_gw_timeout GW_SOCKET_TIMEOUT_MS GW_HTTP_CONNECT_TIMEOUT_MS GW_HTTP_TOTAL_TIMEOUT_MS)
  gw_timeout_problem(${_gw_timeout} "${${_gw_timeout}}" _gw_problem)
  if(_gw_problem)
    message(FATAL_ERROR "${_gw_problem}")
  endif()
endforeach()

string(LENGTH "${GW_CIPHER_KEY}" _gw_key_len)
if(NOT _gw_key_len EQUAL 16)
  message(FATAL_ERROR "GW_CIPHER_KEY must be 16 characters")
endif()

string(LENGTH "${GW_DEVICE_PASSWORD}" _gw_password_len)
if(NOT _gw_password_len EQUAL 3)
  message(FATAL_ERROR "GW_DEVICE_PASSWORD must be 3 characters")
endif()

string(LENGTH "${GW_GAME_LOGIN_TOKEN}" _gw_token_len)
if(NOT _gw_token_len EQUAL 9)
  message(FATAL_ERROR "GW_GAME_LOGIN_TOKEN must be 9 characters")
endif()
string(LENGTH "${GW_HOME_REFRESH_TOKEN}" _gw_token_len)
if(NOT _gw_token_len EQUAL 7)
  message(FATAL_ERROR "GW_HOME_REFRESH_TOKEN must be 7 characters")
endif()

set(GW_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(GW_BUILD_CONFIG_HEADER ${GW_GENERATED_DIR}/BuildConfig.h)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/config/BuildConfig.h.in ${GW_BUILD_CONFIG_HEADER} @ONLY)
