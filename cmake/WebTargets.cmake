# The browser build's libraries are static; their packages name the targets
# <name>-static. The game's build speaks of the usual names.
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
# What the desktop links from ICU's i18n library is not used by the game's
# code that the browser build compiles.
if(NOT TARGET ICU::i18n)
  add_library(ICU::i18n INTERFACE IMPORTED)
  set_target_properties(ICU::i18n PROPERTIES INTERFACE_LINK_LIBRARIES ICU::uc)
endif()

# fourfold.js (with fourfold.wasm, fourfold.worker.js and the packed assets
# fourfold.data) for tools/web/index.html and for node.
function(ff_web_executable target assets)
  target_link_options(${target} PRIVATE
    -pthread -fexceptions
    # main() runs on a worker; the page's thread proxies what must happen
    # there (the canvas, the audio context, the file system).
    -sPROXY_TO_PTHREAD=1
    # Workers started before main: the game's own threads start at once.
    -sPTHREAD_POOL_SIZE=12
    -sDEFAULT_PTHREAD_STACK_SIZE=4MB
    # Growth is a margin above the game's ~50 MB; the page's own JavaScript
    # touches the heap once a frame (the canvas copy), measured in docs/web.md,
    # so the linker's warning about slow heap access with threads is answered.
    -sINITIAL_MEMORY=256MB -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
    -sEXIT_RUNTIME=1
    -sENVIRONMENT=web,worker,node
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','NODEFS','addRunDependency','removeRunDependency','UTF8ToString']"
    # SDL's web audio and its callbacks call these runtime functions from
    # its own JavaScript, which the linker cannot see (named in a file: a
    # "$" on the command line would meet the shell).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${FF_WEB_DIR}/runtime-functions.json
    --pre-js ${FF_WEB_DIR}/pre.js)
  # The assets: packed for the page (fourfold.data with its loader
  # fourfold-data.js, which the page runs first), and read straight from the
  # tree under node (pre.js mounts the "assets" link beside the script).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
            fourfold.data --preload ${assets}@/assets --js-output=fourfold-data.js --no-node
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${assets} assets
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
  set_target_properties(${target} PROPERTIES SUFFIX .js LINK_DEPENDS ${FF_WEB_DIR}/pre.js)
endfunction()
