# Installing: the programs, the store library for other programs to use (a
# CMake package and a pkg-config file), and what a desktop needs to offer
# the program (desktop entry, icons, AppStream metainfo, manual pages).
# Components: "runtime" for the programs and the shared library, "dev" for
# what building against the library needs.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

get_target_property(TESSEL32R_VERSION tessel32r VERSION)
set(CLIPCASE_APP_ID "io.github.clipcase" CACHE STRING "The program's AppStream component id")
set(CLIPCASE_SCREENSHOT_URL "https://clipcase.github.io/screenshot.png"
    CACHE STRING "Where the screenshot named in the AppStream metainfo is published")

# Installed programs find the library in the installed lib directory, unless
# that is one the system searches anyway; in the build tree they find it
# beside them, or in ../lib as in an installed tree.
#
# CMake's own way of giving an installed program another RUNPATH rewrites it
# in place, and to make room it adds an empty entry to the build tree's
# RUNPATH (and pads it with more): an empty entry names the current folder,
# so the program would load libraries from wherever it is started.  So the
# programs are linked with the build tree's RUNPATH as their "install" one,
# which CMake then leaves alone, and the installed copies are rewritten here.
# The build tree's RUNPATH is never shorter than the installed one, so the
# rewrite fits.
set(programs tessel)
if(TARGET clipcase)
  list(APPEND programs clipcase)
endif()
set(system_libdirs ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
list(FIND system_libdirs "${CMAKE_INSTALL_FULL_LIBDIR}" system_libdir)
set(build_runpath "$ORIGIN")
set(installed_runpath "")
if(system_libdir EQUAL -1)
  file(RELATIVE_PATH lib_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(installed_runpath "$ORIGIN/${lib_from_bin}")
  set(build_runpath "$ORIGIN:${installed_runpath}")
endif()
set_target_properties(${programs} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
  INSTALL_RPATH "${build_runpath}" CLIPCASE_INSTALLED_RUNPATH "${installed_runpath}")

install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(installed_bindir "\$ENV{DESTDIR}${CMAKE_INSTALL_BINDIR}")
else()
  set(installed_bindir "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
endif()
foreach(program IN LISTS programs)
  set(installed "${installed_bindir}/$<TARGET_FILE_NAME:${program}>")
  if(installed_runpath)
    install(CODE "file(RPATH_CHANGE FILE \"${installed}\"
      OLD_RPATH \"${build_runpath}\" NEW_RPATH \"${installed_runpath}\")" COMPONENT runtime)
  else()
    install(CODE "file(RPATH_REMOVE FILE \"${installed}\")" COMPONENT runtime)
  endif()
endforeach()
install(TARGETS tessel32r EXPORT tessel32rTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/store/include/tessel32
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

# find_package(tessel32r) and tessel32r::tessel32r.
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tessel32r)
install(EXPORT tessel32rTargets NAMESPACE tessel32r:: DESTINATION ${package_dir} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tessel32rConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tessel32rConfig.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tessel32rConfigVersion.cmake
  VERSION ${TESSEL32R_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tessel32rConfig.cmake
  ${PROJECT_BINARY_DIR}/tessel32rConfigVersion.cmake DESTINATION ${package_dir} COMPONENT dev)

# pkg-config --cflags --libs tessel32r; the file finds the prefix from where
# it lies, so an installed tree can be moved.
file(RELATIVE_PATH prefix_from_pcfiledir "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig"
  "${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "/$" "" prefix_from_pcfiledir "${prefix_from_pcfiledir}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/tessel32r.pc.in ${PROJECT_BINARY_DIR}/tessel32r.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tessel32r.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The help file, where the program looks for it when it is not beside it.
if(TARGET clipcase)
  install(FILES ${CLIPCASE_HELP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/clipcase
    COMPONENT runtime)
endif()

# The desktop's view of the program.
set(desktop ${PROJECT_SOURCE_DIR}/editor/desktop)
install(FILES ${desktop}/clipcase.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT runtime)
install(FILES ${desktop}/clipcase.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT runtime)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${desktop}/clipcase-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME clipcase.png COMPONENT runtime)
endforeach()
configure_file(${desktop}/clipcase.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/${CLIPCASE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${CLIPCASE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT runtime)

# Manual pages, compressed as Debian's policy wants them.
foreach(page tools/tessel/tessel.1 editor/desktop/clipcase.1)
  get_filename_component(name ${page} NAME)
  configure_file(${PROJECT_SOURCE_DIR}/${page} ${PROJECT_BINARY_DIR}/man/${name} @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${name}.gz
    COMMAND gzip -9 -n -f -k ${PROJECT_BINARY_DIR}/man/${name}
    DEPENDS ${PROJECT_BINARY_DIR}/man/${name} ${PROJECT_SOURCE_DIR}/${page})
  list(APPEND man_pages ${PROJECT_BINARY_DIR}/man/${name}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)

# The Debian changelog, compressed, in each package's documentation folder.
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/clipcase COMPONENT runtime)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libtessel32r-dev COMPONENT dev)
