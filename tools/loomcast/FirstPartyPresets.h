#pragma once

#include <cstdint>

// The built-in presets, authored by hand as constant data. Records refer to arrays by a
// pointer to the first element and a count; arrays are shared between records freely.
namespace FirstPartyPresetSource {

// A field's default is the value a catalog file's left-out key takes (docs/catalog.md), and a
// row of the built-in tables that leaves the field out.
struct ParamDecl {
    const char* id = "";          // may be null: reads as ""
    const char* description = ""; // may be null: reads as ""
    float defaultValue = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
    float step = 0.0f;
};

struct PassDecl {
    const char* shader = ""; // may be null: reads as ""
    const char* alias = "";  // never null; "" for none
    bool linearFilter = false;
    std::int32_t scaleSource = 0; // 0 Source, 1 Viewport, 2 Absolute; anything else is Source
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::int32_t absoluteWidth = 0;
    std::int32_t absoluteHeight = 0;
    std::int32_t wrapMode = 0;
    const ParamDecl* params = nullptr;
    std::int32_t paramCount = 0;
    bool mipmap = false;
    bool cacheByParameters = false;
    const char* constantBlackWhenZero = ""; // may be null: reads as ""
    float constantBlackAlpha = 1.0f;
    bool shareConstantBlack = false;
    bool feedback = false;
    const char* extentAlias = ""; // never null; "" for none
};

struct ValueOverride {
    const char* id = ""; // may be null: reads as ""
    float value = 0.0f;
};

struct PresetDecl {
    const char* name = ""; // may be null: reads as ""
    std::int32_t feedbackPassIndex = -1;
    const PassDecl* passes = nullptr;
    std::int32_t passCount = 0;
    const char* extension = "glslp"; // may be null: reads as ""
    bool vulkanOnly = true;
    const ValueOverride* valueOverrides = nullptr;
    std::int32_t valueOverrideCount = 0;
};

inline constexpr int kPresetCount = 13;

extern const PresetDecl kPresets[kPresetCount];

// A pass table or parameter table that several records point to, and the name under which a
// printed catalog writes it once (loomcast --print-catalog).
template <typename Item>
struct SharedList {
    const char* name;
    const Item* items;
    std::int32_t count;
};
using SharedPasses = SharedList<PassDecl>;
using SharedParams = SharedList<ParamDecl>;

// The shared tables of kPresets, in the order a printed catalog lists them.
inline constexpr int kSharedPassesCount = 1;
inline constexpr int kSharedParamsCount = 8;
extern const SharedPasses kSharedPasses[kSharedPassesCount];
extern const SharedParams kSharedParams[kSharedParamsCount];

// Calls `visit` with every parameter declaration of the preset: its passes in table order, and
// within each pass its params in table order. A negative count stands for none.
template <typename Visit>
void forEachParamDecl(const PresetDecl& preset, Visit visit) {
    for (std::int32_t pass = 0; pass < preset.passCount; ++pass) {
        for (std::int32_t k = 0; k < preset.passes[pass].paramCount; ++k)
            visit(preset.passes[pass].params[k]);
    }
}

} // namespace FirstPartyPresetSource
