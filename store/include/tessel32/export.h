// Symbol visibility for the tessel32r shared library.
#pragma once

#if defined(TESSEL32_BUILDING_LIBRARY)
#define TESSEL32_API __attribute__((visibility("default")))
#else
#define TESSEL32_API
#endif
