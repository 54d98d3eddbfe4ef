// The checks of a catalog file's text around toml++'s parse: a count of its nesting that needs
// no parse (a walk over its characters that knows TOML's strings, comments, keys, headers and
// brackets), and the reading of one failure of the parse.

#include "CatalogText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace loomcast {

namespace {

// The open arrays and inline tables toml++ takes (TOML_MAX_NESTED_VALUES); it refuses one more
// with a line of its own.
constexpr std::size_t kParserBracketDepth = 256;

bool isBareKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// A walk over the text, with the line and column of where it stands.
class Walk {
public:
    explicit Walk(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    TextPosition here() const { return {line_, int(at_ - lineStart_ + 1)}; }

    void step() {
        if (peek() == '\n') {
            ++line_;
            lineStart_ = at_ + 1;
        }
        ++at_;
    }

    void skipBlanks() {
        while (peek() == ' ' || peek() == '\t')
            step();
    }

    void skipComment() {
        while (!atEnd() && peek() != '\n')
            step();
    }

    // Skips a string of any of TOML's four kinds, which starts here. A string left open ends
    // where its kind cannot go on: a single-line one at the line's end, a multi-line one at the
    // text's end.
    void skipString() {
        const char quote = peek();
        const bool basic = quote == '"';
        if (peek(1) == quote && peek(2) == quote) {
            for (int i = 0; i < 3; ++i)
                step();
            while (!atEnd()) {
                if (basic && peek() == '\\') {
                    step();
                    step();
                } else if (peek() == quote && peek(1) == quote && peek(2) == quote) {
                    for (int i = 0; i < 3; ++i)
                        step();
                    // Up to two quotes of the text may stand right before the closing three.
                    for (int i = 0; i < 2 && peek() == quote; ++i)
                        step();
                    return;
                } else {
                    step();
                }
            }
            return;
        }
        step();
        while (!atEnd() && peek() != '\n') {
            if (basic && peek() == '\\') {
                step();
                if (peek() != '\n')
                    step();
            } else if (peek() == quote) {
                step();
                return;
            } else {
                step();
            }
        }
    }

    // Walks over a key, dotted or not, that starts here, and returns the place of its first part
    // beyond `room` parts, when it has more; `parts` is how many it has.
    std::optional<TextPosition> skipKey(int room, int& parts) {
        parts = 0;
        std::optional<TextPosition> beyond;
        while (true) {
            skipBlanks();
            const TextPosition start = here();
            if (peek() == '"' || peek() == '\'') {
                skipString();
            } else if (isBareKeyCharacter(peek())) {
                while (isBareKeyCharacter(peek()))
                    step();
            } else {
                return beyond;
            }
            if (++parts > room && !beyond)
                beyond = start;
            skipBlanks();
            if (peek() != '.')
                return beyond;
            step();
        }
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::size_t lineStart_ = 0;
};

} // namespace

std::optional<TextPosition> overNestedPlace(std::string_view text) {
    // An open inline table or array, and the level of what it holds.
    struct Open {
        char bracket;
        int level;
    };
    std::vector<Open> open;
    int headerLevel = 0;  // of the keys under the last table header
    int keyLevel = 0;     // of the last key's value
    bool keyComes = true; // at a line's start outside brackets, or after '{' or ',' in a table
    Walk walk(text);
    while (!walk.atEnd()) {
        const char c = walk.peek();
        if (c == '#') {
            walk.skipComment();
        } else if (c == '\n') {
            walk.step();
            keyComes = keyComes || open.empty();
        } else if (c == ' ' || c == '\t' || c == '\r') {
            walk.step();
        } else if (keyComes && open.empty() && c == '[') {
            // A table header, [a.b] or [[a.b]]: the keys under it are that deep, an element of
            // an array of tables one more.
            const bool arrayOfTables = walk.peek(1) == '[';
            walk.step();
            if (arrayOfTables)
                walk.step();
            int parts = 0;
            if (const std::optional<TextPosition> beyond =
                    walk.skipKey(kMaxCatalogNesting - int(arrayOfTables), parts))
                return beyond;
            headerLevel = parts + int(arrayOfTables);
            keyComes = false;
        } else if (keyComes && (c == '"' || c == '\'' || isBareKeyCharacter(c))) {
            const int base = open.empty() ? headerLevel : open.back().level;
            int parts = 0;
            if (const std::optional<TextPosition> beyond =
                    walk.skipKey(kMaxCatalogNesting - base, parts))
                return beyond;
            keyLevel = base + parts;
            keyComes = false;
        } else if (c == '"' || c == '\'') {
            walk.skipString();
        } else if (c == '{' || c == '[') {
            // Past toml++'s own bound of open brackets the parser refuses the text there.
            if (open.size() >= kParserBracketDepth)
                return std::nullopt;
            // An inline table holds keys at the level of what holds it; an array's elements
            // stand one level below.
            const int holder =
                open.empty() || open.back().bracket == '{' ? keyLevel : open.back().level;
            const int level = holder + (c == '[' ? 1 : 0);
            if (level > kMaxCatalogNesting)
                return walk.here();
            open.push_back({c, level});
            keyComes = c == '{';
            walk.step();
        } else if (c == '}' || c == ']') {
            if (!open.empty())
                open.pop_back();
            keyComes = false;
            walk.step();
        } else if (c == ',') {
            keyComes = !open.empty() && open.back().bracket == '{';
            walk.step();
        } else {
            keyComes = false;
            walk.step();
        }
    }
    return std::nullopt;
}

bool floatConversionRanOutOfMemory(std::string_view description) {
    static constexpr std::string_view kHead = "Error while parsing floating-point: '";
    static constexpr std::string_view kTail = "' could not be interpreted as a value";
    if (description.size() < kHead.size() + kTail.size() ||
        description.substr(0, kHead.size()) != kHead ||
        description.substr(description.size() - kTail.size()) != kTail)
        return false;
    const std::string_view digits =
        description.substr(kHead.size(), description.size() - kHead.size() - kTail.size());
    const char* const end = digits.data() + digits.size();
    double value = 0;
    const std::from_chars_result read = std::from_chars(digits.data(), end, value);
    if (read.ec == std::errc() && read.ptr == end)
        return true;
    if (read.ec != std::errc::result_out_of_range)
        return false;
    // Beyond the double range either way: the string stream takes one that becomes 0 (as
    // strtod does), and refuses one too large to hold.
    long double wide = 0;
    const std::from_chars_result wideRead = std::from_chars(digits.data(), end, wide);
    return wideRead.ec == std::errc() && std::fabs(wide) < 1;
}

} // namespace loomcast
