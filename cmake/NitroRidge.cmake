# nr_module(NAME DIR [DEPS ...] [PRIVATE_DEPS ...])
# Builds every .cpp under DIR into a static library. Include paths are rooted at src/,
# so headers are included as "platform/object/GameObject.h".
function(nr_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE nr_warnings ${ARG_PRIVATE_DEPS})
    target_compile_definitions(${name} PUBLIC NR_ASSET_DIR="${NR_ASSET_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

include(GoogleTest)

# nr_test(NAME LABEL SOURCES... LIBS ...)
function(nr_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nr_testkit GTest::gtest GTest::gmock GTest::gtest_main nr_warnings)
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set(env "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;NR_ASSET_DIR=${NR_ASSET_DIR}")
  if(NR_SANITIZE AND ARG_LABEL MATCHES "render")
    # Mesa's JIT-compiled llvmpipe code leaks at exit in ways no suppression can name.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  # One CTest entry per test case, so a failure names the case. The cases are listed when
  # CTest runs (not at build time), and run from the build directory: tests find their data
  # through the source root.
  string(REPLACE ";" "\\;" env "${env}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
