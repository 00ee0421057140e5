# Packaging: the install rules, the .deb, the desktop files, and ./play called from elsewhere.
set(TW_INSTALL_TESTS ${CMAKE_CURRENT_LIST_DIR})

# Installed into a temporary prefix, moved, and a puzzle won from there with the source and build
# trees covered (see install_run.sh).
add_test(NAME install/win_from_prefix COMMAND ${TW_INSTALL_TESTS}/install_run.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
  ${CMAKE_SOURCE_DIR}/tests/fixtures/scripts/iq_game1_win.txt)
add_test(NAME install/deb_package COMMAND ${TW_INSTALL_TESTS}/deb_package.sh ${CMAKE_BINARY_DIR})
add_test(NAME install/desktop_entry COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/data/com.bexrun.ferrano.tidewit.desktop)
add_test(NAME install/metainfo COMMAND appstreamcli validate --no-net
  ${CMAKE_SOURCE_DIR}/data/com.bexrun.ferrano.tidewit.metainfo.xml)
add_test(NAME install/play_elsewhere COMMAND ${TW_INSTALL_TESTS}/play_elsewhere.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(install/win_from_prefix install/deb_package install/play_elsewhere PROPERTIES TIMEOUT 300
  ENVIRONMENT "SDL_AUDIODRIVER=dummy")
# Installing and packing read the whole build tree's install manifest: one at a time.
set_tests_properties(install/win_from_prefix install/deb_package PROPERTIES RESOURCE_LOCK tw_install)
