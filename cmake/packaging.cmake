# The system layout and the Debian package. A package installs the
# executables into bin/ and the defaults that each user's application folder
# is seeded from into share/backdropcycle/, beside the launcher entry, icon,
# AppStream data and manual pages. All of it belongs to the component
# "system", which a plain `cmake --install` skips, so that still makes the
# portable folder; scripts/package.sh builds the package with CPack.

set(BDC_APP_ID io.github.backdropcycle.Backdropcycle)
set(BDC_HOMEPAGE https://github.com/backdropcycle/backdropcycle)
set(BDC_PICTURES_URL https://raw.githubusercontent.com/backdropcycle/backdropcycle/main/docs/pictures)
set(BDC_LICENSE MIT)
set(BDC_RELEASE_DATE 2026-12-13)
set(BDC_MAINTAINER "Backdropcycle developers <backdropcycle@users.noreply.github.com>"
  CACHE STRING "Maintainer of the Debian package and its changelog")

set(linux ${PROJECT_SOURCE_DIR}/data/linux)
set(out ${PROJECT_BINARY_DIR}/packaging)
set(defaults ${CMAKE_INSTALL_DATADIR}/backdropcycle)
set(system COMPONENT system EXCLUDE_FROM_ALL)

configure_file(${linux}/${BDC_APP_ID}.metainfo.xml.in ${out}/${BDC_APP_ID}.metainfo.xml @ONLY)

# Manual pages and the changelog go in compressed, reproducibly (gzip -n).
set(compressed)
foreach(file backdropcycle.1 backdropcycle-effect-render.1 changelog)
  configure_file(${linux}/${file}.in ${out}/${file} @ONLY)
  add_custom_command(OUTPUT ${out}/${file}.gz
    COMMAND gzip -n -9 -c ${out}/${file} > ${out}/${file}.gz
    DEPENDS ${out}/${file})
  list(APPEND compressed ${out}/${file}.gz)
endforeach()
add_custom_target(bdc_package_files ALL DEPENDS ${compressed})

# The upper-case names are the ones the program and its texts use; the
# lower-case ones are what a user types at a shell.
file(CREATE_LINK Backdropcycle ${out}/backdropcycle SYMBOLIC)
file(CREATE_LINK backdropcycle.1.gz ${out}/Backdropcycle.1.gz SYMBOLIC)

# Installed as files, not as targets: an installed target is stripped on the
# way in, before CPack can take its symbols into the dbgsym package.
install(PROGRAMS $<TARGET_FILE:Backdropcycle> DESTINATION ${CMAKE_INSTALL_BINDIR} ${system})
# /usr/bin is shared with every other package: the tool carries our name.
install(PROGRAMS $<TARGET_FILE:effect-render> DESTINATION ${CMAKE_INSTALL_BINDIR}
  RENAME backdropcycle-effect-render ${system})
install(FILES ${out}/backdropcycle DESTINATION ${CMAKE_INSTALL_BINDIR} ${system})
install(FILES ${PROJECT_SOURCE_DIR}/data/Backdropcycle.ini ${PROJECT_SOURCE_DIR}/docs/Backdropcycle.html
  DESTINATION ${defaults} ${system})
install(DIRECTORY ${PROJECT_BINARY_DIR}/app/samples/ DESTINATION ${defaults}/Images ${system})
install(FILES ${linux}/${BDC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${system})
install(FILES ${linux}/${BDC_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${system})
install(FILES ${out}/${BDC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${system})
# The rotation service's interface, for programs that talk to the running tray.
install(FILES ${linux}/io.github.backdropcycle.Rotation.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/interfaces ${system})
install(FILES ${out}/backdropcycle.1.gz ${out}/Backdropcycle.1.gz ${out}/backdropcycle-effect-render.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${system})
install(FILES ${linux}/copyright ${out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/backdropcycle ${system})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME backdropcycle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Backdropcycle developers")
set(CPACK_PACKAGE_CONTACT ${BDC_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wallpaper changer and picture slideshow with transitions")
set(CPACK_PACKAGE_DESCRIPTION
  "Backdropcycle keeps the desktop wallpaper changing from a picture folder and
shows the chosen pictures as a slideshow with 42 numbered transition effects,
while a music folder plays in the background. It can serve as the screen
saver and edits its settings file in a properties dialog. It sets the
wallpaper on GNOME, Cinnamon, MATE, Xfce, KDE Plasma, LXQt, sway and plain
X11 sessions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped executables; their symbols go into backdropcycle-dbgsym.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL system)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_NAME backdropcycle)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the scan of the executables cannot see. The music player opens libmpv
# only when music plays; F1 opens the guide with xdg-open; xscreensaver hosts
# the screen saver; qt6-wayland lets the window run natively in a Wayland
# session instead of through XWayland. Each desktop's own tool that sets the
# wallpaper comes with that desktop, and swaybg is only for sway.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libmpv2, xdg-utils, xscreensaver, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "swaybg")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BDC_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BDC_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
