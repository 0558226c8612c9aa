# Writes the pkg-config file while the tree is installed (included by the
# install script), with the prefix installed to: pc_template to pc_file,
# pc_libdir and pc_includedir relative to the prefix or absolute.
string(REGEX REPLACE "(.)/+$" "\\1" pc_prefix "${CMAKE_INSTALL_PREFIX}")
foreach(dir pc_libdir pc_includedir)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "\${prefix}/${${dir}}")
  endif()
endforeach()
configure_file("${pc_template}" "${pc_file}" @ONLY)
