# Build helpers shared by every CMakeLists.txt of the tree.

# Warnings, and the sanitizers where the build asks for them, for one target
# of ours.  They are set per target rather than for the directory, so a
# project that builds this tree as a part of its own gets none of them on its
# own targets, and the library's usage requirements carry none.
function(clipcase_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CLIPCASE_SANITIZE OR CLIPCASE_BUILD_FUZZERS)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                   -fno-omit-frame-pointer)
    target_compile_options(${target} PRIVATE ${sanitizers})
    target_link_options(${target} PRIVATE ${sanitizers})
  endif()
  if(CLIPCASE_BUILD_FUZZERS AND clipcase_fuzzed)
    # Coverage for libFuzzer in the libraries the fuzzers link (the store's
    # and the conversion's folders set clipcase_fuzzed); the editor, which no
    # fuzzer links, compiles without it.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  # Test and benchmark programs (their folders set clipcase_not_shipped)
  # are never packaged, so a build may leave their debug information out,
  # and compile the tests with less optimization (benchmarks, which set
  # clipcase_timed, keep the build type's).
  if(clipcase_not_shipped AND CLIPCASE_QUICK_TEST_COMPILE)
    target_compile_options(${target} PRIVATE -g0)
    if(NOT clipcase_timed)
      target_compile_options(${target} PRIVATE -O1)
    endif()
  endif()
  set_target_properties(${target} PROPERTIES CLIPCASE_TARGET_DEFAULTS ON)
endfunction()

# Fails the configure when a target that compiles or links has missed
# clipcase_target_defaults(), in `dir` and below.
function(clipcase_check_target_defaults dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      get_target_property(done ${target} CLIPCASE_TARGET_DEFAULTS)
      if(NOT done)
        message(FATAL_ERROR "Target ${target} (${dir}) misses clipcase_target_defaults(${target})")
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    clipcase_check_target_defaults(${subdir})
  endforeach()
endfunction()

# Reads the option `var` (AUTO, ON or OFF, in any of CMake's spellings of
# on and off) into `out` as AUTO, ON or OFF; stops the configure on anything
# else.
function(clipcase_part_mode var out)
  string(TOUPPER "${${var}}" mode)
  if(mode MATCHES "^(ON|YES|TRUE|Y|1)$")
    set(mode ON)
  elseif(mode MATCHES "^(OFF|NO|FALSE|N|0)$")
    set(mode OFF)
  elseif(NOT mode STREQUAL "AUTO")
    message(FATAL_ERROR "${var} is '${${var}}'; it takes AUTO, ON or OFF")
  endif()
  set(${out} ${mode} PARENT_SCOPE)
endfunction()

# Decides whether an optional part of the build is made.  `var` holds AUTO,
# ON or OFF: AUTO builds the part when every package in PACKAGES is found and
# otherwise skips it with a message; ON requires the packages; OFF skips the
# part without looking.  Sets `var` in the caller's scope to ON or OFF, so
# that later `if(${var})` tests see the decision.
function(clipcase_optional_part var what)
  cmake_parse_arguments(PARSE_ARGV 2 part "" "HINT" "PACKAGES")
  clipcase_part_mode(${var} mode)
  if(mode STREQUAL "OFF")
    message(STATUS "${what}: off (${var}=OFF)")
    set(${var} OFF PARENT_SCOPE)
    return()
  endif()
  set(missing "")
  foreach(package IN LISTS part_PACKAGES)
    if(mode STREQUAL "ON")
      find_package(${package} REQUIRED)
    else()
      find_package(${package} QUIET)
    endif()
    if(NOT ${package}_FOUND)
      list(APPEND missing ${package})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    if(mode STREQUAL "ON")
      message(FATAL_ERROR "${what}: ${var}=ON, but not found: ${missing}.  ${part_HINT}")
    endif()
    message(STATUS "${what}: skipped, not found: ${missing}.  ${part_HINT}"
                   "  ${var}=ON makes a missing package an error.")
    set(${var} OFF PARENT_SCOPE)
  else()
    message(STATUS "${what}: on")
    set(${var} ON PARENT_SCOPE)
  endif()
endfunction()

# Appends to `out` the files of the programs and shared libraries built in
# `dir` and below, as generator expressions.
function(clipcase_linked_files dir out)
  set(files ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      list(APPEND files $<TARGET_FILE:${target}>)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    clipcase_linked_files(${subdir} files)
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
