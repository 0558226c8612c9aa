# The uninstall target: removes the files the last `cmake --install` of this
# build tree put in place (install_manifest.txt), then the folders that
# install made (InstallRecordDirs.cmake), each only when it is empty.
# Run as: cmake -Dmanifest=FILE -Dmade_dirs_file=FILE -P Uninstall.cmake
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} does not exist (no install from this tree)")
endif()
# The manifest names the files without the DESTDIR they were installed under.
set(destdir "")
if(EXISTS "${made_dirs_file}.destdir")
  file(READ "${made_dirs_file}.destdir" destdir)
endif()
file(STRINGS "${manifest}" files)
foreach(file IN LISTS files)
  set(file "${destdir}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
if(EXISTS "${made_dirs_file}")
  file(STRINGS "${made_dirs_file}" dirs)
  # A folder sorts after its parent; in reverse order children go first.
  list(SORT dirs)
  list(REVERSE dirs)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
      # rmdir removes a folder only when it is empty.
      execute_process(COMMAND rmdir -- "${dir}" RESULT_VARIABLE failed ERROR_QUIET)
      if(NOT failed)
        message(STATUS "Removing folder ${dir}")
      endif()
    endif()
  endforeach()
  file(REMOVE "${made_dirs_file}" "${made_dirs_file}.destdir")
endif()
file(REMOVE "${manifest}")
