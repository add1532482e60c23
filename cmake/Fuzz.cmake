# -DFF_FUZZ=ON builds the libFuzzer targets of fuzz/ (tools/fuzz.sh runs
# them). Everything is then compiled with the fuzzer's coverage and the
# address and undefined-behaviour sanitizers, so the targets see into the
# game's code; a build for playing or testing leaves it OFF.
option(FF_FUZZ "Build the fuzz targets (clang only)" OFF)
if(FF_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FF_FUZZ=ON needs clang for libFuzzer, but the C++ compiler is "
                        "${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER}); configure a fresh build "
                        "directory with -DCMAKE_CXX_COMPILER=clang++, or run tools/fuzz.sh")
  endif()
  # Less the check of calls through function pointers, which clang 14
  # cannot emit beside the fuzzer's coverage in the routines' coroutine
  # code ("cannot represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
