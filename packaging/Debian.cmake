# The Debian package, built by scripts/package (cpack -G DEB in a release
# build configured for /usr). Depends come from the binaries (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nimbolux)
set(CPACK_PACKAGE_VENDOR "The Nimbolux developers")
set(CPACK_PACKAGE_CONTACT "The Nimbolux developers <nimbolux@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/nimbolux/nimbolux)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# CPack indents the lines after the first and turns the empty one into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "weather forecast in the notification area
Nimbolux keeps the forecast of one city at hand: its tray icon shows the
current conditions, and on a schedule or a click a window slides in with the
current conditions and the next four parts of the day.

The forecast comes from Open-Meteo through nimbolux-service, which the
program starts for each user (a systemd user socket where systemd runs the
session); without internet it serves labelled demonstration data.")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(docs ${CMAKE_INSTALL_DATADIR}/doc/nimbolux)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
execute_process(COMMAND gzip -n -9 -c ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog
                OUTPUT_FILE ${changelog} COMMAND_ERROR_IS_FATAL ANY)
install(FILES debian/copyright ${changelog} DESTINATION ${docs})

include(CPack)
