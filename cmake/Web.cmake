# The browser build (Emscripten). Its C libraries come from tools/setup-web.sh's cache
# (VERDALUNE_WEB_PREFIX); header-only ones are linked into that cache from Debian's -dev packages,
# since the host's /usr/include must never reach the WebAssembly compiler. The stand-ins under
# cmake/web make the find_package calls of the module folders resolve to those targets.

set(VERDALUNE_WEB_PREFIX "$ENV{HOME}/.cache/verdalune-web/prefix" CACHE PATH
    "Where tools/setup-web.sh installed the WebAssembly libraries")
if(NOT EXISTS ${VERDALUNE_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "${VERDALUNE_WEB_PREFIX}: the WebAssembly libraries are missing; run tools/setup-web.sh.")
endif()

set(ENV{PKG_CONFIG_LIBDIR} ${VERDALUNE_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/web)
foreach(package spdlog nlohmann_json CLI11)
  set(${package}_DIR ${PROJECT_SOURCE_DIR}/cmake/web CACHE PATH "" FORCE)
endforeach()

add_library(verdalune_web_headers INTERFACE IMPORTED GLOBAL)
target_include_directories(verdalune_web_headers INTERFACE ${VERDALUNE_WEB_PREFIX}/include)

# spdlog and fmt header-only: Debian's compiled libraries are host code.
add_library(spdlog::spdlog INTERFACE IMPORTED GLOBAL)
target_link_libraries(spdlog::spdlog INTERFACE verdalune_web_headers)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY
                                                    SPDLOG_NO_THREAD_ID)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_link_libraries(nlohmann_json::nlohmann_json INTERFACE verdalune_web_headers)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_link_libraries(CLI11::CLI11 INTERFACE verdalune_web_headers)
add_library(SQLite::SQLite3 STATIC IMPORTED GLOBAL)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${VERDALUNE_WEB_PREFIX}/lib/libsqlite3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${VERDALUNE_WEB_PREFIX}/include)

# C++ exceptions are caught (the asset readers report bad files by them); WebGL 2 only.
add_compile_options(-sUSE_SDL=0 -fexceptions)
# Header-only libraries (GLM among them) are found where desktops find them in /usr/include.
include_directories(SYSTEM ${VERDALUNE_WEB_PREFIX}/include)
# What libc++ 13 lacks of C++20, for C++ sources only.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/web/StdCompat.h>")
add_link_options(-L${VERDALUNE_WEB_PREFIX}/lib -fexceptions -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
                 -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0 -lidbfs.js -lopenal)
