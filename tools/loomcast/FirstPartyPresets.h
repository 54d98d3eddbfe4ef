#pragma once

#include <cstdint>

// The built-in presets, authored by hand as constant data. Records refer to arrays by a
// pointer to the first element and a count; arrays are shared between records freely.
namespace FirstPartyPresetSource {

struct ParamDecl {
    const char* id;          // may be null: reads as ""
    const char* description; // may be null: reads as ""
    float defaultValue;
    float min;
    float max;
    float step;
};

struct PassDecl {
    const char* shader; // may be null: reads as ""
    const char* alias;  // never null; "" for none
    bool linearFilter;
    std::int32_t scaleSource; // 0 Source, 1 Viewport, 2 Absolute; anything else is Source
    float scaleX;
    float scaleY;
    std::int32_t absoluteWidth;
    std::int32_t absoluteHeight;
    std::int32_t wrapMode;
    const ParamDecl* params;
    std::int32_t paramCount;
    bool mipmap;
    bool cacheByParameters;
    const char* constantBlackWhenZero; // may be null: reads as ""
    float constantBlackAlpha;
    bool shareConstantBlack;
    bool feedback;
    const char* extentAlias; // never null; "" for none
};

struct ValueOverride {
    const char* id; // may be null: reads as ""
    float value;
};

struct PresetDecl {
    const char* name; // may be null: reads as ""
    std::int32_t feedbackPassIndex;
    const PassDecl* passes;
    std::int32_t passCount;
    const char* extension; // may be null: reads as ""
    bool vulkanOnly;
    const ValueOverride* valueOverrides;
    std::int32_t valueOverrideCount;
};

inline constexpr int kPresetCount = 13;

extern const PresetDecl kPresets[kPresetCount];

// A pass table or parameter table that several records point to, and the name under which a
// printed catalog writes it once (loomcast --print-catalog).
struct SharedPasses {
    const char* name;
    const PassDecl* passes;
    std::int32_t passCount;
};

struct SharedParams {
    const char* name;
    const ParamDecl* params;
    std::int32_t paramCount;
};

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
