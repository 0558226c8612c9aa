# Debian packages through CPack (scripts/package.sh): "clipcase", the
# programs, the shared library and the desktop files, and
# "libtessel32r-dev", what building against the library needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME clipcase)
set(CPACK_PACKAGE_VENDOR clipcase)
set(CPACK_PACKAGE_CONTACT "clipcase developers <clipcase@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop library of code snippets")
set(CPACK_PACKAGE_DESCRIPTION
  "clipcase keeps short pieces of code at hand: browse, edit, search, copy, paste into another
program's window and print them.  The tessel32r record store keeps them in one flat file.")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shared library travels in the clipcase package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_INSTALL_FULL_LIBDIR}")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME clipcase)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "clipcase keeps short pieces of code at hand: a name and a body each, shown one
at a time, browsed, edited, searched with eleven comparisons, copied, pasted
straight into another program's window and printed.  The tessel32r record
store, which comes with it with its shell tessel, keeps them in one flat file.")
# The package carries the shared library, so it declares it (shlibs) and
# has the dynamic linker's cache refreshed by a trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_LIST_DIR}/debian/triggers")
# Beyond the libraries dpkg-shlibdeps finds: Qt's X11 platform plugin, the
# SQLite driver plugin Qt Help keeps its collection with (Qt's SQL library
# only recommends one), and the fonts that make "Arial" resolve for printing.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-liberation")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtessel32r-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "clipcase (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_DESCRIPTION "tessel32r record store: development files
The headers of the tessel32r record store library, its CMake package
(find_package(tessel32r), target tessel32r::tessel32r) and its pkg-config
file.")

include(CPack)
