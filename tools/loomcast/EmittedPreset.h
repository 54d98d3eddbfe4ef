#pragma once

#include <loomcast/VulkanRenderGraph.h>

#include <QList>
#include <QString>

namespace loomcast {

// One user-interface parameter of a preset, as the manifest lists it.
struct PresetParamMeta {
    QString id;
    QString description;
    float initialValue = 0.0f;
    float defaultValue = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
    float step = 0.1f;

    friend bool operator==(const PresetParamMeta&, const PresetParamMeta&) = default;
};

// Everything the manifest needs of one preset.
struct EmittedPreset {
    QString name;
    VulkanRenderGraph graph;
    QList<PresetParamMeta> presetParams;
    bool vulkanOnly = true;
    bool usesFrameCount = false;

    friend bool operator==(const EmittedPreset&, const EmittedPreset&) = default;
};

} // namespace loomcast
