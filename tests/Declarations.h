#pragma once

// Builders for the declaration records that tests and the compile fuzzer make up, and a
// lookup in the catalog. Plain C++ and the catalog header only, so that the fuzzer can use it.

#include "FirstPartyPresets.h"

#include <cstddef>
#include <cstring>
#include <vector>

// A pass with linear filtering, the source's extent at scale 1, and nothing else: no alias
// unless given, no parameters, no feedback.
constexpr FirstPartyPresetSource::PassDecl passDecl(const char* shader, const char* alias = "") {
    return {.shader = shader, .alias = alias, .linearFilter = true};
}

// The same pass with the parameter declarations `params`.
template <std::size_t N>
constexpr FirstPartyPresetSource::PassDecl
passDecl(const char* shader, const FirstPartyPresetSource::ParamDecl (&params)[N],
         const char* alias = "") {
    FirstPartyPresetSource::PassDecl pass = passDecl(shader, alias);
    pass.params = params;
    pass.paramCount = std::int32_t(N);
    return pass;
}

// A preset over `count` passes, which the caller keeps alive, without value overrides.
constexpr FirstPartyPresetSource::PresetDecl
presetDecl(const FirstPartyPresetSource::PassDecl* passes, std::int32_t count,
           std::int32_t feedbackPassIndex = -1, const char* name = "demo",
           const char* extension = "glslp") {
    return {.name = name,
            .feedbackPassIndex = feedbackPassIndex,
            .passes = passes,
            .passCount = count,
            .extension = extension};
}

inline FirstPartyPresetSource::PresetDecl
presetDecl(const std::vector<FirstPartyPresetSource::PassDecl>& passes,
           std::int32_t feedbackPassIndex = -1, const char* name = "demo",
           const char* extension = "glslp") {
    return presetDecl(passes.empty() ? nullptr : passes.data(), std::int32_t(passes.size()),
                      feedbackPassIndex, name, extension);
}

// The catalog entry named `name`, or null.
inline const FirstPartyPresetSource::PresetDecl* findPreset(const char* name) {
    for (const FirstPartyPresetSource::PresetDecl& preset : FirstPartyPresetSource::kPresets) {
        if (preset.name && std::strcmp(preset.name, name) == 0)
            return &preset;
    }
    return nullptr;
}
