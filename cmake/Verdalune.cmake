# Shared build helpers. Every module folder declares one library with verdalune_module();
# layer folders pick up their module folders by themselves, so adding a module never
# means editing a shared list.

find_package(PkgConfig REQUIRED)

# Warnings for our own code only; system headers stay quiet.
function(verdalune_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough
    -Werror)
  # GCC 12 reports std::string copies as overlapping memcpy at -O2 and above (a known false
  # positive of its -Wrestrict), which would fail every release build.
  # Likewise, the allocation-counting operator new of tests and benchmarks is reported as
  # mismatched with the library's sized delete once inlined.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-mismatched-new-delete>)
endfunction()

# Modules are object libraries: an executable gets every object file of every module it uses,
# so component and asset types that register themselves from static initialisers are never
# dropped by the linker. Between modules a link only carries usage requirements; executables
# link the whole closure of their modules once (verdalune_link_whole).

# verdalune_module(NAME <target> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# Builds every .cpp in the calling folder into the module <target>.
function(verdalune_module)
  cmake_parse_arguments(M "" "NAME" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _sources)
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${M_NAME}_module.cpp)
    if(NOT EXISTS ${_stub})
      file(WRITE ${_stub} "// ${M_NAME} is header-only.\n")
    endif()
    set(_sources ${_stub})
  endif()
  add_library(${M_NAME} OBJECT ${_sources} ${_headers})
  target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  verdalune_warnings(${M_NAME})
  set(_ours)
  set(_external)
  foreach(dep ${M_PUBLIC_DEPS} ${M_PRIVATE_DEPS})
    if(dep MATCHES "^(platform|framework|game)_")
      list(APPEND _ours ${dep})
    else()
      list(APPEND _external ${dep})
    endif()
  endforeach()
  set_target_properties(${M_NAME} PROPERTIES VERDALUNE_DEPS "${_ours}" VERDALUNE_EXTERNAL_DEPS "${_external}")
  set_property(GLOBAL APPEND PROPERTY VERDALUNE_MODULES ${M_NAME})
endfunction()

# Writes every module's folder and declared dependencies to <file> as JSON, so the include
# checker (tools/check_layers.py) knows the graph the build was told about. Called once every
# module is declared.
function(verdalune_write_module_graph file)
  get_property(_modules GLOBAL PROPERTY VERDALUNE_MODULES)
  set(_json "{}")
  foreach(m ${_modules})
    get_target_property(_dir ${m} SOURCE_DIR)
    file(RELATIVE_PATH _dir ${PROJECT_SOURCE_DIR} ${_dir})
    set(_entry "{}")
    string(JSON _entry SET "${_entry}" "dir" "\"${_dir}\"")
    foreach(kind deps external_deps)
      if(kind STREQUAL "deps")
        get_target_property(_list ${m} VERDALUNE_DEPS)
      else()
        get_target_property(_list ${m} VERDALUNE_EXTERNAL_DEPS)
      endif()
      if(NOT _list)
        set(_list)
      endif()
      set(_array "[]")
      set(_i 0)
      foreach(d ${_list})
        string(JSON _array SET "${_array}" ${_i} "\"${d}\"")
        math(EXPR _i "${_i} + 1")
      endforeach()
      string(JSON _entry SET "${_entry}" ${kind} "${_array}")
    endforeach()
    string(JSON _json SET "${_json}" ${m} "${_entry}")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${_json}\n" @ONLY)
endfunction()

function(_verdalune_closure out)
  set(_seen)
  set(_todo ${ARGN})
  while(_todo)
    list(POP_FRONT _todo _m)
    if(NOT _m IN_LIST _seen)
      list(APPEND _seen ${_m})
      get_target_property(_deps ${_m} VERDALUNE_DEPS)
      if(_deps)
        list(APPEND _todo ${_deps})
      endif()
    endif()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

# Links the given modules and everything they depend on into an executable.
function(verdalune_link_whole target)
  _verdalune_closure(_all ${ARGN})
  target_link_libraries(${target} PRIVATE ${_all})
endfunction()

# Adds every direct sub-folder of the calling folder that has a CMakeLists.txt.
function(verdalune_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(child ${_children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# verdalune_test(NAME <target> LIBS <modules...> [ENVIRONMENT <VAR=value...>])
# One GoogleTest executable from every .cpp in the calling folder; ENVIRONMENT adds variables to
# the ones every test runs with.
function(verdalune_test)
  cmake_parse_arguments(T "" "NAME" "LIBS;ENVIRONMENT" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${T_NAME} ${_sources})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # The modules that the shared guards of tests/common use: the platform's services, assets and log,
  # and, for tests above the platform, the engine and the pools (common/StaticServices.h).
  set(_guards platform_app platform_input platform_time platform_tween platform_assets platform_log)
  set(_above ${T_LIBS})
  list(FILTER _above INCLUDE REGEX "^(framework|game)_")
  if(_above)
    list(APPEND _guards framework_core framework_pools)
  endif()
  verdalune_link_whole(${T_NAME} ${T_LIBS} ${_guards})
  target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  verdalune_warnings(${T_NAME})
  target_compile_definitions(${T_NAME} PRIVATE
    VERDALUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VERDALUNE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(_environment SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ${T_ENVIRONMENT})
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${_environment}")
endfunction()
