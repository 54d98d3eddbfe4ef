/*
 * Generates repeatable shader-like text of at least a requested size. writeShaderCode draws slot
 * numbers and a factor from a Random with a fixed seed, formats each piece through put, and Sink
 * gathers the pieces into writes of about 1 MiB. Sink's running byte count both ends the block
 * loop and becomes the return value. Adding or moving a random draw changes the text that follows
 * it.
 */
#include "SyntheticSource.h"

#include <QByteArray>

#include <cstdio>

namespace loomcast::bench {

namespace {

// xorshift64*: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint32_t next(std::uint32_t bound) {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        // The upper 32 bits of the product are reduced to 0..bound-1, so bound must not be 0. A
        // zero seed would keep state at 0 for good.
        return std::uint32_t((state * 0x2545F4914F6CDD1DULL) >> 32) % bound;
    }

private:
    std::uint64_t state;
};

// Writes through a large buffer so that generating 100 MB stays quick.
class Sink {
public:
    explicit Sink(QIODevice& device) : out(device) { buffer.reserve(kFlushAt + 4096); }
    ~Sink() { flush(); }
    void append(const char* text, int size) {
        buffer.append(text, size);
        written += size;
        if (buffer.size() >= kFlushAt)
            flush();
    }
    void flush() {
        out.write(buffer);
        buffer.clear();
    }
    // Counts bytes as they are appended, including those still in the buffer.
    std::int64_t written = 0;

private:
    static constexpr qsizetype kFlushAt = 1 << 20;
    QIODevice& out;
    QByteArray buffer;
};

template <typename... Args>
void put(Sink& sink, const char* format, Args... args) {
    char line[512];
    // A piece must format to under 512 bytes: snprintf returns the full length needed, and append
    // copies that many.
    const int size = std::snprintf(line, sizeof line, format, args...);
    sink.append(line, size);
}

} // namespace

std::int64_t writeShaderCode(QIODevice& out, const CodeOptions& options) {
    Sink sink(out);
    Random random(0x5EED0001);
    // In one line every break becomes a space and every line comment a block comment.
    const char* nl = options.oneLine ? " " : "\n";
    const char* lineComment = options.oneLine ? "/* %s */" : "// %s";
    char comment[256];
    // Each call overwrites the shared comment buffer, so one put can take only one result.
    auto commentText = [&](const char* text) {
        std::snprintf(comment, sizeof comment, lineComment, text);
        return comment;
    };
    const std::uint32_t slotBound = std::uint32_t(options.slotCount);
    for (unsigned block = 0; sink.written < options.bytes; ++block) {
        // Separate declarators fix the order of the two draws.
        const unsigned a = random.next(slotBound), b = random.next(slotBound);
        put(sink, "%s%s", commentText("Scanline weight: a Gaussian beam profile, soft knee."), nl);
        if (options.directives && !options.oneLine) {
            put(sink, "//! input PASS_%u%s", block, nl);
            // Every third block gets the loosely spaced form: block 0 gives gain_0, blocks 1 and 2
            // give beam_width_1 and beam_width_2.
            put(sink, block % 3 ? "//! param beam_width_%u%s" : "  //!param   gain_%u  %s", block,
                nl);
        }
        put(sink, "float3 scanline%u(float3 color, float2 uv, float t)%s{%s", block, nl, nl);
        put(sink, "    float w = exp(-pc.params[%u] * (uv.y - 0.5) * (uv.y - 0.5)); %s%s", a,
            commentText("beam width"), nl);
        put(sink, "    /* The knee keeps the highlights from clipping when the beam is wide:%s",
            nl);
        put(sink, "       it is applied after the profile, never before. */%s", nl);
        put(sink, "    float knee = clamp(pc . params [ %u ] * w, 0.0, 1.0);%s", b, nl);
        put(sink, "    float drift = pc.frameCountScale * 0.001 + t; %s%s",
            commentText("not the counter itself"), nl);
        put(sink, "    color = mix(color, color * knee, 0.5) /* soft */ + float3(w, w, w);%s", nl);
        put(sink, "    if (pc.hdrOutputActiveMask != 0u) %s%s", commentText("another member"), nl);
        put(sink, "        color *= 1.25 + %u.0 * t;%s", random.next(1000), nl);
        // The dash takes three bytes in UTF-8 and the dot two, so bytes outnumber characters here.
        put(sink, "    %s%s", commentText("Gamma \xE2\x80\x93 2.2 \xC2\xB7 sRGB, see above."), nl);
        put(sink, "    return color;%s}%s%s", nl, nl, options.oneLine ? "" : "\n");
    }
    if (options.realReads)
        put(sink, "float frame = float(pc.frameCount); bool hdr = pc.hdrOutputActive != 0;%s", nl);
    sink.flush();
    return sink.written;
}

} // namespace loomcast::bench
