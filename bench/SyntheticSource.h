#pragma once

#include <QIODevice>

#include <cstdint>

namespace loomcast::bench {

// Shader-like text for the benchmarks, the same bytes on every run. The code has line and
// block comments (some spanning lines), directives, pc.params reads and near misses of the
// frame and HDR members (pc.frameCountScale, pc.hdrOutputActiveMask), so the frame and HDR
// scanners read to the last line, which holds the one real read of each.
struct CodeOptions {
    std::int64_t bytes = 0; // at least this many; whole blocks of a few hundred bytes
    bool directives = true; // "//! input" and "//! param" lines (never in one line)
    int slotCount = 15;     // pc.params indices stay below this
    bool realReads = true;  // the last line reads pc.frameCount and pc.hdrOutputActive
    bool oneLine = false;   // no line break at all; line comments become block comments
};

// Writes the code to `out`; returns the number of bytes written.
std::int64_t writeShaderCode(QIODevice& out, const CodeOptions& options);

} // namespace loomcast::bench
