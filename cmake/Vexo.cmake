# Shared build helpers: warnings, sanitizers, one library per folder, tests.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

add_library(vexo_options INTERFACE)
target_compile_options(vexo_options INTERFACE -Wall -Wextra)
# GCC 12's optimiser reports -Wrestrict inside libstdc++'s own string concatenation (GCC bug
# 105329), for code that is correct; the diagnostic is off for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vexo_options INTERFACE -Wno-restrict)
endif()
target_include_directories(vexo_options INTERFACE ${PROJECT_SOURCE_DIR})
if(VEXO_SANITIZE)
  target_compile_options(vexo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(vexo_options INTERFACE -fsanitize=address,undefined)
endif()

# The folder holding resources the build generates (textures, music, clips, text resources).
set(VEXO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated CACHE INTERNAL "")
set(VEXO_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/resources CACHE INTERNAL "")

# vexo_module(<target> [DEPS ...]): a library built from every .cpp in the calling folder
# (recursively). A folder with no sources yet is an interface library, so the graph stands
# before every layer is written.
function(vexo_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC vexo_options ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vexo_options ${M_DEPS})
  endif()
endfunction()

# vexo_test(<name> SOURCES ... LIBS ... [LABELS ...]): one GoogleTest executable under CTest.
function(vexo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vexo_options ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
  # The environment is set by a CTest include that runs after the discovered tests are defined:
  # passed through gtest_discover_tests' PROPERTIES, a list value loses all but its first item.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "foreach(t IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;VEXO_RESOURCE_ROOTS=${VEXO_RESOURCE_DIR}:${VEXO_GENERATED_DIR}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()
