# `cmake --install build --prefix <dir>`: the terminal and the developer console in bin/, their resources in
# share/kqterminal/ (Bundle looks for them there, beside bin/), and what a desktop needs to offer the terminal:
# its entry, its AppStream data and its icons.
set(KQ_APP_ID org.kqterminal.KQTerminal)
install(TARGETS kqterminal RUNTIME DESTINATION bin)
# The web engine's module is loaded from the program's own folder, with the first page.
if(TARGET kq_ui_web_module)
    install(TARGETS kq_ui_web_module LIBRARY DESTINATION bin)
endif()
if(TARGET kqdevconsole)
    install(TARGETS kqdevconsole RUNTIME DESTINATION bin)
endif()
install(DIRECTORY ${KQ_RESOURCES_DIR}/ DESTINATION share/kqterminal)

set(KQ_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)
configure_file(${KQ_DESKTOP_DIR}/${KQ_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${KQ_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${KQ_DESKTOP_DIR}/${KQ_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${KQ_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${KQ_DESKTOP_DIR}/icons/ DESTINATION share/icons)
