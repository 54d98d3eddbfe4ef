#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The compiled form of one shader preset: a chain of full-screen passes. Passes refer to
// each other and to images by index only. Shared between the build-time generator and the
// application that renders the graph, which may build it as C++17: member-wise equality is
// there only for C++20 and later.
struct VulkanRenderGraph {
    static constexpr int MaxSampledInputsPerPass = 8;
    static constexpr int MaxParamFloatsPerPass = 15;

    enum class Format : std::uint8_t {
        RGBA16F = 1,
        RGBA8 = 2,
        RGBA32F = 3,
        R11G11B10F = 4,
    };

    enum class ScaleSource : std::uint8_t {
        Source = 0,
        Viewport = 1,
        Absolute = 2,
    };

    // An image a pass samples: n >= 0 is the output of earlier pass n, FeedbackImage the
    // previous frame's output of the feedback pass, SourceImage the graph's input.
    struct ResourceRef {
        static constexpr std::int32_t FeedbackImage = -1;
        static constexpr std::int32_t SourceImage = -2;

        std::int32_t index = SourceImage;

#if __cplusplus >= 202002L
        friend bool operator==(const ResourceRef&, const ResourceRef&) = default;
#endif
    };

    struct PushConstantParam {
        QString id;
        std::uint32_t floatOffset = 0;

#if __cplusplus >= 202002L
        friend bool operator==(const PushConstantParam&, const PushConstantParam&) = default;
#endif
    };

    struct Pass {
        QString fragmentSpirvResource;
        QString vertexSpirvResource;
        QString debugName;
        Format format = Format{0};
        ScaleSource scaleSource = ScaleSource::Source;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        std::int32_t absoluteWidth = 0;
        std::int32_t absoluteHeight = 0;
        std::int32_t scaleInputPassIndex = -1;
        bool linearFilter = true;
        bool mipmap = false;
        bool cacheByParameters = false;
        QString constantBlackWhenZero;
        float constantBlackAlpha = 1.0f;
        bool shareConstantBlack = false;
        std::int32_t wrapMode = 0;
        bool isFeedbackTarget = false;
        bool isFeedbackReader = false;
        bool isFinalPass = false;
        std::int32_t auxInput = ResourceRef::SourceImage;
        bool auxFlag = false;
        float auxValue = 0.0f;
        QList<ResourceRef> sampledInputs;
        QList<PushConstantParam> params;

#if __cplusplus >= 202002L
        friend bool operator==(const Pass&, const Pass&) = default;
#endif
    };

    QList<Pass> passes;
    std::int32_t feedbackPassIndex = -1;
    QString presetQrcPath;
    bool finalRealPassRespondsToHdr = false;

    // Structural check: backward references only, per-pass limits, distinct parameter
    // slots, consistent special passes, and exactly one final pass, which comes last.
    bool isValid() const;

#if __cplusplus >= 202002L
    friend bool operator==(const VulkanRenderGraph&, const VulkanRenderGraph&) = default;
#endif
};

namespace loomcast {

// The names of a format and a scale source, as their enumerators are spelled; any other value
// is named as the generator treats it: a format "R11G11B10F", a scale source "Source".
const char* formatName(VulkanRenderGraph::Format format);
const char* scaleSourceName(VulkanRenderGraph::ScaleSource source);

} // namespace loomcast
