# Installing: the programs, the store library for other programs to use (a
# CMake package and a pkg-config file), and what a desktop needs to offer
# the program (desktop entry, icons, AppStream metainfo, manual pages).
# Components: "runtime" for the programs and the shared library, "dev" for
# what building against the library needs.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

get_target_property(TESSEL32R_VERSION tessel32r VERSION)

# Every folder the rules below install into.  Before anything is installed,
# the install notes which of them (and of their parents) it is about to make;
# the uninstall target removes those again when they are empty.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(install_dirs ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR}/cmake/tessel32r
  ${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_INCLUDEDIR}/tessel32
  ${CMAKE_INSTALL_DATADIR}/clipcase ${CMAKE_INSTALL_DATADIR}/applications
  ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${CMAKE_INSTALL_DATADIR}/metainfo
  ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size IN LISTS icon_sizes)
  list(APPEND install_dirs ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(made_dirs_file ${PROJECT_BINARY_DIR}/install_made_dirs.txt)
install(CODE "
  set(install_dirs \"${install_dirs}\")
  set(made_dirs_file \"${made_dirs_file}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallRecordDirs.cmake\")" ALL_COMPONENTS)
# cmake --build BUILD --target uninstall: removes what the last
# cmake --install of this tree installed.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -Dmanifest=${PROJECT_BINARY_DIR}/install_manifest.txt
          -Dmade_dirs_file=${made_dirs_file} -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)
set(CLIPCASE_APP_ID "io.github.clipcase" CACHE STRING "The program's AppStream component id")
set(CLIPCASE_SCREENSHOT_URL "https://clipcase.github.io/screenshot.png"
    CACHE STRING "Where the screenshot named in the AppStream metainfo is published")

# Installed programs find the library in the installed lib directory, unless
# that is one the system searches anyway; in the build tree they find it
# beside them.  Which it is depends on the prefix installed to
# (cmake --install --prefix), so the install decides.
#
# CMake's own way of giving an installed program another RUNPATH rewrites it
# in place, and to make room it adds an empty entry to the build tree's
# RUNPATH (and pads it with more): an empty entry names the current folder,
# so the program would load libraries from wherever it is started.  So the
# programs are linked with both search paths as their "install" one, which
# CMake then leaves alone, and the installed copies are rewritten here: to
# the installed tree's path, or to none for a system directory (the Debian
# packages' /usr/lib/<triplet>).  The build tree's RUNPATH is never shorter
# than the installed one, so the rewrite fits.
set(programs tessel)
if(TARGET clipcase)
  list(APPEND programs clipcase)
endif()
file(RELATIVE_PATH lib_from_bin "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  file(RELATIVE_PATH lib_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
endif()
set(installed_runpath "$ORIGIN/${lib_from_bin}")
set(build_runpath "$ORIGIN:${installed_runpath}")
set(system_libdirs ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
# What an install at the configured prefix leaves (the runpath test reads it).
list(FIND system_libdirs "${CMAKE_INSTALL_FULL_LIBDIR}" system_libdir)
set(configured_runpath "${installed_runpath}")
if(NOT system_libdir EQUAL -1)
  set(configured_runpath "")
endif()
set_target_properties(${programs} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
  INSTALL_RPATH "${build_runpath}" CLIPCASE_INSTALLED_RUNPATH "${configured_runpath}")
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
foreach(program IN LISTS programs)
  list(APPEND installed_programs "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>")
endforeach()
install(CODE "
  set(system_libdirs \"${system_libdirs}\")
  set(libdir \"${CMAKE_INSTALL_LIBDIR}\")
  if(NOT IS_ABSOLUTE \"\${libdir}\")
    set(libdir \"\${CMAKE_INSTALL_PREFIX}/\${libdir}\")
  endif()
  cmake_path(NORMAL_PATH libdir)
  list(FIND system_libdirs \"\${libdir}\" system_libdir)
  foreach(program ${installed_programs})
    if(NOT IS_ABSOLUTE \"\${program}\")
      set(program \"\${CMAKE_INSTALL_PREFIX}/\${program}\")
    endif()
    if(system_libdir EQUAL -1)
      file(RPATH_CHANGE FILE \"\$ENV{DESTDIR}\${program}\"
        OLD_RPATH \"${build_runpath}\" NEW_RPATH \"${installed_runpath}\")
    else()
      file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${program}\")
    endif()
  endforeach()" COMPONENT runtime)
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

# pkg-config --cflags --libs tessel32r.  The file names its directories in
# plain paths, so pkg-config leaves out the system's own (-I/usr/include);
# it is written when the tree is installed, for the prefix installed to
# (cmake --install --prefix).
set(pc_file ${PROJECT_BINARY_DIR}/pkgconfig/tessel32r.pc)
install(CODE "
  set(pc_template \"${PROJECT_SOURCE_DIR}/cmake/tessel32r.pc.in\")
  set(pc_file \"${pc_file}\")
  set(pc_libdir \"${CMAKE_INSTALL_LIBDIR}\")
  set(pc_includedir \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(TESSEL32R_VERSION \"${TESSEL32R_VERSION}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/WritePkgConfig.cmake\")" COMPONENT dev)
install(FILES ${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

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
foreach(size IN LISTS icon_sizes)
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
