# Precompiled headers. Nearly every translation unit spends most of its parse
# on the same standard headers, and the few that read or write JSON on the
# JSON library, so each is parsed once per build. Targets reuse one of two
# shared headers, the tests a third that adds GoogleTest; code still includes
# what it uses, so a build with -DFF_PCH=OFF must stay clean (CI's sanitizer
# build checks that).
option(FF_PCH "Use precompiled headers" ON)

set(FF_PCH_STANDARD
  <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <filesystem> <fstream>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view>
  <unordered_map> <utility> <variant> <vector>)

if(FF_PCH)
  add_library(ff_pch_standard STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/Empty.cpp)
  target_precompile_headers(ff_pch_standard PRIVATE ${FF_PCH_STANDARD})
  add_library(ff_pch_json STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/Empty.cpp)
  target_precompile_headers(ff_pch_json PRIVATE ${FF_PCH_STANDARD} <nlohmann/json.hpp>)
  target_link_libraries(ff_pch_json PRIVATE nlohmann_json::nlohmann_json)
  # Only when the tests are built: a build for playing has no GoogleTest.
  if(TARGET GTest::gtest)
    add_library(ff_pch_tests STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/Empty.cpp)
    target_precompile_headers(ff_pch_tests PRIVATE ${FF_PCH_STANDARD} <nlohmann/json.hpp> <gtest/gtest.h>)
    target_link_libraries(ff_pch_tests PRIVATE nlohmann_json::nlohmann_json GTest::gtest)
  endif()
endif()

# ff_use_pch(TARGET [JSON|TESTS]): the target's sources start from the shared header.
function(ff_use_pch target)
  if(NOT FF_PCH)
    return()
  endif()
  if("TESTS" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM ff_pch_tests)
  elseif("JSON" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM ff_pch_json)
  else()
    target_precompile_headers(${target} REUSE_FROM ff_pch_standard)
  endif()
endfunction()
