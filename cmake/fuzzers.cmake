# Decides CLIPCASE_BUILD_FUZZERS (AUTO, ON or OFF): the fuzzers need clang
# and its libFuzzer runtime, which are compiler parts rather than packages
# that find_package could look for.
clipcase_part_mode(CLIPCASE_BUILD_FUZZERS fuzzers_mode)
if(fuzzers_mode STREQUAL "OFF")
  message(STATUS "Fuzzers: off (CLIPCASE_BUILD_FUZZERS=OFF)")
  set(CLIPCASE_BUILD_FUZZERS OFF)
else()
  set(fuzzers_missing "")
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(fuzzers_missing "clang (configure with CXX=clang++)")
  else()
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    check_cxx_source_compiles([[
      #include <cstddef>
      #include <cstdint>
      extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
    ]] CLIPCASE_HAVE_LIBFUZZER)
    unset(CMAKE_REQUIRED_FLAGS)
    if(NOT CLIPCASE_HAVE_LIBFUZZER)
      set(fuzzers_missing "clang's libFuzzer runtime (libclang-rt-14-dev)")
    endif()
  endif()
  if(fuzzers_missing STREQUAL "")
    message(STATUS "Fuzzers: on")
    set(CLIPCASE_BUILD_FUZZERS ON)
  elseif(fuzzers_mode STREQUAL "AUTO")
    message(STATUS "Fuzzers: skipped, not found: ${fuzzers_missing}.")
    set(CLIPCASE_BUILD_FUZZERS OFF)
  else()
    message(FATAL_ERROR "The fuzzers need ${fuzzers_missing}.")
  endif()
endif()
