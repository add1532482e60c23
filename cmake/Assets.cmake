# The built asset tree lives next to the binary: authored content from
# assets/, plus fonts copied from the system's font packages.
set(FF_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(FF_FONT_SOURCES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)

file(GLOB_RECURSE FF_AUTHORED_ASSETS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
  ${CMAKE_SOURCE_DIR}/assets/*)
set(FF_ASSET_OUTPUTS)
foreach(rel ${FF_AUTHORED_ASSETS})
  set(out ${FF_ASSET_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/${rel} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${rel} VERBATIM)
  list(APPEND FF_ASSET_OUTPUTS ${out})
endforeach()
foreach(font ${FF_FONT_SOURCES})
  get_filename_component(name ${font} NAME)
  set(out ${FF_ASSET_DIR}/Fonts/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}
    DEPENDS ${font} VERBATIM)
  list(APPEND FF_ASSET_OUTPUTS ${out})
endforeach()
add_custom_target(ff_assets ALL DEPENDS ${FF_ASSET_OUTPUTS})
add_dependencies(fourfold ff_assets)
