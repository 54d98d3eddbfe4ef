// toml++, header-only and configured as the catalog reader uses it (CatalogReader.cpp, the one
// unit of the generator that includes it; the benchmark of its parse includes it too): no
// exceptions, no formatters, and asserts that are neither checked nor assumed.

#pragma once

// toml++ 3.3 and 3.4 turn their asserts into assumptions (__builtin_assume with clang) under
// NDEBUG, and the parser reaches one on input such as "[=" (fixed upstream after 3.4): with
// NDEBUG undefined around the include and TOML_ASSERT a statement that does nothing, a false
// assert is neither checked nor assumed. The other fault of these versions,
// __builtin_unreachable on a key holding a non-ASCII character, is kept away by refusing every
// byte from 0x80 up before parsing.
#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")
