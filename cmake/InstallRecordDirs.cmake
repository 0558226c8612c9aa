# Part of the install script, run before anything is installed: notes in
# made_dirs_file each folder of install_dirs (relative to the prefix, or
# absolute) that does not exist yet, with its missing parents, so that the
# uninstall target removes the folders the install made and no others.
# The manifest CMake writes names the installed files without DESTDIR, so
# the DESTDIR of this install is noted too (made_dirs_file.destdir).
set(made "")
if(EXISTS "${made_dirs_file}")
  file(STRINGS "${made_dirs_file}" made)
endif()
foreach(dir IN LISTS install_dirs)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  cmake_path(CONVERT "$ENV{DESTDIR}/${dir}" TO_CMAKE_PATH_LIST dir NORMALIZE)
  string(REGEX REPLACE "(.)/+$" "\\1" dir "${dir}")
  while(NOT EXISTS "${dir}" AND NOT IS_SYMLINK "${dir}")
    list(APPEND made "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" made)
file(WRITE "${made_dirs_file}" "${made}\n")
file(WRITE "${made_dirs_file}.destdir" "$ENV{DESTDIR}")
