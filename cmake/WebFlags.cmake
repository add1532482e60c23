# The browser build: the game compiled to WebAssembly with emscripten
# (tools/web/build.sh configures it with the libraries of
# tools/web/build-deps.sh). Included before the libraries are looked for.
set(FF_WEB_DIR ${CMAKE_SOURCE_DIR}/tools/web)
# The game runs on a worker thread (the page's thread stays free for the
# browser's events), so everything shares memory between threads.
add_compile_options(-pthread -fexceptions)
# libc++ 13's gaps, filled for this build only: <coroutine> under its C++20
# name and std::from_chars for double.
include_directories(BEFORE SYSTEM ${FF_WEB_DIR}/compat)
add_compile_options("SHELL:-include ${FF_WEB_DIR}/compat/float_from_chars.h")
# A forced include and a precompiled header do not mix; the browser build
# is not the one that is built again and again.
set(FF_PCH OFF CACHE BOOL "" FORCE)
set(FF_TESTS OFF CACHE STRING "" FORCE)
set(FF_BENCH OFF CACHE STRING "" FORCE)
# No dynamic loader: SDL_image and SDL_mixer are linked in.
set(FF_LINKED_MEDIA ON)
# The locale names need ICU's common library only (case mapping has no data).
set(FF_ICU_COMPONENTS uc)
# The libraries' packages (HarfBuzz's) name the thread library's target.
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
add_compile_options(-Wno-deprecated-experimental-coroutine)
