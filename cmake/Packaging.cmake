# Installation and the Debian package. The binaries go where a distribution keeps games
# (PREFIX/games); the assets and settings beside each other under share/unlit, where the
# installed binaries find them from their own location. `cpack` builds the .deb from the same
# rules, with what a distribution asks of a package: a long description, copyright, changelog,
# manual pages, icons, a desktop entry and AppStream metainfo.
include(GNUInstallDirs)

set(UNLIT_APPSTREAM_ID invalid.unlit.Unlit)
set(UNLIT_DEB_RELEASE 1)
set(UNLIT_DEB_VERSION ${PROJECT_VERSION}-${UNLIT_DEB_RELEASE})

foreach(binary unlit unlit-tool)
  if(TARGET ${binary})
    install(TARGETS ${binary} RUNTIME DESTINATION games)
    # A stripped binary loses the compilers' identification too, as dh_strip does it.
    if(CMAKE_OBJCOPY)
      install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/${binary}\")
endif()")
    endif()
  endif()
endforeach()
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/unlit/assets
        PATTERN "README.md" EXCLUDE)
install(FILES settings.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/unlit OPTIONAL)
install(FILES data/unlit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY data/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME unlit)

# Files that carry the version, and the gzipped ones (gzip -n: no name or time stamp, so the
# same sources give the same bytes).
set(UNLIT_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
configure_file(data/unlit.metainfo.xml ${UNLIT_PACKAGE_DIR}/${UNLIT_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(data/changelog.in ${UNLIT_PACKAGE_DIR}/changelog.Debian @ONLY)
configure_file(data/man/unlit.6 ${UNLIT_PACKAGE_DIR}/unlit.6 @ONLY)
configure_file(data/man/unlit-tool.6 ${UNLIT_PACKAGE_DIR}/unlit-tool.6 @ONLY)
set(UNLIT_GZIPPED)
foreach(file unlit.6 unlit-tool.6 changelog.Debian)
  add_custom_command(OUTPUT ${UNLIT_PACKAGE_DIR}/${file}.gz
                     COMMAND gzip -9nc ${UNLIT_PACKAGE_DIR}/${file} > ${UNLIT_PACKAGE_DIR}/${file}.gz
                     DEPENDS ${UNLIT_PACKAGE_DIR}/${file} VERBATIM)
  list(APPEND UNLIT_GZIPPED ${UNLIT_PACKAGE_DIR}/${file}.gz)
endforeach()
add_custom_target(unlit_package_files ALL DEPENDS ${UNLIT_GZIPPED})
install(FILES ${UNLIT_PACKAGE_DIR}/${UNLIT_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${UNLIT_PACKAGE_DIR}/unlit.6.gz ${UNLIT_PACKAGE_DIR}/unlit-tool.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${UNLIT_PACKAGE_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME unlit)
set(CPACK_PACKAGE_VENDOR "Unlit developers")
set(CPACK_PACKAGE_CONTACT "Unlit developers <dev@unlit.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: switch every light off")
set(CPACK_PACKAGE_DESCRIPTION
    "Unlit shows a board of cells, some of them lit. A tap switches a cell and its
four neighbours between lit and unlit; the level is cleared when no cell is
lit. The game counts the steps and gives one to three stars against the
shortest answer its own solver finds.
.
There are 120 levels in twelve themes, from 3 x 3 boards to 10 x 10, a
tutorial on the first launch and four hints a day, in English, Simplified and
Traditional Chinese. The package also holds unlit-tool, which solves boards
and checks level catalogues and progress files.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${UNLIT_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# dpkg-shlibdeps (dpkg-dev) names the libraries the binaries really link, libc and libstdc++
# included; CPack needs `file` beside it. Without them the list is written out. The font is
# not a library: it is named here.
find_program(UNLIT_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(UNLIT_FILE_COMMAND file)
if(UNLIT_DPKG_SHLIBDEPS AND UNLIT_FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libpng16-16, libfontconfig1, fonts-wqy-microhei | fonts-noto-cjk")
endif()
include(CPack)
