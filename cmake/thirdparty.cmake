# Header-only Debian libraries (nlohmann-json, glm, stb) as one interface target.
# Under Emscripten, /usr/include must never be on the include path (it would shadow the
# wasm sysroot), so the build tree gets a folder of symlinks to just these libraries.
add_library(thirdparty_headers INTERFACE)
if(EMSCRIPTEN)
  set(_inc "${CMAKE_BINARY_DIR}/inc")
  file(MAKE_DIRECTORY "${_inc}")
  foreach(_lib nlohmann glm stb)
    if(NOT EXISTS "${_inc}/${_lib}")
      file(CREATE_LINK "/usr/include/${_lib}" "${_inc}/${_lib}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(thirdparty_headers SYSTEM INTERFACE "${_inc}")
else()
  find_package(nlohmann_json 3 CONFIG REQUIRED)
  find_package(glm CONFIG REQUIRED)
  target_link_libraries(thirdparty_headers INTERFACE nlohmann_json::nlohmann_json glm::glm)
  target_include_directories(thirdparty_headers SYSTEM INTERFACE /usr/include/stb)
endif()
# glm: radians everywhere, depth 0..1 is not assumed; no experimental warnings.
target_compile_definitions(thirdparty_headers INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
