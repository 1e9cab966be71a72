# One static library per folder, built from every source in it, so a module is
# added by creating its folder and one line naming its dependencies.
function(hunt_module target dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

# In the optimized builds the test programs' own files are compiled without
# optimization: what they check is the game library, which stays optimized,
# and the test code's speed does not matter, while optimizing the large test
# batches was a third of a cold build. Unoptimized, they can also share the
# precompiled headers that g++ 12 refuses at -O2 (precompiled_headers.cmake).
option(HUNT_UNOPTIMIZED_TESTS "Compile the test programs' files with -O0 in every build" ON)
function(hunt_unoptimized_tests target)
  if(HUNT_UNOPTIMIZED_TESTS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# One test program per tested folder; CTest names carry the subsystem prefix
# ("engine.", "core.", ...) so one subsystem can be selected with -R.
# PCH names the precompiled header the program's files share (see
# precompiled_headers.cmake). COST is what one of its tests takes compared with
# a typical one: CTest starts the costly ones first, so on a machine without
# the timings of an earlier run they do not trail behind the rest.
#
# FIXTURE names a CTest fixture of the program's own tests: the tests that
# FIXTURE_SETUP matches (a gtest filter) make what the ones FIXTURE_USERS
# matches start from, so CTest runs the users only after the setup has passed,
# without holding a job slot while they wait. The program's other tests run
# freely.
function(hunt_tests target dir prefix)
  cmake_parse_arguments(T "" "PCH;COST;FIXTURE;FIXTURE_SETUP;FIXTURE_USERS" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE HUNT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # A test file spends most of its compile time on the same gtest, gmock and
  # engine headers and on the templates they instantiate; compiled a few files
  # at a time, a program pays for them once per batch. Helpers at file scope
  # (anonymous namespace included) share a batch, so their names must differ
  # within one test folder.
  if(HUNT_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  hunt_unoptimized_tests(${target})
  if(T_PCH)
    hunt_precompile(${target} ${T_PCH})
  endif()
  set(cost)
  if(T_COST)
    set(cost COST ${T_COST})
  endif()
  # The checked build runs the same tests several times slower.
  set(limit 300)
  if(HUNT_SANITIZE)
    set(limit 900)
  endif()
  if(NOT T_FIXTURE)
    gtest_discover_tests(${target}
      TEST_PREFIX "${prefix}."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${limit} ENVIRONMENT "HUNT_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${cost})
    return()
  endif()
  # Where the setup leaves what the users start from: one folder a build.
  set(environment ENVIRONMENT "HUNT_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    ENVIRONMENT_MODIFICATION "HUNT_FIXTURE_DIR=set:${CMAKE_CURRENT_BINARY_DIR}/${T_FIXTURE}")
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}."
    TEST_FILTER "${T_FIXTURE_SETUP}"
    TEST_LIST ${target}_SETUP
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${limit} ${environment} FIXTURES_SETUP ${T_FIXTURE} ${cost})
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}."
    TEST_FILTER "${T_FIXTURE_USERS}"
    TEST_LIST ${target}_USERS
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${limit} ${environment} FIXTURES_REQUIRED ${T_FIXTURE} ${cost})
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}."
    TEST_FILTER "-${T_FIXTURE_SETUP}:${T_FIXTURE_USERS}"
    TEST_LIST ${target}_OTHERS
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${limit} ${environment} ${cost})
endfunction()
