# The browser build (emscripten, scripts/web.sh). The header-only libraries
# come from the host's Debian packages; only their own folders are put on the
# include path, never the host's /usr/include, whose C library headers are
# not the browser's.
set(WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${WEB_HOST_INCLUDE})
foreach(dir nlohmann fmt glm stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "the web build needs /usr/include/${dir} (scripts/deps.sh)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WEB_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${WEB_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS web_json)
add_library(web_fmt INTERFACE)
target_include_directories(web_fmt SYSTEM INTERFACE ${WEB_HOST_INCLUDE})
target_compile_definitions(web_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS web_fmt)
add_library(web_glm INTERFACE)
target_include_directories(web_glm SYSTEM INTERFACE ${WEB_HOST_INCLUDE})
add_library(glm::glm ALIAS web_glm)
add_library(web_stb INTERFACE)
target_include_directories(web_stb SYSTEM INTERFACE ${WEB_HOST_INCLUDE}/stb)
add_library(PkgConfig::STB ALIAS web_stb)
set(STB_FOUND ON)

# C++ exceptions carry content and save-file errors: catching them is on.
# The routines' coroutines hand control on by tail calls (symmetric
# transfer), which this compiler emits only with WebAssembly tail calls.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
# Standard headers the toolchain's C++ library lacks.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/engine/backend/web/include)
