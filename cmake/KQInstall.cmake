# `cmake --install build --prefix <dir> --strip`: the programs in the binary folder, the web engine's module in
# a folder of its own under the library folder, the resources in <data folder>/kqterminal/ (Bundle looks for
# them there, relative to the program's folder), the manual pages, and what a desktop needs to offer the
# terminal: its entry, its AppStream data and its icons. Every folder is the packager's to set
# (GNUInstallDirs: CMAKE_INSTALL_BINDIR, DATADIR, LIBDIR, MANDIR; included at the top).
set(KQ_APP_ID org.kqterminal.KQTerminal)
set(KQ_INSTALL_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/kqterminal)
set(KQ_INSTALL_RESOURCES_DIR ${CMAKE_INSTALL_DATADIR}/kqterminal)

install(TARGETS kqterminal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kq_ui_web_module)
    install(TARGETS kq_ui_web_module LIBRARY DESTINATION ${KQ_INSTALL_MODULE_DIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/kqterminal.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET kqdevconsole)
    install(TARGETS kqdevconsole RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${CMAKE_SOURCE_DIR}/desktop/kqdevconsole.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
# The local market and the command that tries the installed terminal against it.
install(TARGETS kqlocalmarket RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/kqlocalmarket.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(PROGRAMS ${CMAKE_BINARY_DIR}/tools/localmarket/kqterminal-demo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${KQ_RESOURCES_DIR}/ DESTINATION ${KQ_INSTALL_RESOURCES_DIR})
# Where the installed terminal finds its web module, relative to its own folder: read at run time, so that the
# library folder is the install's alone and changing it builds nothing again.
file(RELATIVE_PATH KQ_MODULE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/kqterminal)
configure_file(${CMAKE_SOURCE_DIR}/desktop/InstallLayout.ini.in ${CMAKE_BINARY_DIR}/desktop/InstallLayout.ini @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/InstallLayout.ini DESTINATION ${KQ_INSTALL_RESOURCES_DIR})

set(KQ_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)
configure_file(${KQ_DESKTOP_DIR}/${KQ_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${KQ_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${KQ_DESKTOP_DIR}/${KQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${KQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${KQ_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
