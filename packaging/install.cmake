# `cmake --install build --prefix P`: the program, the bundled building lists, a desktop entry
# that starts the program in the lists' folder (where it looks for the default list), icons and
# AppStream metadata.
include(GNUInstallDirs)

set(BURGOLAN_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/burgolan)

install(TARGETS burgolan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/townfile DESTINATION ${BURGOLAN_SHARE_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/guide DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/burgolan)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME burgolan.png)
# The metadata names the release by the program's own version.
configure_file(${CMAKE_SOURCE_DIR}/packaging/io.github.burgolan.Burgolan.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/io.github.burgolan.Burgolan.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/io.github.burgolan.Burgolan.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The entry names absolute paths, so it is written at install time, when the prefix given to
# `cmake --install --prefix` is known.
install(CODE "
  set(BURGOLAN_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/burgolan\")
  set(BURGOLAN_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${BURGOLAN_SHARE_DIR}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/burgolan.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/packaging/burgolan.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/packaging/burgolan.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
