# Precompiled headers for the test executables. Nearly every test source includes the same heavy
# headers (the standard library, GoogleTest, Qt, the game object), and parsing them took most of
# each test file's compile time. Each test executable lists here what its own sources share, and
# never a header from a layer above the library it tests; HUSTINGS_PCH=OFF builds without them,
# which is how a file that forgot an include of its own shows up. The libraries build without:
# with their full debug information and optimisation, a precompiled header of this size made
# their files slower to compile, not faster.
option(HUSTINGS_PCH "Precompile the headers each test executable's sources share" ON)

set(HUSTINGS_PCH_STANDARD
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <string>
  <string_view> <unordered_map> <utility> <vector>)
set(HUSTINGS_PCH_QT_WIDGETS <QImage> <QPainter> <QString> <QWidget>)
set(HUSTINGS_PCH_MODEL "${PROJECT_SOURCE_DIR}/src/data/game/game_xml.h")
foreach(entity IN ITEMS election_event issue leader party people percentages player political_unit seats)
  list(APPEND HUSTINGS_PCH_MODEL "${PROJECT_SOURCE_DIR}/src/data/entities/${entity}.h")
endforeach()
set(HUSTINGS_PCH_KIT
  "${PROJECT_SOURCE_DIR}/src/user_interface/kit/main_screen_state.h"
  "${PROJECT_SOURCE_DIR}/src/user_interface/kit/canvas_texts.h"
  "${PROJECT_SOURCE_DIR}/src/user_interface/kit/hidden_controls.h"
  "${PROJECT_SOURCE_DIR}/src/user_interface/kit/text_fitting.h"
  "${PROJECT_SOURCE_DIR}/src/user_interface/kit/window_shapes.h"
  "${PROJECT_SOURCE_DIR}/src/user_interface/kit/window_kit.h")
set(HUSTINGS_PCH_TESTS <gmock/gmock.h> <gtest/gtest.h>)
set(HUSTINGS_PCH_TEST_WORLD "${PROJECT_SOURCE_DIR}/tests/support/test_world.h")

# hustings_precompile(<target> <header list names>...): the standard library's headers and the
# named lists, e.g. hustings_precompile(hustings_tests_engine HUSTINGS_PCH_TESTS HUSTINGS_PCH_MODEL).
function(hustings_precompile target)
  if(NOT HUSTINGS_PCH)
    return()
  endif()
  set(headers ${HUSTINGS_PCH_STANDARD})
  foreach(list IN LISTS ARGN)
    list(APPEND headers ${${list}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  # GCC 12 reports the standard library's own string copies as out of bounds once its headers come
  # from a precompiled header, where they no longer count as system headers: in those builds these
  # warnings say nothing about our code. A build with HUSTINGS_PCH=OFF still has them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE
      -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
  endif()
endfunction()
