// Writes a catalog as TOML, one block per record, in the layout docs/catalog.md shows.

#include "CatalogWriter.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace loomcast {

using namespace FirstPartyPresetSource;

namespace {

QByteArray quoted(const char* text) {
    QByteArray out = "\"";
    for (const char* c = declText(text); *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += *c;
        } else if (u < 0x20 || u >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(u));
            out += escape;
        } else {
            out += *c;
        }
    }
    return out + '"';
}

// A key as it may stand bare, or quoted.
QByteArray key(const char* text) {
    const char* c = declText(text);
    return isName(c) ? QByteArray(c) : quoted(c);
}

const char* sharedName(const CatalogView& catalog, const ParamDecl* params, std::int32_t count) {
    for (const SharedParams& list : catalog.sharedParams) {
        if (list.params == params && list.paramCount == count && count > 0)
            return list.name;
    }
    return nullptr;
}

const char* sharedName(const CatalogView& catalog, const PassDecl* passes, std::int32_t count) {
    for (const SharedPasses& list : catalog.sharedPasses) {
        if (list.passes == passes && list.passCount == count && count > 0)
            return list.name;
    }
    return nullptr;
}

// The rows of a parameter list, one inline table a line, columns aligned.
void writeParamRows(QByteArray& out, const ParamDecl* params, std::int32_t count) {
    constexpr int kColumns = 6;
    using Row = std::array<QByteArray, kColumns>;
    std::vector<Row> rows;
    qsizetype width[kColumns] = {};
    for (std::int32_t k = 0; k < count; ++k) {
        const ParamDecl& p = params[k];
        Row cells{"id = " + quoted(p.id),
                  "description = " + quoted(p.description),
                  "defaultValue = " + shortestNumber(p.defaultValue),
                  "min = " + shortestNumber(p.min),
                  "max = " + shortestNumber(p.max),
                  "step = " + shortestNumber(p.step)};
        for (int c = 0; c < kColumns - 1; ++c)
            cells[c] += ',';
        for (int c = 0; c < kColumns; ++c)
            width[c] = std::max(width[c], cells[c].size());
        rows.push_back(std::move(cells));
    }
    for (const Row& cells : rows) {
        out += "  {";
        for (int c = 0; c < kColumns; ++c)
            out += ' ' + cells[c].leftJustified(width[c], ' ');
        out += " },\n";
    }
}

void writeParams(QByteArray& out, const CatalogView& catalog, const PassDecl& d) {
    if (d.paramCount <= 0)
        return;
    if (const char* name = sharedName(catalog, d.params, d.paramCount)) {
        out += "params = " + quoted(name) + '\n';
        return;
    }
    out += "params = [\n";
    writeParamRows(out, d.params, d.paramCount);
    out += "]\n";
}

// The keys of a pass whose values differ from those of a left-out key.
void writePass(QByteArray& out, const CatalogView& catalog, const PassDecl& d) {
    static const char* const kScaleSources[] = {"Source", "Viewport", "Absolute"};
    out += "shader = " + quoted(d.shader) + '\n';
    if (*declText(d.alias))
        out += "alias = " + quoted(d.alias) + '\n';
    if (d.linearFilter)
        out += "linearFilter = true\n";
    if (d.scaleSource == 1 || d.scaleSource == 2)
        out += QByteArray("scaleSource = \"") + kScaleSources[d.scaleSource] + "\"\n";
    if (d.scaleX != 1.0f)
        out += "scaleX = " + shortestNumber(d.scaleX) + '\n';
    if (d.scaleY != 1.0f)
        out += "scaleY = " + shortestNumber(d.scaleY) + '\n';
    if (d.absoluteWidth != 0)
        out += "absoluteWidth = " + QByteArray::number(d.absoluteWidth) + '\n';
    if (d.absoluteHeight != 0)
        out += "absoluteHeight = " + QByteArray::number(d.absoluteHeight) + '\n';
    if (d.wrapMode != 0)
        out += "wrapMode = " + QByteArray::number(d.wrapMode) + '\n';
    writeParams(out, catalog, d);
    if (d.mipmap)
        out += "mipmap = true\n";
    if (d.cacheByParameters)
        out += "cacheByParameters = true\n";
    if (*declText(d.constantBlackWhenZero))
        out += "constantBlackWhenZero = " + quoted(d.constantBlackWhenZero) + '\n';
    if (d.constantBlackAlpha != 1.0f)
        out += "constantBlackAlpha = " + shortestNumber(d.constantBlackAlpha) + '\n';
    if (d.shareConstantBlack)
        out += "shareConstantBlack = true\n";
    if (d.feedback)
        out += "feedback = true\n";
    if (*declText(d.extentAlias))
        out += "extentAlias = " + quoted(d.extentAlias) + '\n';
}

void writePreset(QByteArray& out, const CatalogView& catalog, const PresetDecl& preset) {
    out += "\n[[presets]]\nname = " + quoted(preset.name) + '\n';
    if (preset.feedbackPassIndex != -1)
        out += "feedbackPassIndex = " + QByteArray::number(preset.feedbackPassIndex) + '\n';
    if (std::strcmp(declText(preset.extension), "glslp") != 0)
        out += "extension = " + quoted(preset.extension) + '\n';
    if (!preset.vulkanOnly)
        out += "vulkanOnly = false\n";
    const char* shared = sharedName(catalog, preset.passes, preset.passCount);
    if (shared) {
        out += "passes = " + quoted(shared) + '\n';
    } else if (preset.passCount <= 0) {
        out += "passes = []\n";
    } else {
        for (std::int32_t i = 0; i < preset.passCount; ++i) {
            out += "\n[[presets.passes]]\n";
            writePass(out, catalog, preset.passes[i]);
        }
    }
    if (preset.valueOverrideCount > 0) {
        out += "\n[presets.valueOverrides]\n";
        for (std::int32_t k = 0; k < preset.valueOverrideCount; ++k) {
            const ValueOverride& o = preset.valueOverrides[k];
            out += key(o.id) + " = " + shortestNumber(o.value) + '\n';
        }
    }
}

} // namespace

QByteArray renderCatalog(const CatalogView& catalog) {
    QByteArray out =
        "# loomcast's preset catalog (docs/catalog.md): the parameter and pass lists that several\n"
        "# records share, then the presets in the order of the generated header.\n";
    if (!catalog.sharedParams.empty()) {
        out += "\n[paramLists]\n";
        for (const SharedParams& list : catalog.sharedParams) {
            if (list.paramCount <= 0) {
                out += key(list.name) + " = []\n";
                continue;
            }
            out += key(list.name) + " = [\n";
            writeParamRows(out, list.params, list.paramCount);
            out += "]\n";
        }
    }
    // An empty pass list is left out: no preset can use it.
    for (const SharedPasses& list : catalog.sharedPasses) {
        for (std::int32_t i = 0; i < list.passCount; ++i) {
            out += "\n[[passLists." + key(list.name) + "]]\n";
            writePass(out, catalog, list.passes[i]);
        }
    }
    for (const PresetDecl& preset : catalog.presets)
        writePreset(out, catalog, preset);
    return out;
}

} // namespace loomcast
