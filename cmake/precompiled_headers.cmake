# Precompiled headers. A good share of a cold build is the compiler reading the
# same standard, gtest and engine headers again for every file: the game
# library's files each pull in about 360 headers, a test batch about 570; in
# the sanitizer build precompiling them saves about a fifth of the compile
# time. Each list below
# holds what more than half of the files of its kind include (counted from the
# build's dependency files), parsed once per build folder and shared between
# the libraries and test programs compiled with the same flags.
#
# A precompiled header makes its headers visible to every file of the target,
# so a missing #include can go unnoticed; the optimized builds, which do not
# use them, still catch it.
#
# Only unoptimized builds use them by default. g++ 12 loses the system-header
# mark of the standard headers it reads back from a precompiled header, so at
# -O2 its known false -Warray-bounds reports on std::string concatenation
# inside libstdc++ are no longer silenced and fail the build; they would need
# the warning switched off everywhere. Debug builds (the sanitizer build among
# them) do not run that check, and spend a larger share of their time on
# parsing headers.

set(HUNT_PCH_STANDARD
  <algorithm> <any> <array> <atomic> <chrono> <cmath> <coroutine> <cstddef> <cstdint> <cstdio>
  <cstdlib> <exception> <filesystem> <functional> <initializer_list> <iomanip> <limits> <map>
  <memory> <mutex> <optional> <span> <sstream> <stdexcept> <string> <string_view> <thread> <tuple>
  <type_traits> <unordered_map> <unordered_set> <utility> <variant> <vector>)

# The object model nearly every engine, game and content file builds on.
set(HUNT_PCH_ENGINE_CORE
  engine/math/mathf.h engine/math/vector2.h engine/math/vector3.h engine/math/vector4.h
  engine/math/quaternion.h engine/math/matrix4x4.h engine/math/color.h engine/math/rect.h
  engine/math/ray.h engine/math/bounds.h
  engine/core/ref.h engine/core/copy_remap.h engine/core/object.h engine/core/routine.h
  engine/core/method_table.h engine/core/game_object.h engine/core/transform.h
  engine/core/component.h
  engine/render/texture.h engine/render/shader_values.h engine/render/shader.h
  engine/render/material.h engine/render/material_property_block.h)

# What test files add on top: the test framework, the world and resources they
# set up, logs, prefs and dates they check.
set(HUNT_PCH_ENGINE_TESTS
  <gtest/gtest.h> <condition_variable> <deque> <iostream> <set>
  engine/core/engine.h engine/core/component_registry.h engine/core/world.h
  engine/core/resources.h engine/base/time_span.h engine/base/date_time.h engine/base/log.h
  engine/math/animation_curve.h engine/app/prefs.h engine/core/type_name.h
  engine/render/renderer.h engine/render/font.h engine/render/text_mesh.h)

set(HUNT_PCH_GAME game/core/event_delegate.h)

set(HUNT_PCH_GAME_TESTS
  game/core/static_reset.h game/core/persistent_singleton.h game/core/single_instance.h
  game/data/string_data.h game/data/player_prefs_controller.h content/code/content_pack.h)

if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(hunt_pch_default ON)
else()
  set(hunt_pch_default OFF)
endif()
option(HUNT_PCH "Precompile the headers most files include (default: in Debug builds)" ${hunt_pch_default})

function(hunt_pch_list out)
  set(result)
  foreach(header ${ARGN})
    if(header MATCHES "^<")
      list(APPEND result ${header})
    else()
      list(APPEND result ${CMAKE_SOURCE_DIR}/${header})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# hunt_precompile(<target> <kind>): gives <target> the precompiled header of
# <kind> (engine, game, engine_tests or game_tests). Each kind is built once, by
# a target of its own that compiles nothing else: reusing one from a library or
# test program would make every user wait until that whole target is built and
# linked. The users need the owner's compile flags; definitions the headers do
# not use may differ (ccache is told so).
function(hunt_precompile target kind)
  # The test programs' headers are precompiled whenever their files are built
  # unoptimized, which is every build unless HUNT_UNOPTIMIZED_TESTS is off.
  if(NOT HUNT_PCH AND NOT (kind MATCHES "_tests$" AND HUNT_UNOPTIMIZED_TESTS))
    return()
  endif()
  set(owner hunt_pch_${kind})
  if(NOT TARGET ${owner})
    if(kind STREQUAL "engine")
      hunt_pch_list(headers ${HUNT_PCH_STANDARD})
    elseif(kind STREQUAL "game")
      hunt_pch_list(headers ${HUNT_PCH_STANDARD} ${HUNT_PCH_ENGINE_CORE} ${HUNT_PCH_GAME})
    elseif(kind STREQUAL "engine_tests")
      hunt_pch_list(headers ${HUNT_PCH_STANDARD} ${HUNT_PCH_ENGINE_CORE} ${HUNT_PCH_ENGINE_TESTS})
    elseif(kind STREQUAL "game_tests")
      hunt_pch_list(headers ${HUNT_PCH_STANDARD} ${HUNT_PCH_ENGINE_CORE} ${HUNT_PCH_ENGINE_TESTS}
        ${HUNT_PCH_GAME} ${HUNT_PCH_GAME_TESTS})
    else()
      message(FATAL_ERROR "hunt_precompile: unknown kind ${kind}")
    endif()
    set(source ${CMAKE_BINARY_DIR}/precompiled/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled header ${kind} only.\n")
    add_library(${owner} OBJECT ${source})
    # The header names its headers by absolute path, which a compiler cache
    # that maps paths between checkouts does not see: a cached one made in
    # another checkout would bring that checkout's headers along.
    set_target_properties(${owner} PROPERTIES CXX_COMPILER_LAUNCHER "")
    target_include_directories(${owner} PRIVATE ${CMAKE_SOURCE_DIR})
    if(kind MATCHES "_tests$")
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      hunt_unoptimized_tests(${owner})
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()
