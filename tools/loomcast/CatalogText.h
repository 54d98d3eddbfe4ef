// What the catalog reader checks of a catalog file's text around toml++'s parse: the nesting,
// before the parse, and what a failure of the parse may mean.

#pragma once

#include "Diagnostics.h"

#include <optional>
#include <string_view>

namespace loomcast {

// The deepest nesting a catalog file may hold. toml++ walks the tree it builds by recursion, one
// call per level, and ends the process when the stack runs out; it bounds arrays and inline
// tables itself (256 levels), not dotted keys and table headers.
constexpr int kMaxCatalogNesting = 1000;

// The place of the first key part or opening bracket of `text`, a TOML text, that stands more
// than kMaxCatalogNesting levels deep, when there is one: a table header's parts count one level
// each ([[...]] one more), a key's parts add to those of the header or inline table that holds
// it, and each array one more. Strings of the four kinds and comments are skipped. A malformed
// text is counted as far as it goes; the parser reports what is wrong with it.
std::optional<TextPosition> overNestedPlace(std::string_view text);

// True when `description`, toml++'s text for a parse that failed, says that a float's digits
// "could not be interpreted as a value" though they are a number of the double range (or one
// that becomes 0): toml++ 3.3 converts them through a string stream on GCC and clang, which fails
// so when it cannot allocate. The failure is then exhausted memory, not the file's.
bool floatConversionRanOutOfMemory(std::string_view description);

} // namespace loomcast
