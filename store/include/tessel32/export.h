// Symbol visibility for the tessel32r shared library.  The library is built
// with hidden visibility, so only what carries TESSEL32_API is exported: the
// factory, FieldValue, HasPhrase, StoreError and the ITessel32 interface.  The mark is
// the same for callers, so a caller built with hidden visibility of its own
// still shares the library's type information (catching StoreError across
// the library's boundary depends on it).
#pragma once

#define TESSEL32_API __attribute__((visibility("default")))
