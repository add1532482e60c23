# `cmake --install` lays the game out as a prefix does: the program in bin/,
# its built asset tree in share/fourfold/assets (where the program looks when
# there is no assets/ beside it), a menu entry, its icon in every size, the
# software centres' description and the manual page. `cpack -G DEB` (or the
# package target) makes a Debian package of the same.
#
# An install records all it makes, so that it can be taken away again: every
# file and link in install_manifest.txt (CMake's own list) and every
# directory it had to create in install_directories.txt, deepest first.
include(GNUInstallDirs)

# The id software centres know the game by: the menu entry's and the
# description's file name.
set(FF_APP_ID com.fourfold.game)
# The game's web address, where the software centres find its screenshots
# (the docs/ images): set by a release.
set(FF_WEB_ADDRESS "https://fourfold.example.org" CACHE STRING "The game's web address")
set(FF_METAINFO ${CMAKE_BINARY_DIR}/packaging/${FF_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${FF_APP_ID}.metainfo.xml.in ${FF_METAINFO} @ONLY)
# Debian keeps a package's changelog compressed, without a time stamp.
set(FF_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${FF_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${FF_CHANGELOG_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(ff_changelog ALL DEPENDS ${FF_CHANGELOG_GZ})
add_dependencies(fourfold ff_changelog)

# Debian keeps games in games/ beside bin/ (on every user's PATH); the
# program finds its content from there as it does from bin/.
set(FF_INSTALL_GAMESDIR games)
# The directories of the layout besides the asset tree's own.
set(FF_INSTALLED_ASSETS ${CMAKE_INSTALL_DATADIR}/fourfold/assets)
set(FF_LAYOUT_DIRECTORIES ${FF_INSTALL_GAMESDIR} ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR}
    ${FF_INSTALLED_ASSETS}/Fonts)
foreach(size ${FF_ICON_SIZES})
  list(APPEND FF_LAYOUT_DIRECTORIES ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/InstallBegin.cmake.in ${CMAKE_BINARY_DIR}/install-begin.cmake @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/InstallEnd.cmake.in ${CMAKE_BINARY_DIR}/install-end.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/install-begin.cmake)

install(TARGETS fourfold RUNTIME DESTINATION ${FF_INSTALL_GAMESDIR})

# The built tree holds the authored content and what the build made from it
# (pictures, sounds). The fonts are not copied: the game opens them through
# links to the files of Debian's font packages, which the package depends on:
# relative ones where the fonts are under the same prefix (/usr, the
# package), so the tree can be moved as a whole, absolute ones elsewhere.
install(DIRECTORY ${FF_ASSET_DIR}/ DESTINATION ${FF_INSTALLED_ASSETS} PATTERN Fonts EXCLUDE)
foreach(font ${FF_FONT_SOURCES})
  get_filename_component(name ${font} NAME)
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FF_INSTALLED_ASSETS}/Fonts\")
    message(STATUS \"Installing: \${fonts}/${name} -> ${font}\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    set(target \"${font}\")
    string(FIND \"${font}\" \"\${CMAKE_INSTALL_PREFIX}/\" under)
    if(under EQUAL 0)
      file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${FF_INSTALLED_ASSETS}/Fonts\" \"${font}\")
    endif()
    file(CREATE_LINK \"\${target}\" \"\${fonts}/${name}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${fonts}/${name}\")")
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${FF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${FF_ICON_SIZES})
  install(FILES ${FF_ICON_DIR}/${size}x${size}/fourfold.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${FF_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FF_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${FF_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# After everything: the directories this install made, beside CMake's list
# of files.
install(SCRIPT ${CMAKE_BINARY_DIR}/install-end.cmake)

set(CPACK_PACKAGE_NAME fourfold)
set(CPACK_PACKAGE_VENDOR "fourfold developers")
set(CPACK_PACKAGE_CONTACT "fourfold developers <fourfold@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-word puzzle game")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "Every level shows four pictures; spell the one word they have in common
with shuffled letter tiles, or type it. Coins pay for hints, and a daily
reward, a prize wheel, riddles and a three-hour gift earn more. Twelve
episodes of twenty levels in English, French, German, Italian, Spanish and
Swedish, with progress kept for each language. Everything stays on the
computer: the game sends nothing anywhere.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links are found by dpkg-shlibdeps. The ones it
# opens itself on first use (dlopen) are not among its links, so they are
# named here as their own package's shlibs file names them; so are the fonts,
# which it opens by path.
function(ff_debian_dependency_of imported out)
  get_target_property(file ${imported} IMPORTED_LOCATION)
  if(NOT file)
    get_target_property(file ${imported} IMPORTED_LOCATION_NONE)
  endif()
  find_program(FF_DPKG_QUERY dpkg-query)
  if(NOT file OR NOT FF_DPKG_QUERY)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE dynamic)
  string(REGEX MATCH "SONAME +([^\n ]+)" _ "${dynamic}")
  set(soname ${CMAKE_MATCH_1})
  file(REAL_PATH ${file} real)
  execute_process(COMMAND ${FF_DPKG_QUERY} -S ${real} OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT owner MATCHES "^([^:, ]+(:[^:, ]+)?): ")
    message(WARNING "no Debian package owns ${real}: the package will not name it")
    return()
  endif()
  set(package ${CMAKE_MATCH_1})
  string(REGEX REPLACE ":.*" "" dependency ${package})
  execute_process(COMMAND ${FF_DPKG_QUERY} --control-show ${package} shlibs OUTPUT_VARIABLE shlibs ERROR_QUIET)
  string(REPLACE "\n" ";" shlibs "${shlibs}")
  foreach(line ${shlibs})
    # "libSDL2_image-2.0 0 libsdl2-image-2.0-0 (>= 2.6.3+dfsg)" is the line of libSDL2_image-2.0.so.0.
    if(line MATCHES "^([^ ]+) ([^ ]+) (.+)$")
      if("${CMAKE_MATCH_1}.so.${CMAKE_MATCH_2}" STREQUAL soname)
        set(dependency ${CMAKE_MATCH_3})
      endif()
    endif()
  endforeach()
  set(${out} ${dependency} PARENT_SCOPE)
endfunction()

set(FF_PACKAGE_DEPENDS fonts-dejavu-core fonts-noto-color-emoji)
foreach(opened SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)
  ff_debian_dependency_of(${opened} dependency)
  if(dependency)
    list(APPEND FF_PACKAGE_DEPENDS ${dependency})
  endif()
endforeach()
list(JOIN FF_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
