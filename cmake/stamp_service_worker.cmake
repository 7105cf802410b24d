# Writes WEB/sw.js from TEMPLATE with __BUILD_ID__ replaced by a hash of the files the service
# worker caches, so every change to the app shell gives the cache a new name. The file is
# rewritten only when its text changes.
#   cmake -DTEMPLATE=assets/web/sw.js -DWEB=build-web/web -P stamp_service_worker.cmake
cmake_minimum_required(VERSION 3.25)
set(_hashes "")
foreach(_file index.html digitrunner.js digitrunner.wasm digitrunner.data manifest.webmanifest
        icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
  if(EXISTS "${WEB}/${_file}")
    file(SHA256 "${WEB}/${_file}" _h)
    string(APPEND _hashes "${_file}:${_h};")
  endif()
endforeach()
string(SHA256 _id "${_hashes}")
string(SUBSTRING "${_id}" 0 16 BUILD_ID)
file(READ "${TEMPLATE}" _text)
string(REPLACE "__BUILD_ID__" "${BUILD_ID}" _text "${_text}")
set(_out "${WEB}/sw.js")
if(EXISTS "${_out}")
  file(READ "${_out}" _old)
  if(_old STREQUAL _text)
    return()
  endif()
endif()
file(WRITE "${_out}" "${_text}")
