# `cmake --install` puts Ormix where a desktop finds it, and `cpack -G DEB`
# makes the Debian package of the same files. Nothing is installed into a
# user's folder: the program creates its install folder itself at first start.
include(GNUInstallDirs)

install(TARGETS ormix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(ORMIX_MANUAL_PAGES ormix)
foreach(command ormix-score ormix-report)
  if(TARGET ${command})
    install(TARGETS ${command} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND ORMIX_MANUAL_PAGES ${command})
  endif()
endforeach()

# Manual pages compressed as Debian keeps them (-n: the same bytes every build).
foreach(page ${ORMIX_MANUAL_PAGES})
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1 > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1 VERBATIM)
  list(APPEND ORMIX_COMPRESSED_PAGES ${compressed})
endforeach()
add_custom_target(manual-pages ALL DEPENDS ${ORMIX_COMPRESSED_PAGES})
install(FILES ${ORMIX_COMPRESSED_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES packaging/ormix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/hu.tesmar.ormix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/ormix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ormix.xml)
install(FILES packaging/icons/ormix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES packaging/icons/ormix-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ormix.png)
endforeach()

# The Debian package: ormix_<version>_<arch>.deb. The Qt libraries come from
# dpkg-shlibdeps; the rest is what the program loads at run time: the
# platform plugins, the Hungarian Qt dialogs and the fonts standing in for
# Courier New and Arial. The desktop's menu, MIME and icon caches are
# refreshed by the triggers of the packages that own them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ormix)
set(CPACK_PACKAGE_CONTACT "Ormix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interpersonal check list: administering and scoring (Hungarian)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Ormix is a desktop program for psychologists who use the 128-item\n"
  "interpersonal check list. The subject answers the Hungarian statements in\n"
  "a locked window; the program scores them on the interpersonal circle,\n"
  "shows and prints the results beside a second examination, and keeps every\n"
  "examination in an archive. ormix-score turns archive files into a table\n"
  "for research.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
