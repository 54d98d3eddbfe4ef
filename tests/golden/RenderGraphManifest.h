// GENERATED FILE -- do not edit by hand.
//
// Produced by tools/loomcast from the hand-authored literal preset data in
// tools/loomcast/FirstPartyPresets, at build time -- running the same
// transform logic VulkanRenderGraphCompiler::compile() used to run at runtime (see main's
// compilePreset()). Included only by src/platform/common/vulkan/VulkanRenderGraphCatalog. See
// docs/vulkan-shader-render-graph-design.md.
#pragma once

namespace RenderGraphManifestData {

struct ParamEntry {
  const char* id;
  unsigned int floatOffset;
};

// Per-preset UI parameter metadata (id/description/defaultValue/min/max/step from the
// authored #pragma-parameter dictionary; initialValue = the preset's own tuned .glslp
// value) -- the runtime source for OpenGLShaderPipeline::ShaderData::parameters now that
// Vulkan-only presets ship no .glslp text to parse.
struct PresetParamEntry {
  const char* id;
  const char* description;
  float initialValue;
  float defaultValue;
  float min;
  float max;
  float step;
};

struct PassEntry {
  const char* fragmentSpirvResource;
  const char* vertexSpirvResource;
  const char* debugName;
  int format;         // VulkanRenderGraph::Format
  int scaleSource;    // VulkanRenderGraph::ScaleSource
  float scaleX;
  float scaleY;
  int absoluteWidth;
  int absoluteHeight;
  int scaleInputPassIndex;
  bool linearFilter;
  bool mipmap;
  bool cacheByParameters;
  const char* constantBlackWhenZero;
  float constantBlackAlpha;
  bool shareConstantBlack;
  int wrapMode;
  bool isFeedbackTarget;
  bool isFeedbackReader;
  bool isFinalPass;
  const int* sampledInputs;
  int sampledInputCount;
  const ParamEntry* params;
  int paramCount;
};

struct PresetEntry {
  const char* presetQrcPath;
  const PassEntry* passes;
  int passCount;
  int feedbackPassIndex;
  bool finalRealPassRespondsToHdr;
  const PresetParamEntry* presetParams;
  int presetParamCount;
  // True == no GL text for this preset ships in res/qrc/shaders.qrc; the app can only
  // render it through this manifest's Vulkan graph (see FirstPartyPresets's
  // PresetDecl::vulkanOnly).
  bool vulkanOnly;
  // True == some pass's Slang source genuinely reads pc.frameCount/pc.frameDirection
  // (build-time scan, see main's sourceUsesFrameCount()) -- the Vulkan-native
  // stand-in for the GL path's resolved-uniform animation detection
  // (OpenGLShaderPipeline::isAnimated()).
  bool usesFrameCount;
};

inline constexpr int kSampledInputs_gc_player_signal_0[] = {-2};
inline constexpr ParamEntry kParams_gc_player_signal_0[] = {
  { "gc_border", 0u },
  { "gc_border_b", 1u },
  { "gc_border_g", 2u },
  { "gc_border_r", 3u },
};
inline constexpr PassEntry kPass_gc_player_signal_0 = {
  ":/shaders/vulkan/spirv/gc-player-signal.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "gc-player-signal",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  640, 480,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_gc_player_signal_0, 1,
  kParams_gc_player_signal_0, 4,
};

inline constexpr int kSampledInputs_gc_player_signal_1[] = {0};
inline constexpr PassEntry kPass_gc_player_signal_1 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_gc_player_signal_1, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_gc_player_signal[] = {kPass_gc_player_signal_0, kPass_gc_player_signal_1};

inline constexpr PresetParamEntry kPresetParams_gc_player_signal[] = {
  { "gc_border", "Themed TV Frame", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "gc_border_r", "Frame Theme Red", 0.0941175967f, 0.125490203f, 0.0f, 1.0f, 0.00392156886f },
  { "gc_border_g", "Frame Theme Green", 0.0862744972f, 0.125490203f, 0.0f, 1.0f, 0.00392156886f },
  { "gc_border_b", "Frame Theme Blue", 0.156862706f, 0.125490203f, 0.0f, 1.0f, 0.00392156886f },
};

inline constexpr PresetEntry kPreset_gc_player_signal = { ":/shaders/gc-player-signal.glslp", kPasses_gc_player_signal, 2, -1, true, kPresetParams_gc_player_signal, 4, true, true };

inline constexpr int kSampledInputs_crt_pvm_0[] = {-2};
inline constexpr ParamEntry kParams_crt_pvm_0[] = {
  { "color_saturation", 0u },
  { "desaturate", 1u },
  { "mono_warmth", 2u },
  { "signal_active_us", 3u },
  { "signal_bandwidth_mhz", 4u },
};
inline constexpr PassEntry kPass_crt_pvm_0 = {
  ":/shaders/vulkan/spirv/crt-linearize.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-linearize",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  4096, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_0, 1,
  kParams_crt_pvm_0, 5,
};

inline constexpr int kSampledInputs_crt_pvm_1[] = {0};
inline constexpr ParamEntry kParams_crt_pvm_1[] = {
  { "crt_gamma_out", 0u },
};
inline constexpr PassEntry kPass_crt_pvm_1 = {
  ":/shaders/vulkan/spirv/crt-abl-tiles.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-tiles",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  64, 64,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_1, 1,
  kParams_crt_pvm_1, 1,
};

inline constexpr int kSampledInputs_crt_pvm_2[] = {1};
inline constexpr PassEntry kPass_crt_pvm_2 = {
  ":/shaders/vulkan/spirv/crt-abl-reduce.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-reduce",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  8, 8,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_2, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_pvm_3[] = {2};
inline constexpr ParamEntry kParams_crt_pvm_3[] = {
  { "abl_current_limit", 0u },
  { "abl_strength", 1u },
};
inline constexpr PassEntry kPass_crt_pvm_3 = {
  ":/shaders/vulkan/spirv/crt-abl.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  1, 1,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_3, 1,
  kParams_crt_pvm_3, 2,
};

inline constexpr int kSampledInputs_crt_pvm_4[] = {3, 0};
inline constexpr ParamEntry kParams_crt_pvm_4[] = {
  { "color_temperature", 0u },
  { "crt_gamma_out", 1u },
  { "phosphor_gamut", 2u },
};
inline constexpr PassEntry kPass_crt_pvm_4 = {
  ":/shaders/vulkan/spirv/crt-drive.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-drive",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  0,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_4, 2,
  kParams_crt_pvm_4, 3,
};

inline constexpr int kSampledInputs_crt_pvm_5[] = {4};
inline constexpr ParamEntry kParams_crt_pvm_5[] = {
  { "beam_max", 0u },
  { "beam_min", 1u },
  { "conv_bx", 2u },
  { "conv_rx", 3u },
};
inline constexpr PassEntry kPass_crt_pvm_5 = {
  ":/shaders/vulkan/spirv/crt-horizontal.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-horizontal",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_5, 1,
  kParams_crt_pvm_5, 4,
};

inline constexpr int kSampledInputs_crt_pvm_6[] = {5, -1};
inline constexpr ParamEntry kParams_crt_pvm_6[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_pvm_6 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_pvm_6, 2,
  kParams_crt_pvm_6, 3,
};

inline constexpr int kSampledInputs_crt_pvm_7[] = {6};
inline constexpr ParamEntry kParams_crt_pvm_7[] = {
  { "barrel_distortion", 0u },
  { "beam_max", 1u },
  { "beam_min", 2u },
  { "conv_by", 3u },
  { "conv_ry", 4u },
  { "overscan", 5u },
  { "raster_interlace", 6u },
  { "raster_lines", 7u },
  { "raster_offset", 8u },
  { "rgb_beam", 9u },
};
inline constexpr PassEntry kPass_crt_pvm_7 = {
  ":/shaders/vulkan/spirv/crt-scanline.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-scanline",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_7, 1,
  kParams_crt_pvm_7, 10,
};

inline constexpr int kSampledInputs_crt_pvm_8[] = {7, -1};
inline constexpr ParamEntry kParams_crt_pvm_8[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_pvm_8 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_pvm_8, 2,
  kParams_crt_pvm_8, 3,
};

inline constexpr int kSampledInputs_crt_pvm_9[] = {8};
inline constexpr PassEntry kPass_crt_pvm_9 = {
  ":/shaders/vulkan/spirv/crt-halation-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  320, 240,
  -1,
  true, false,
  false,
  "halation_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_9, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_pvm_10[] = {9};
inline constexpr ParamEntry kParams_crt_pvm_10[] = {
  { "halation_sigma", 0u },
};
inline constexpr PassEntry kPass_crt_pvm_10 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_10, 1,
  kParams_crt_pvm_10, 1,
};

inline constexpr int kSampledInputs_crt_pvm_11[] = {10};
inline constexpr ParamEntry kParams_crt_pvm_11[] = {
  { "halation_sigma", 0u },
  { "halation_strength", 1u },
};
inline constexpr PassEntry kPass_crt_pvm_11 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_11, 1,
  kParams_crt_pvm_11, 2,
};

inline constexpr int kSampledInputs_crt_pvm_12[] = {11, 8};
inline constexpr ParamEntry kParams_crt_pvm_12[] = {
  { "bloom_threshold", 0u },
};
inline constexpr PassEntry kPass_crt_pvm_12 = {
  ":/shaders/vulkan/spirv/crt-bloom-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  160, 120,
  -1,
  true, false,
  false,
  "bloom_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_12, 2,
  kParams_crt_pvm_12, 1,
};

inline constexpr int kSampledInputs_crt_pvm_13[] = {12};
inline constexpr PassEntry kPass_crt_pvm_13 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_13, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_pvm_14[] = {13};
inline constexpr ParamEntry kParams_crt_pvm_14[] = {
  { "bloom_strength", 0u },
};
inline constexpr PassEntry kPass_crt_pvm_14 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_14, 1,
  kParams_crt_pvm_14, 1,
};

inline constexpr int kSampledInputs_crt_pvm_15[] = {0};
inline constexpr ParamEntry kParams_crt_pvm_15[] = {
  { "mask_duty", 0u },
  { "mask_type", 1u },
};
inline constexpr PassEntry kPass_crt_pvm_15 = {
  ":/shaders/vulkan/spirv/crt-phosphor-tile.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-phosphor-tile",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  256, 256,
  -1,
  true, true,
  true,
  "", 1.0f,
  false,
  2,
  false, false, false,
  kSampledInputs_crt_pvm_15, 0,
  kParams_crt_pvm_15, 2,
};

inline constexpr int kSampledInputs_crt_pvm_16[] = {15, 8, 11, 14};
inline constexpr ParamEntry kParams_crt_pvm_16[] = {
  { "barrel_distortion", 0u },
  { "corner_radius", 1u },
  { "hdr_peak", 2u },
  { "mask_pitch", 3u },
  { "mask_strength", 4u },
  { "overscan", 5u },
  { "vignette_strength", 6u },
};
inline constexpr PassEntry kPass_crt_pvm_16 = {
  ":/shaders/vulkan/spirv/crt-screen.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-screen",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pvm_16, 4,
  kParams_crt_pvm_16, 7,
};

inline constexpr int kSampledInputs_crt_pvm_17[] = {16};
inline constexpr PassEntry kPass_crt_pvm_17 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_crt_pvm_17, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_crt_pvm[] = {kPass_crt_pvm_0, kPass_crt_pvm_1, kPass_crt_pvm_2, kPass_crt_pvm_3, kPass_crt_pvm_4, kPass_crt_pvm_5, kPass_crt_pvm_6, kPass_crt_pvm_7, kPass_crt_pvm_8, kPass_crt_pvm_9, kPass_crt_pvm_10, kPass_crt_pvm_11, kPass_crt_pvm_12, kPass_crt_pvm_13, kPass_crt_pvm_14, kPass_crt_pvm_15, kPass_crt_pvm_16, kPass_crt_pvm_17};

inline constexpr PresetParamEntry kPresetParams_crt_pvm[] = {
  { "crt_gamma_out", "Output CRT Gamma", 2.5f, 2.5f, 2.0f, 3.0f, 0.0500000007f },
  { "color_saturation", "Colour Saturation", 1.0f, 1.0f, 0.5f, 2.0f, 0.0500000007f },
  { "phosphor_gamut", "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", 1.0f, 1.0f, 0.0f, 3.0f, 1.0f },
  { "color_temperature", "Color Temperature (D65-D93)", 0.0f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "desaturate", "Desaturate (mono CRT)", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "mono_warmth", "Mono Phosphor Warmth", 0.5f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "signal_bandwidth_mhz", "RGB Bandwidth MHz (0 = Unspecified)", 10.0f, 0.0f, 0.0f, 100.0f, 0.5f },
  { "signal_active_us", "Active Scan Duration (Microseconds)", 53.3333321f, 53.3333321f, 5.0f, 60.0f, 0.100000001f },
  { "halation_sigma", "Halation Blur Radius", 3.0f, 3.0f, 1.0f, 8.0f, 0.5f },
  { "halation_strength", "Halation Strength", 0.00999999978f, 0.0399999991f, 0.0f, 0.5f, 0.00999999978f },
  { "bloom_threshold", "Bloom Threshold", 0.449999988f, 0.449999988f, 0.0f, 1.0f, 0.0500000007f },
  { "bloom_strength", "Bloom Strength", 0.0500000007f, 0.0500000007f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_strength", "Auto Beam Limiter", 1.0f, 1.0f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_current_limit", "Current Budget / Reference Full White", 1.0f, 1.0f, 0.0500000007f, 2.0f, 0.0500000007f },
  { "persist_r", "Red Tail Retention at 60 Hz", 0.0399999991f, 0.0399999991f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_g", "Green Tail Retention at 60 Hz", 0.0f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_b", "Blue Tail Retention at 60 Hz", 0.0f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "beam_min", "Beam Sigma / Picture Height x 240 (Dark)", 0.0299999993f, 0.0299999993f, 0.0199999996f, 0.5f, 0.00999999978f },
  { "beam_max", "Beam Sigma / Picture Height x 240 (Bright)", 0.150000006f, 0.189999998f, 0.0199999996f, 0.550000012f, 0.00999999978f },
  { "rgb_beam", "Independent RGB Beam Width", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "raster_lines", "Raster Lines (0 = active source)", 0.0f, 0.0f, 0.0f, 1200.0f, 1.0f },
  { "raster_offset", "Active Raster Top Offset", 0.0f, 0.0f, 0.0f, 120.0f, 1.0f },
  { "raster_interlace", "Input Contains Alternating Fields", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "conv_rx", "Red Convergence X", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_ry", "Red Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_bx", "Blue Convergence X", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_by", "Blue Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "barrel_distortion", "Screen Curvature", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "corner_radius", "Corner Radius / Screen Height", 0.0f, 0.0f, 0.0f, 0.100000001f, 0.00499999989f },
  { "overscan", "Overscan", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "mask_type", "Mask Type (0 grille, 1 dots, 2 slots)", 0.0f, 0.0f, 0.0f, 2.0f, 1.0f },
  { "mask_duty", "Grille Stripe Fill", 0.699999988f, 0.699999988f, 0.400000006f, 1.0f, 0.0500000007f },
  { "vignette_strength", "Vignette Strength", 0.0f, 0.0f, 0.0f, 0.5f, 0.00999999978f },
  { "mask_pitch", "RGB Repeat Pitch at 960px Height", 2.5f, 2.5f, 0.5f, 24.0f, 0.25f },
  { "mask_strength", "Mask Strength", 0.850000024f, 0.850000024f, 0.0f, 1.0f, 0.0500000007f },
  { "hdr_peak", "HDR Peak / Reference White (0 = Automatic)", 0.0f, 0.0f, 0.0f, 16.0f, 0.100000001f },
};

inline constexpr PresetEntry kPreset_crt_pvm = { ":/shaders/crt-pvm.glslp", kPasses_crt_pvm, 18, 6, true, kPresetParams_crt_pvm, 36, true, true };

inline constexpr int kSampledInputs_crt_bvm_0[] = {-2};
inline constexpr ParamEntry kParams_crt_bvm_0[] = {
  { "color_saturation", 0u },
  { "desaturate", 1u },
  { "mono_warmth", 2u },
  { "signal_active_us", 3u },
  { "signal_bandwidth_mhz", 4u },
};
inline constexpr PassEntry kPass_crt_bvm_0 = {
  ":/shaders/vulkan/spirv/crt-linearize.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-linearize",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  4096, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_0, 1,
  kParams_crt_bvm_0, 5,
};

inline constexpr int kSampledInputs_crt_bvm_1[] = {0};
inline constexpr ParamEntry kParams_crt_bvm_1[] = {
  { "crt_gamma_out", 0u },
};
inline constexpr PassEntry kPass_crt_bvm_1 = {
  ":/shaders/vulkan/spirv/crt-abl-tiles.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-tiles",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  64, 64,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_1, 1,
  kParams_crt_bvm_1, 1,
};

inline constexpr int kSampledInputs_crt_bvm_2[] = {1};
inline constexpr PassEntry kPass_crt_bvm_2 = {
  ":/shaders/vulkan/spirv/crt-abl-reduce.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-reduce",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  8, 8,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_2, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_bvm_3[] = {2};
inline constexpr ParamEntry kParams_crt_bvm_3[] = {
  { "abl_current_limit", 0u },
  { "abl_strength", 1u },
};
inline constexpr PassEntry kPass_crt_bvm_3 = {
  ":/shaders/vulkan/spirv/crt-abl.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  1, 1,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_3, 1,
  kParams_crt_bvm_3, 2,
};

inline constexpr int kSampledInputs_crt_bvm_4[] = {3, 0};
inline constexpr ParamEntry kParams_crt_bvm_4[] = {
  { "color_temperature", 0u },
  { "crt_gamma_out", 1u },
  { "phosphor_gamut", 2u },
};
inline constexpr PassEntry kPass_crt_bvm_4 = {
  ":/shaders/vulkan/spirv/crt-drive.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-drive",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  0,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_4, 2,
  kParams_crt_bvm_4, 3,
};

inline constexpr int kSampledInputs_crt_bvm_5[] = {4};
inline constexpr ParamEntry kParams_crt_bvm_5[] = {
  { "beam_max", 0u },
  { "beam_min", 1u },
  { "conv_bx", 2u },
  { "conv_rx", 3u },
};
inline constexpr PassEntry kPass_crt_bvm_5 = {
  ":/shaders/vulkan/spirv/crt-horizontal.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-horizontal",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_5, 1,
  kParams_crt_bvm_5, 4,
};

inline constexpr int kSampledInputs_crt_bvm_6[] = {5, -1};
inline constexpr ParamEntry kParams_crt_bvm_6[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_bvm_6 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_bvm_6, 2,
  kParams_crt_bvm_6, 3,
};

inline constexpr int kSampledInputs_crt_bvm_7[] = {6};
inline constexpr ParamEntry kParams_crt_bvm_7[] = {
  { "barrel_distortion", 0u },
  { "beam_max", 1u },
  { "beam_min", 2u },
  { "conv_by", 3u },
  { "conv_ry", 4u },
  { "overscan", 5u },
  { "raster_interlace", 6u },
  { "raster_lines", 7u },
  { "raster_offset", 8u },
  { "rgb_beam", 9u },
};
inline constexpr PassEntry kPass_crt_bvm_7 = {
  ":/shaders/vulkan/spirv/crt-scanline.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-scanline",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_7, 1,
  kParams_crt_bvm_7, 10,
};

inline constexpr int kSampledInputs_crt_bvm_8[] = {7, -1};
inline constexpr ParamEntry kParams_crt_bvm_8[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_bvm_8 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_bvm_8, 2,
  kParams_crt_bvm_8, 3,
};

inline constexpr int kSampledInputs_crt_bvm_9[] = {8};
inline constexpr PassEntry kPass_crt_bvm_9 = {
  ":/shaders/vulkan/spirv/crt-halation-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  320, 240,
  -1,
  true, false,
  false,
  "halation_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_9, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_bvm_10[] = {9};
inline constexpr ParamEntry kParams_crt_bvm_10[] = {
  { "halation_sigma", 0u },
};
inline constexpr PassEntry kPass_crt_bvm_10 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_10, 1,
  kParams_crt_bvm_10, 1,
};

inline constexpr int kSampledInputs_crt_bvm_11[] = {10};
inline constexpr ParamEntry kParams_crt_bvm_11[] = {
  { "halation_sigma", 0u },
  { "halation_strength", 1u },
};
inline constexpr PassEntry kPass_crt_bvm_11 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_11, 1,
  kParams_crt_bvm_11, 2,
};

inline constexpr int kSampledInputs_crt_bvm_12[] = {11, 8};
inline constexpr ParamEntry kParams_crt_bvm_12[] = {
  { "bloom_threshold", 0u },
};
inline constexpr PassEntry kPass_crt_bvm_12 = {
  ":/shaders/vulkan/spirv/crt-bloom-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  160, 120,
  -1,
  true, false,
  false,
  "bloom_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_12, 2,
  kParams_crt_bvm_12, 1,
};

inline constexpr int kSampledInputs_crt_bvm_13[] = {12};
inline constexpr PassEntry kPass_crt_bvm_13 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_13, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_bvm_14[] = {13};
inline constexpr ParamEntry kParams_crt_bvm_14[] = {
  { "bloom_strength", 0u },
};
inline constexpr PassEntry kPass_crt_bvm_14 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_14, 1,
  kParams_crt_bvm_14, 1,
};

inline constexpr int kSampledInputs_crt_bvm_15[] = {0};
inline constexpr ParamEntry kParams_crt_bvm_15[] = {
  { "mask_duty", 0u },
  { "mask_type", 1u },
};
inline constexpr PassEntry kPass_crt_bvm_15 = {
  ":/shaders/vulkan/spirv/crt-phosphor-tile.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-phosphor-tile",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  256, 256,
  -1,
  true, true,
  true,
  "", 1.0f,
  false,
  2,
  false, false, false,
  kSampledInputs_crt_bvm_15, 0,
  kParams_crt_bvm_15, 2,
};

inline constexpr int kSampledInputs_crt_bvm_16[] = {15, 8, 11, 14};
inline constexpr ParamEntry kParams_crt_bvm_16[] = {
  { "barrel_distortion", 0u },
  { "corner_radius", 1u },
  { "hdr_peak", 2u },
  { "mask_pitch", 3u },
  { "mask_strength", 4u },
  { "overscan", 5u },
  { "vignette_strength", 6u },
};
inline constexpr PassEntry kPass_crt_bvm_16 = {
  ":/shaders/vulkan/spirv/crt-screen.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-screen",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bvm_16, 4,
  kParams_crt_bvm_16, 7,
};

inline constexpr int kSampledInputs_crt_bvm_17[] = {16};
inline constexpr PassEntry kPass_crt_bvm_17 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_crt_bvm_17, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_crt_bvm[] = {kPass_crt_bvm_0, kPass_crt_bvm_1, kPass_crt_bvm_2, kPass_crt_bvm_3, kPass_crt_bvm_4, kPass_crt_bvm_5, kPass_crt_bvm_6, kPass_crt_bvm_7, kPass_crt_bvm_8, kPass_crt_bvm_9, kPass_crt_bvm_10, kPass_crt_bvm_11, kPass_crt_bvm_12, kPass_crt_bvm_13, kPass_crt_bvm_14, kPass_crt_bvm_15, kPass_crt_bvm_16, kPass_crt_bvm_17};

inline constexpr PresetParamEntry kPresetParams_crt_bvm[] = {
  { "crt_gamma_out", "Output CRT Gamma", 2.5f, 2.5f, 2.0f, 3.0f, 0.0500000007f },
  { "color_saturation", "Colour Saturation", 1.0f, 1.0f, 0.5f, 2.0f, 0.0500000007f },
  { "phosphor_gamut", "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", 1.0f, 1.0f, 0.0f, 3.0f, 1.0f },
  { "color_temperature", "Color Temperature (D65-D93)", 0.0f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "desaturate", "Desaturate (mono CRT)", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "mono_warmth", "Mono Phosphor Warmth", 0.5f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "signal_bandwidth_mhz", "RGB Bandwidth MHz (0 = Unspecified)", 30.0f, 0.0f, 0.0f, 100.0f, 0.5f },
  { "signal_active_us", "Active Scan Duration (Microseconds)", 53.3333321f, 53.3333321f, 5.0f, 60.0f, 0.100000001f },
  { "halation_sigma", "Halation Blur Radius", 3.0f, 3.0f, 1.0f, 8.0f, 0.5f },
  { "halation_strength", "Halation Strength", 0.00499999989f, 0.0399999991f, 0.0f, 0.5f, 0.00999999978f },
  { "bloom_threshold", "Bloom Threshold", 0.5f, 0.449999988f, 0.0f, 1.0f, 0.0500000007f },
  { "bloom_strength", "Bloom Strength", 0.0299999993f, 0.0500000007f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_strength", "Auto Beam Limiter", 1.0f, 1.0f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_current_limit", "Current Budget / Reference Full White", 1.0f, 1.0f, 0.0500000007f, 2.0f, 0.0500000007f },
  { "persist_r", "Red Tail Retention at 60 Hz", 0.0299999993f, 0.0399999991f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_g", "Green Tail Retention at 60 Hz", 0.0f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_b", "Blue Tail Retention at 60 Hz", 0.0f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "beam_min", "Beam Sigma / Picture Height x 240 (Dark)", 0.0199999996f, 0.0299999993f, 0.0199999996f, 0.5f, 0.00999999978f },
  { "beam_max", "Beam Sigma / Picture Height x 240 (Bright)", 0.100000001f, 0.189999998f, 0.0199999996f, 0.550000012f, 0.00999999978f },
  { "rgb_beam", "Independent RGB Beam Width", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "raster_lines", "Raster Lines (0 = active source)", 0.0f, 0.0f, 0.0f, 1200.0f, 1.0f },
  { "raster_offset", "Active Raster Top Offset", 0.0f, 0.0f, 0.0f, 120.0f, 1.0f },
  { "raster_interlace", "Input Contains Alternating Fields", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "conv_rx", "Red Convergence X", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_ry", "Red Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_bx", "Blue Convergence X", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_by", "Blue Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "barrel_distortion", "Screen Curvature", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "corner_radius", "Corner Radius / Screen Height", 0.0f, 0.0f, 0.0f, 0.100000001f, 0.00499999989f },
  { "overscan", "Overscan", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "mask_type", "Mask Type (0 grille, 1 dots, 2 slots)", 0.0f, 0.0f, 0.0f, 2.0f, 1.0f },
  { "mask_duty", "Grille Stripe Fill", 0.699999988f, 0.699999988f, 0.400000006f, 1.0f, 0.0500000007f },
  { "vignette_strength", "Vignette Strength", 0.0f, 0.0f, 0.0f, 0.5f, 0.00999999978f },
  { "mask_pitch", "RGB Repeat Pitch at 960px Height", 0.989690781f, 2.5f, 0.5f, 24.0f, 0.25f },
  { "mask_strength", "Mask Strength", 0.899999976f, 0.850000024f, 0.0f, 1.0f, 0.0500000007f },
  { "hdr_peak", "HDR Peak / Reference White (0 = Automatic)", 0.0f, 0.0f, 0.0f, 16.0f, 0.100000001f },
};

inline constexpr PresetEntry kPreset_crt_bvm = { ":/shaders/crt-bvm.glslp", kPasses_crt_bvm, 18, 6, true, kPresetParams_crt_bvm, 36, true, true };

inline constexpr int kSampledInputs_crt_arcade_0[] = {-2};
inline constexpr ParamEntry kParams_crt_arcade_0[] = {
  { "color_saturation", 0u },
  { "desaturate", 1u },
  { "mono_warmth", 2u },
  { "signal_active_us", 3u },
  { "signal_bandwidth_mhz", 4u },
};
inline constexpr PassEntry kPass_crt_arcade_0 = {
  ":/shaders/vulkan/spirv/crt-linearize.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-linearize",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  4096, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_0, 1,
  kParams_crt_arcade_0, 5,
};

inline constexpr int kSampledInputs_crt_arcade_1[] = {0};
inline constexpr ParamEntry kParams_crt_arcade_1[] = {
  { "crt_gamma_out", 0u },
};
inline constexpr PassEntry kPass_crt_arcade_1 = {
  ":/shaders/vulkan/spirv/crt-abl-tiles.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-tiles",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  64, 64,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_1, 1,
  kParams_crt_arcade_1, 1,
};

inline constexpr int kSampledInputs_crt_arcade_2[] = {1};
inline constexpr PassEntry kPass_crt_arcade_2 = {
  ":/shaders/vulkan/spirv/crt-abl-reduce.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-reduce",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  8, 8,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_2, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_arcade_3[] = {2};
inline constexpr ParamEntry kParams_crt_arcade_3[] = {
  { "abl_current_limit", 0u },
  { "abl_strength", 1u },
};
inline constexpr PassEntry kPass_crt_arcade_3 = {
  ":/shaders/vulkan/spirv/crt-abl.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  1, 1,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_3, 1,
  kParams_crt_arcade_3, 2,
};

inline constexpr int kSampledInputs_crt_arcade_4[] = {3, 0};
inline constexpr ParamEntry kParams_crt_arcade_4[] = {
  { "color_temperature", 0u },
  { "crt_gamma_out", 1u },
  { "phosphor_gamut", 2u },
};
inline constexpr PassEntry kPass_crt_arcade_4 = {
  ":/shaders/vulkan/spirv/crt-drive.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-drive",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  0,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_4, 2,
  kParams_crt_arcade_4, 3,
};

inline constexpr int kSampledInputs_crt_arcade_5[] = {4};
inline constexpr ParamEntry kParams_crt_arcade_5[] = {
  { "beam_max", 0u },
  { "beam_min", 1u },
  { "conv_bx", 2u },
  { "conv_rx", 3u },
};
inline constexpr PassEntry kPass_crt_arcade_5 = {
  ":/shaders/vulkan/spirv/crt-horizontal.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-horizontal",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_5, 1,
  kParams_crt_arcade_5, 4,
};

inline constexpr int kSampledInputs_crt_arcade_6[] = {5, -1};
inline constexpr ParamEntry kParams_crt_arcade_6[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_arcade_6 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_arcade_6, 2,
  kParams_crt_arcade_6, 3,
};

inline constexpr int kSampledInputs_crt_arcade_7[] = {6};
inline constexpr ParamEntry kParams_crt_arcade_7[] = {
  { "barrel_distortion", 0u },
  { "beam_max", 1u },
  { "beam_min", 2u },
  { "conv_by", 3u },
  { "conv_ry", 4u },
  { "overscan", 5u },
  { "raster_interlace", 6u },
  { "raster_lines", 7u },
  { "raster_offset", 8u },
  { "rgb_beam", 9u },
};
inline constexpr PassEntry kPass_crt_arcade_7 = {
  ":/shaders/vulkan/spirv/crt-scanline.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-scanline",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_7, 1,
  kParams_crt_arcade_7, 10,
};

inline constexpr int kSampledInputs_crt_arcade_8[] = {7, -1};
inline constexpr ParamEntry kParams_crt_arcade_8[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_arcade_8 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_arcade_8, 2,
  kParams_crt_arcade_8, 3,
};

inline constexpr int kSampledInputs_crt_arcade_9[] = {8};
inline constexpr PassEntry kPass_crt_arcade_9 = {
  ":/shaders/vulkan/spirv/crt-halation-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  320, 240,
  -1,
  true, false,
  false,
  "halation_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_9, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_arcade_10[] = {9};
inline constexpr ParamEntry kParams_crt_arcade_10[] = {
  { "halation_sigma", 0u },
};
inline constexpr PassEntry kPass_crt_arcade_10 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_10, 1,
  kParams_crt_arcade_10, 1,
};

inline constexpr int kSampledInputs_crt_arcade_11[] = {10};
inline constexpr ParamEntry kParams_crt_arcade_11[] = {
  { "halation_sigma", 0u },
  { "halation_strength", 1u },
};
inline constexpr PassEntry kPass_crt_arcade_11 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_11, 1,
  kParams_crt_arcade_11, 2,
};

inline constexpr int kSampledInputs_crt_arcade_12[] = {11, 8};
inline constexpr ParamEntry kParams_crt_arcade_12[] = {
  { "bloom_threshold", 0u },
};
inline constexpr PassEntry kPass_crt_arcade_12 = {
  ":/shaders/vulkan/spirv/crt-bloom-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  160, 120,
  -1,
  true, false,
  false,
  "bloom_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_12, 2,
  kParams_crt_arcade_12, 1,
};

inline constexpr int kSampledInputs_crt_arcade_13[] = {12};
inline constexpr PassEntry kPass_crt_arcade_13 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_13, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_arcade_14[] = {13};
inline constexpr ParamEntry kParams_crt_arcade_14[] = {
  { "bloom_strength", 0u },
};
inline constexpr PassEntry kPass_crt_arcade_14 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_14, 1,
  kParams_crt_arcade_14, 1,
};

inline constexpr int kSampledInputs_crt_arcade_15[] = {0};
inline constexpr ParamEntry kParams_crt_arcade_15[] = {
  { "mask_duty", 0u },
  { "mask_type", 1u },
};
inline constexpr PassEntry kPass_crt_arcade_15 = {
  ":/shaders/vulkan/spirv/crt-phosphor-tile.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-phosphor-tile",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  256, 256,
  -1,
  true, true,
  true,
  "", 1.0f,
  false,
  2,
  false, false, false,
  kSampledInputs_crt_arcade_15, 0,
  kParams_crt_arcade_15, 2,
};

inline constexpr int kSampledInputs_crt_arcade_16[] = {15, 8, 11, 14};
inline constexpr ParamEntry kParams_crt_arcade_16[] = {
  { "barrel_distortion", 0u },
  { "corner_radius", 1u },
  { "hdr_peak", 2u },
  { "mask_pitch", 3u },
  { "mask_strength", 4u },
  { "overscan", 5u },
  { "vignette_strength", 6u },
};
inline constexpr PassEntry kPass_crt_arcade_16 = {
  ":/shaders/vulkan/spirv/crt-screen.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-screen",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_arcade_16, 4,
  kParams_crt_arcade_16, 7,
};

inline constexpr int kSampledInputs_crt_arcade_17[] = {16};
inline constexpr PassEntry kPass_crt_arcade_17 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_crt_arcade_17, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_crt_arcade[] = {kPass_crt_arcade_0, kPass_crt_arcade_1, kPass_crt_arcade_2, kPass_crt_arcade_3, kPass_crt_arcade_4, kPass_crt_arcade_5, kPass_crt_arcade_6, kPass_crt_arcade_7, kPass_crt_arcade_8, kPass_crt_arcade_9, kPass_crt_arcade_10, kPass_crt_arcade_11, kPass_crt_arcade_12, kPass_crt_arcade_13, kPass_crt_arcade_14, kPass_crt_arcade_15, kPass_crt_arcade_16, kPass_crt_arcade_17};

inline constexpr PresetParamEntry kPresetParams_crt_arcade[] = {
  { "crt_gamma_out", "Output CRT Gamma", 2.4000001f, 2.5f, 2.0f, 3.0f, 0.0500000007f },
  { "color_saturation", "Colour Saturation", 1.0f, 1.0f, 0.5f, 2.0f, 0.0500000007f },
  { "phosphor_gamut", "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", 1.0f, 1.0f, 0.0f, 3.0f, 1.0f },
  { "color_temperature", "Color Temperature (D65-D93)", 0.850000024f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "desaturate", "Desaturate (mono CRT)", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "mono_warmth", "Mono Phosphor Warmth", 0.5f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "signal_bandwidth_mhz", "RGB Bandwidth MHz (0 = Unspecified)", 0.0f, 0.0f, 0.0f, 100.0f, 0.5f },
  { "signal_active_us", "Active Scan Duration (Microseconds)", 53.3333321f, 53.3333321f, 5.0f, 60.0f, 0.100000001f },
  { "halation_sigma", "Halation Blur Radius", 2.0f, 3.0f, 1.0f, 8.0f, 0.5f },
  { "halation_strength", "Halation Strength", 0.0149999997f, 0.0399999991f, 0.0f, 0.5f, 0.00999999978f },
  { "bloom_threshold", "Bloom Threshold", 0.419999987f, 0.449999988f, 0.0f, 1.0f, 0.0500000007f },
  { "bloom_strength", "Bloom Strength", 0.100000001f, 0.0500000007f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_strength", "Auto Beam Limiter", 1.0f, 1.0f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_current_limit", "Current Budget / Reference Full White", 1.0f, 1.0f, 0.0500000007f, 2.0f, 0.0500000007f },
  { "persist_r", "Red Tail Retention at 60 Hz", 0.0599999987f, 0.0399999991f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_g", "Green Tail Retention at 60 Hz", 0.0199999996f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_b", "Blue Tail Retention at 60 Hz", 0.0f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "beam_min", "Beam Sigma / Picture Height x 240 (Dark)", 0.180000007f, 0.0299999993f, 0.0199999996f, 0.5f, 0.00999999978f },
  { "beam_max", "Beam Sigma / Picture Height x 240 (Bright)", 0.300000012f, 0.189999998f, 0.0199999996f, 0.550000012f, 0.00999999978f },
  { "rgb_beam", "Independent RGB Beam Width", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "raster_lines", "Raster Lines (0 = active source)", 0.0f, 0.0f, 0.0f, 1200.0f, 1.0f },
  { "raster_offset", "Active Raster Top Offset", 0.0f, 0.0f, 0.0f, 120.0f, 1.0f },
  { "raster_interlace", "Input Contains Alternating Fields", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "conv_rx", "Red Convergence X", 0.150000006f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_ry", "Red Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_bx", "Blue Convergence X", -0.150000006f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_by", "Blue Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "barrel_distortion", "Screen Curvature", 0.0299999993f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "corner_radius", "Corner Radius / Screen Height", 0.0283000004f, 0.0f, 0.0f, 0.100000001f, 0.00499999989f },
  { "overscan", "Overscan", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "mask_type", "Mask Type (0 grille, 1 dots, 2 slots)", 2.0f, 0.0f, 0.0f, 2.0f, 1.0f },
  { "mask_duty", "Grille Stripe Fill", 0.699999988f, 0.699999988f, 0.400000006f, 1.0f, 0.0500000007f },
  { "vignette_strength", "Vignette Strength", 0.100000001f, 0.0f, 0.0f, 0.5f, 0.00999999978f },
  { "mask_pitch", "RGB Repeat Pitch at 960px Height", 4.0f, 2.5f, 0.5f, 24.0f, 0.25f },
  { "mask_strength", "Mask Strength", 0.899999976f, 0.850000024f, 0.0f, 1.0f, 0.0500000007f },
  { "hdr_peak", "HDR Peak / Reference White (0 = Automatic)", 0.0f, 0.0f, 0.0f, 16.0f, 0.100000001f },
};

inline constexpr PresetEntry kPreset_crt_arcade = { ":/shaders/crt-arcade.glslp", kPasses_crt_arcade, 18, 6, true, kPresetParams_crt_arcade, 36, true, true };

inline constexpr int kSampledInputs_crt_pc_0[] = {-2};
inline constexpr ParamEntry kParams_crt_pc_0[] = {
  { "color_saturation", 0u },
  { "desaturate", 1u },
  { "mono_warmth", 2u },
  { "signal_active_us", 3u },
  { "signal_bandwidth_mhz", 4u },
};
inline constexpr PassEntry kPass_crt_pc_0 = {
  ":/shaders/vulkan/spirv/crt-linearize.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-linearize",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  4096, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pc_0, 1,
  kParams_crt_pc_0, 5,
};

inline constexpr int kSampledInputs_crt_pc_1[] = {0};
inline constexpr ParamEntry kParams_crt_pc_1[] = {
  { "crt_gamma_out", 0u },
};
inline constexpr PassEntry kPass_crt_pc_1 = {
  ":/shaders/vulkan/spirv/crt-abl-tiles.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-tiles",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  64, 64,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pc_1, 1,
  kParams_crt_pc_1, 1,
};

inline constexpr int kSampledInputs_crt_pc_2[] = {1};
inline constexpr PassEntry kPass_crt_pc_2 = {
  ":/shaders/vulkan/spirv/crt-abl-reduce.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-reduce",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  8, 8,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pc_2, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_pc_3[] = {2};
inline constexpr ParamEntry kParams_crt_pc_3[] = {
  { "abl_current_limit", 0u },
  { "abl_strength", 1u },
};
inline constexpr PassEntry kPass_crt_pc_3 = {
  ":/shaders/vulkan/spirv/crt-abl.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  1, 1,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pc_3, 1,
  kParams_crt_pc_3, 2,
};

inline constexpr int kSampledInputs_crt_pc_4[] = {3, 0};
inline constexpr ParamEntry kParams_crt_pc_4[] = {
  { "color_temperature", 0u },
  { "crt_gamma_out", 1u },
  { "phosphor_gamut", 2u },
};
inline constexpr PassEntry kPass_crt_pc_4 = {
  ":/shaders/vulkan/spirv/crt-drive.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-drive",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  0,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pc_4, 2,
  kParams_crt_pc_4, 3,
};

inline constexpr int kSampledInputs_crt_pc_5[] = {4};
inline constexpr ParamEntry kParams_crt_pc_5[] = {
  { "beam_max", 0u },
  { "beam_min", 1u },
  { "conv_bx", 2u },
  { "conv_rx", 3u },
};
inline constexpr PassEntry kPass_crt_pc_5 = {
  ":/shaders/vulkan/spirv/crt-horizontal.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-horizontal",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pc_5, 1,
  kParams_crt_pc_5, 4,
};

inline constexpr int kSampledInputs_crt_pc_6[] = {5, -1};
inline constexpr ParamEntry kParams_crt_pc_6[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_pc_6 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_pc_6, 2,
  kParams_crt_pc_6, 3,
};

inline constexpr int kSampledInputs_crt_pc_7[] = {6};
inline constexpr ParamEntry kParams_crt_pc_7[] = {
  { "barrel_distortion", 0u },
  { "beam_max", 1u },
  { "beam_min", 2u },
  { "conv_by", 3u },
  { "conv_ry", 4u },
  { "overscan", 5u },
  { "raster_interlace", 6u },
  { "raster_lines", 7u },
  { "raster_offset", 8u },
  { "rgb_beam", 9u },
};
inline constexpr PassEntry kPass_crt_pc_7 = {
  ":/shaders/vulkan/spirv/crt-scanline.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-scanline",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pc_7, 1,
  kParams_crt_pc_7, 10,
};

inline constexpr int kSampledInputs_crt_pc_8[] = {7, -1};
inline constexpr ParamEntry kParams_crt_pc_8[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_pc_8 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_pc_8, 2,
  kParams_crt_pc_8, 3,
};

inline constexpr int kSampledInputs_crt_pc_9[] = {8};
inline constexpr PassEntry kPass_crt_pc_9 = {
  ":/shaders/vulkan/spirv/crt-halation-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  320, 240,
  -1,
  true, false,
  false,
  "halation_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pc_9, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_pc_10[] = {9};
inline constexpr ParamEntry kParams_crt_pc_10[] = {
  { "halation_sigma", 0u },
};
inline constexpr PassEntry kPass_crt_pc_10 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pc_10, 1,
  kParams_crt_pc_10, 1,
};

inline constexpr int kSampledInputs_crt_pc_11[] = {10};
inline constexpr ParamEntry kParams_crt_pc_11[] = {
  { "halation_sigma", 0u },
  { "halation_strength", 1u },
};
inline constexpr PassEntry kPass_crt_pc_11 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pc_11, 1,
  kParams_crt_pc_11, 2,
};

inline constexpr int kSampledInputs_crt_pc_12[] = {11, 8};
inline constexpr ParamEntry kParams_crt_pc_12[] = {
  { "bloom_threshold", 0u },
};
inline constexpr PassEntry kPass_crt_pc_12 = {
  ":/shaders/vulkan/spirv/crt-bloom-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  160, 120,
  -1,
  true, false,
  false,
  "bloom_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pc_12, 2,
  kParams_crt_pc_12, 1,
};

inline constexpr int kSampledInputs_crt_pc_13[] = {12};
inline constexpr PassEntry kPass_crt_pc_13 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pc_13, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_pc_14[] = {13};
inline constexpr ParamEntry kParams_crt_pc_14[] = {
  { "bloom_strength", 0u },
};
inline constexpr PassEntry kPass_crt_pc_14 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_pc_14, 1,
  kParams_crt_pc_14, 1,
};

inline constexpr int kSampledInputs_crt_pc_15[] = {0};
inline constexpr ParamEntry kParams_crt_pc_15[] = {
  { "mask_duty", 0u },
  { "mask_type", 1u },
};
inline constexpr PassEntry kPass_crt_pc_15 = {
  ":/shaders/vulkan/spirv/crt-phosphor-tile.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-phosphor-tile",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  256, 256,
  -1,
  true, true,
  true,
  "", 1.0f,
  false,
  2,
  false, false, false,
  kSampledInputs_crt_pc_15, 0,
  kParams_crt_pc_15, 2,
};

inline constexpr int kSampledInputs_crt_pc_16[] = {15, 8, 11, 14};
inline constexpr ParamEntry kParams_crt_pc_16[] = {
  { "barrel_distortion", 0u },
  { "corner_radius", 1u },
  { "hdr_peak", 2u },
  { "mask_pitch", 3u },
  { "mask_strength", 4u },
  { "overscan", 5u },
  { "vignette_strength", 6u },
};
inline constexpr PassEntry kPass_crt_pc_16 = {
  ":/shaders/vulkan/spirv/crt-screen.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-screen",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_pc_16, 4,
  kParams_crt_pc_16, 7,
};

inline constexpr int kSampledInputs_crt_pc_17[] = {16};
inline constexpr PassEntry kPass_crt_pc_17 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_crt_pc_17, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_crt_pc[] = {kPass_crt_pc_0, kPass_crt_pc_1, kPass_crt_pc_2, kPass_crt_pc_3, kPass_crt_pc_4, kPass_crt_pc_5, kPass_crt_pc_6, kPass_crt_pc_7, kPass_crt_pc_8, kPass_crt_pc_9, kPass_crt_pc_10, kPass_crt_pc_11, kPass_crt_pc_12, kPass_crt_pc_13, kPass_crt_pc_14, kPass_crt_pc_15, kPass_crt_pc_16, kPass_crt_pc_17};

inline constexpr PresetParamEntry kPresetParams_crt_pc[] = {
  { "crt_gamma_out", "Output CRT Gamma", 2.20000005f, 2.5f, 2.0f, 3.0f, 0.0500000007f },
  { "color_saturation", "Colour Saturation", 1.0f, 1.0f, 0.5f, 2.0f, 0.0500000007f },
  { "phosphor_gamut", "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", 3.0f, 1.0f, 0.0f, 3.0f, 1.0f },
  { "color_temperature", "Color Temperature (D65-D93)", 1.0f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "desaturate", "Desaturate (mono CRT)", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "mono_warmth", "Mono Phosphor Warmth", 0.5f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "signal_bandwidth_mhz", "RGB Bandwidth MHz (0 = Unspecified)", 0.0f, 0.0f, 0.0f, 100.0f, 0.5f },
  { "signal_active_us", "Active Scan Duration (Microseconds)", 53.3333321f, 53.3333321f, 5.0f, 60.0f, 0.100000001f },
  { "halation_sigma", "Halation Blur Radius", 2.5f, 3.0f, 1.0f, 8.0f, 0.5f },
  { "halation_strength", "Halation Strength", 0.0f, 0.0399999991f, 0.0f, 0.5f, 0.00999999978f },
  { "bloom_threshold", "Bloom Threshold", 0.550000012f, 0.449999988f, 0.0f, 1.0f, 0.0500000007f },
  { "bloom_strength", "Bloom Strength", 0.0f, 0.0500000007f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_strength", "Auto Beam Limiter", 1.0f, 1.0f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_current_limit", "Current Budget / Reference Full White", 1.0f, 1.0f, 0.0500000007f, 2.0f, 0.0500000007f },
  { "persist_r", "Red Tail Retention at 60 Hz", 0.0199999996f, 0.0399999991f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_g", "Green Tail Retention at 60 Hz", 0.0f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_b", "Blue Tail Retention at 60 Hz", 0.0f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "beam_min", "Beam Sigma / Picture Height x 240 (Dark)", 0.200000003f, 0.0299999993f, 0.0199999996f, 0.5f, 0.00999999978f },
  { "beam_max", "Beam Sigma / Picture Height x 240 (Bright)", 0.319999993f, 0.189999998f, 0.0199999996f, 0.550000012f, 0.00999999978f },
  { "rgb_beam", "Independent RGB Beam Width", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "raster_lines", "Raster Lines (0 = active source)", 0.0f, 0.0f, 0.0f, 1200.0f, 1.0f },
  { "raster_offset", "Active Raster Top Offset", 0.0f, 0.0f, 0.0f, 120.0f, 1.0f },
  { "raster_interlace", "Input Contains Alternating Fields", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "conv_rx", "Red Convergence X", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_ry", "Red Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_bx", "Blue Convergence X", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_by", "Blue Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "barrel_distortion", "Screen Curvature", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "corner_radius", "Corner Radius / Screen Height", 0.0f, 0.0f, 0.0f, 0.100000001f, 0.00499999989f },
  { "overscan", "Overscan", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "mask_type", "Mask Type (0 grille, 1 dots, 2 slots)", 1.0f, 0.0f, 0.0f, 2.0f, 1.0f },
  { "mask_duty", "Grille Stripe Fill", 0.699999988f, 0.699999988f, 0.400000006f, 1.0f, 0.0500000007f },
  { "vignette_strength", "Vignette Strength", 0.0f, 0.0f, 0.0f, 0.5f, 0.00999999978f },
  { "mask_pitch", "RGB Repeat Pitch at 960px Height", 7.5f, 2.5f, 0.5f, 24.0f, 0.25f },
  { "mask_strength", "Mask Strength", 1.0f, 0.850000024f, 0.0f, 1.0f, 0.0500000007f },
  { "hdr_peak", "HDR Peak / Reference White (0 = Automatic)", 0.0f, 0.0f, 0.0f, 16.0f, 0.100000001f },
};

inline constexpr PresetEntry kPreset_crt_pc = { ":/shaders/crt-pc.glslp", kPasses_crt_pc, 18, 6, true, kPresetParams_crt_pc, 36, true, true };

inline constexpr int kSampledInputs_crt_bw_0[] = {-2};
inline constexpr ParamEntry kParams_crt_bw_0[] = {
  { "color_saturation", 0u },
  { "desaturate", 1u },
  { "mono_warmth", 2u },
  { "signal_active_us", 3u },
  { "signal_bandwidth_mhz", 4u },
};
inline constexpr PassEntry kPass_crt_bw_0 = {
  ":/shaders/vulkan/spirv/crt-linearize.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-linearize",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  4096, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bw_0, 1,
  kParams_crt_bw_0, 5,
};

inline constexpr int kSampledInputs_crt_bw_1[] = {0};
inline constexpr ParamEntry kParams_crt_bw_1[] = {
  { "crt_gamma_out", 0u },
};
inline constexpr PassEntry kPass_crt_bw_1 = {
  ":/shaders/vulkan/spirv/crt-abl-tiles.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-tiles",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  64, 64,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bw_1, 1,
  kParams_crt_bw_1, 1,
};

inline constexpr int kSampledInputs_crt_bw_2[] = {1};
inline constexpr PassEntry kPass_crt_bw_2 = {
  ":/shaders/vulkan/spirv/crt-abl-reduce.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-reduce",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  8, 8,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bw_2, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_bw_3[] = {2};
inline constexpr ParamEntry kParams_crt_bw_3[] = {
  { "abl_current_limit", 0u },
  { "abl_strength", 1u },
};
inline constexpr PassEntry kPass_crt_bw_3 = {
  ":/shaders/vulkan/spirv/crt-abl.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  1, 1,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bw_3, 1,
  kParams_crt_bw_3, 2,
};

inline constexpr int kSampledInputs_crt_bw_4[] = {3, 0};
inline constexpr ParamEntry kParams_crt_bw_4[] = {
  { "color_temperature", 0u },
  { "crt_gamma_out", 1u },
  { "phosphor_gamut", 2u },
};
inline constexpr PassEntry kPass_crt_bw_4 = {
  ":/shaders/vulkan/spirv/crt-drive.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-drive",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  0,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bw_4, 2,
  kParams_crt_bw_4, 3,
};

inline constexpr int kSampledInputs_crt_bw_5[] = {4};
inline constexpr ParamEntry kParams_crt_bw_5[] = {
  { "beam_max", 0u },
  { "beam_min", 1u },
  { "conv_bx", 2u },
  { "conv_rx", 3u },
};
inline constexpr PassEntry kPass_crt_bw_5 = {
  ":/shaders/vulkan/spirv/crt-horizontal.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-horizontal",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bw_5, 1,
  kParams_crt_bw_5, 4,
};

inline constexpr int kSampledInputs_crt_bw_6[] = {5, -1};
inline constexpr ParamEntry kParams_crt_bw_6[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_bw_6 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_bw_6, 2,
  kParams_crt_bw_6, 3,
};

inline constexpr int kSampledInputs_crt_bw_7[] = {6};
inline constexpr ParamEntry kParams_crt_bw_7[] = {
  { "barrel_distortion", 0u },
  { "beam_max", 1u },
  { "beam_min", 2u },
  { "conv_by", 3u },
  { "conv_ry", 4u },
  { "overscan", 5u },
  { "raster_interlace", 6u },
  { "raster_lines", 7u },
  { "raster_offset", 8u },
  { "rgb_beam", 9u },
};
inline constexpr PassEntry kPass_crt_bw_7 = {
  ":/shaders/vulkan/spirv/crt-scanline.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-scanline",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bw_7, 1,
  kParams_crt_bw_7, 10,
};

inline constexpr int kSampledInputs_crt_bw_8[] = {7, -1};
inline constexpr ParamEntry kParams_crt_bw_8[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_bw_8 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_bw_8, 2,
  kParams_crt_bw_8, 3,
};

inline constexpr int kSampledInputs_crt_bw_9[] = {8};
inline constexpr PassEntry kPass_crt_bw_9 = {
  ":/shaders/vulkan/spirv/crt-halation-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  320, 240,
  -1,
  true, false,
  false,
  "halation_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bw_9, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_bw_10[] = {9};
inline constexpr ParamEntry kParams_crt_bw_10[] = {
  { "halation_sigma", 0u },
};
inline constexpr PassEntry kPass_crt_bw_10 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bw_10, 1,
  kParams_crt_bw_10, 1,
};

inline constexpr int kSampledInputs_crt_bw_11[] = {10};
inline constexpr ParamEntry kParams_crt_bw_11[] = {
  { "halation_sigma", 0u },
  { "halation_strength", 1u },
};
inline constexpr PassEntry kPass_crt_bw_11 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bw_11, 1,
  kParams_crt_bw_11, 2,
};

inline constexpr int kSampledInputs_crt_bw_12[] = {11, 8};
inline constexpr ParamEntry kParams_crt_bw_12[] = {
  { "bloom_threshold", 0u },
};
inline constexpr PassEntry kPass_crt_bw_12 = {
  ":/shaders/vulkan/spirv/crt-bloom-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  160, 120,
  -1,
  true, false,
  false,
  "bloom_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bw_12, 2,
  kParams_crt_bw_12, 1,
};

inline constexpr int kSampledInputs_crt_bw_13[] = {12};
inline constexpr PassEntry kPass_crt_bw_13 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bw_13, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_bw_14[] = {13};
inline constexpr ParamEntry kParams_crt_bw_14[] = {
  { "bloom_strength", 0u },
};
inline constexpr PassEntry kPass_crt_bw_14 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_bw_14, 1,
  kParams_crt_bw_14, 1,
};

inline constexpr int kSampledInputs_crt_bw_15[] = {0};
inline constexpr ParamEntry kParams_crt_bw_15[] = {
  { "mask_duty", 0u },
  { "mask_type", 1u },
};
inline constexpr PassEntry kPass_crt_bw_15 = {
  ":/shaders/vulkan/spirv/crt-phosphor-tile.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-phosphor-tile",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  256, 256,
  -1,
  true, true,
  true,
  "", 1.0f,
  false,
  2,
  false, false, false,
  kSampledInputs_crt_bw_15, 0,
  kParams_crt_bw_15, 2,
};

inline constexpr int kSampledInputs_crt_bw_16[] = {15, 8, 11, 14};
inline constexpr ParamEntry kParams_crt_bw_16[] = {
  { "barrel_distortion", 0u },
  { "corner_radius", 1u },
  { "hdr_peak", 2u },
  { "mask_pitch", 3u },
  { "mask_strength", 4u },
  { "overscan", 5u },
  { "vignette_strength", 6u },
};
inline constexpr PassEntry kPass_crt_bw_16 = {
  ":/shaders/vulkan/spirv/crt-screen.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-screen",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_bw_16, 4,
  kParams_crt_bw_16, 7,
};

inline constexpr int kSampledInputs_crt_bw_17[] = {16};
inline constexpr PassEntry kPass_crt_bw_17 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_crt_bw_17, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_crt_bw[] = {kPass_crt_bw_0, kPass_crt_bw_1, kPass_crt_bw_2, kPass_crt_bw_3, kPass_crt_bw_4, kPass_crt_bw_5, kPass_crt_bw_6, kPass_crt_bw_7, kPass_crt_bw_8, kPass_crt_bw_9, kPass_crt_bw_10, kPass_crt_bw_11, kPass_crt_bw_12, kPass_crt_bw_13, kPass_crt_bw_14, kPass_crt_bw_15, kPass_crt_bw_16, kPass_crt_bw_17};

inline constexpr PresetParamEntry kPresetParams_crt_bw[] = {
  { "crt_gamma_out", "Output CRT Gamma", 2.4000001f, 2.5f, 2.0f, 3.0f, 0.0500000007f },
  { "color_saturation", "Colour Saturation", 1.0f, 1.0f, 0.5f, 2.0f, 0.0500000007f },
  { "phosphor_gamut", "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", 0.0f, 1.0f, 0.0f, 3.0f, 1.0f },
  { "color_temperature", "Color Temperature (D65-D93)", 0.0f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "desaturate", "Desaturate (mono CRT)", 1.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "mono_warmth", "Mono Phosphor Warmth", 0.200000003f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "signal_bandwidth_mhz", "RGB Bandwidth MHz (0 = Unspecified)", 0.0f, 0.0f, 0.0f, 100.0f, 0.5f },
  { "signal_active_us", "Active Scan Duration (Microseconds)", 53.3333321f, 53.3333321f, 5.0f, 60.0f, 0.100000001f },
  { "halation_sigma", "Halation Blur Radius", 2.5f, 3.0f, 1.0f, 8.0f, 0.5f },
  { "halation_strength", "Halation Strength", 0.0599999987f, 0.0399999991f, 0.0f, 0.5f, 0.00999999978f },
  { "bloom_threshold", "Bloom Threshold", 0.349999994f, 0.449999988f, 0.0f, 1.0f, 0.0500000007f },
  { "bloom_strength", "Bloom Strength", 0.150000006f, 0.0500000007f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_strength", "Auto Beam Limiter", 1.0f, 1.0f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_current_limit", "Current Budget / Reference Full White", 1.0f, 1.0f, 0.0500000007f, 2.0f, 0.0500000007f },
  { "persist_r", "Red Tail Retention at 60 Hz", 0.0299999993f, 0.0399999991f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_g", "Green Tail Retention at 60 Hz", 0.0199999996f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_b", "Blue Tail Retention at 60 Hz", 0.0199999996f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "beam_min", "Beam Sigma / Picture Height x 240 (Dark)", 0.100000001f, 0.0299999993f, 0.0199999996f, 0.5f, 0.00999999978f },
  { "beam_max", "Beam Sigma / Picture Height x 240 (Bright)", 0.349999994f, 0.189999998f, 0.0199999996f, 0.550000012f, 0.00999999978f },
  { "rgb_beam", "Independent RGB Beam Width", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "raster_lines", "Raster Lines (0 = active source)", 0.0f, 0.0f, 0.0f, 1200.0f, 1.0f },
  { "raster_offset", "Active Raster Top Offset", 0.0f, 0.0f, 0.0f, 120.0f, 1.0f },
  { "raster_interlace", "Input Contains Alternating Fields", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "conv_rx", "Red Convergence X", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_ry", "Red Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_bx", "Blue Convergence X", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_by", "Blue Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "barrel_distortion", "Screen Curvature", 0.0399999991f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "corner_radius", "Corner Radius / Screen Height", 0.0370000005f, 0.0f, 0.0f, 0.100000001f, 0.00499999989f },
  { "overscan", "Overscan", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "mask_type", "Mask Type (0 grille, 1 dots, 2 slots)", 0.0f, 0.0f, 0.0f, 2.0f, 1.0f },
  { "mask_duty", "Grille Stripe Fill", 0.699999988f, 0.699999988f, 0.400000006f, 1.0f, 0.0500000007f },
  { "vignette_strength", "Vignette Strength", 0.25f, 0.0f, 0.0f, 0.5f, 0.00999999978f },
  { "mask_pitch", "RGB Repeat Pitch at 960px Height", 9.0f, 2.5f, 0.5f, 24.0f, 0.25f },
  { "mask_strength", "Mask Strength", 0.0f, 0.850000024f, 0.0f, 1.0f, 0.0500000007f },
  { "hdr_peak", "HDR Peak / Reference White (0 = Automatic)", 0.0f, 0.0f, 0.0f, 16.0f, 0.100000001f },
};

inline constexpr PresetEntry kPreset_crt_bw = { ":/shaders/crt-bw.glslp", kPasses_crt_bw, 18, 6, true, kPresetParams_crt_bw, 36, true, true };

inline constexpr int kSampledInputs_crt_consumer_0[] = {-2};
inline constexpr ParamEntry kParams_crt_consumer_0[] = {
  { "composite_chroma", 0u },
  { "composite_chroma_delay", 1u },
  { "composite_chroma_gain", 2u },
  { "composite_chroma_vertical", 3u },
  { "composite_sharp", 4u },
  { "composite_strength", 5u },
};
inline constexpr PassEntry kPass_crt_consumer_0 = {
  ":/shaders/vulkan/spirv/crt-consumer-composite.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-consumer-composite",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  4096, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_0, 1,
  kParams_crt_consumer_0, 6,
};

inline constexpr int kSampledInputs_crt_consumer_1[] = {0};
inline constexpr ParamEntry kParams_crt_consumer_1[] = {
  { "color_saturation", 0u },
  { "desaturate", 1u },
  { "mono_warmth", 2u },
  { "signal_active_us", 3u },
  { "signal_bandwidth_mhz", 4u },
};
inline constexpr PassEntry kPass_crt_consumer_1 = {
  ":/shaders/vulkan/spirv/crt-linearize.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-linearize",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  4096, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_1, 1,
  kParams_crt_consumer_1, 5,
};

inline constexpr int kSampledInputs_crt_consumer_2[] = {1};
inline constexpr ParamEntry kParams_crt_consumer_2[] = {
  { "crt_gamma_out", 0u },
};
inline constexpr PassEntry kPass_crt_consumer_2 = {
  ":/shaders/vulkan/spirv/crt-abl-tiles.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-tiles",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  64, 64,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_2, 1,
  kParams_crt_consumer_2, 1,
};

inline constexpr int kSampledInputs_crt_consumer_3[] = {2};
inline constexpr PassEntry kPass_crt_consumer_3 = {
  ":/shaders/vulkan/spirv/crt-abl-reduce.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl-reduce",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  8, 8,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_3, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_consumer_4[] = {3};
inline constexpr ParamEntry kParams_crt_consumer_4[] = {
  { "abl_current_limit", 0u },
  { "abl_strength", 1u },
};
inline constexpr PassEntry kPass_crt_consumer_4 = {
  ":/shaders/vulkan/spirv/crt-abl.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-abl",
  3, // RGBA32F
  2, // Absolute
  1.0f, 1.0f,
  1, 1,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_4, 1,
  kParams_crt_consumer_4, 2,
};

inline constexpr int kSampledInputs_crt_consumer_5[] = {4, 1};
inline constexpr ParamEntry kParams_crt_consumer_5[] = {
  { "color_temperature", 0u },
  { "crt_gamma_out", 1u },
  { "phosphor_gamut", 2u },
};
inline constexpr PassEntry kPass_crt_consumer_5 = {
  ":/shaders/vulkan/spirv/crt-drive.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-drive",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_5, 2,
  kParams_crt_consumer_5, 3,
};

inline constexpr int kSampledInputs_crt_consumer_6[] = {5};
inline constexpr ParamEntry kParams_crt_consumer_6[] = {
  { "beam_max", 0u },
  { "beam_min", 1u },
  { "conv_bx", 2u },
  { "conv_rx", 3u },
};
inline constexpr PassEntry kPass_crt_consumer_6 = {
  ":/shaders/vulkan/spirv/crt-horizontal.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-horizontal",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_6, 1,
  kParams_crt_consumer_6, 4,
};

inline constexpr int kSampledInputs_crt_consumer_7[] = {6, -1};
inline constexpr ParamEntry kParams_crt_consumer_7[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_consumer_7 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_consumer_7, 2,
  kParams_crt_consumer_7, 3,
};

inline constexpr int kSampledInputs_crt_consumer_8[] = {7};
inline constexpr ParamEntry kParams_crt_consumer_8[] = {
  { "barrel_distortion", 0u },
  { "beam_max", 1u },
  { "beam_min", 2u },
  { "conv_by", 3u },
  { "conv_ry", 4u },
  { "overscan", 5u },
  { "raster_interlace", 6u },
  { "raster_lines", 7u },
  { "raster_offset", 8u },
  { "rgb_beam", 9u },
};
inline constexpr PassEntry kPass_crt_consumer_8 = {
  ":/shaders/vulkan/spirv/crt-scanline.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-scanline",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_8, 1,
  kParams_crt_consumer_8, 10,
};

inline constexpr int kSampledInputs_crt_consumer_9[] = {8, -1};
inline constexpr ParamEntry kParams_crt_consumer_9[] = {
  { "persist_b", 0u },
  { "persist_g", 1u },
  { "persist_r", 2u },
};
inline constexpr PassEntry kPass_crt_consumer_9 = {
  ":/shaders/vulkan/spirv/crt-persistence.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-persistence",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  true, true, false,
  kSampledInputs_crt_consumer_9, 2,
  kParams_crt_consumer_9, 3,
};

inline constexpr int kSampledInputs_crt_consumer_10[] = {9};
inline constexpr PassEntry kPass_crt_consumer_10 = {
  ":/shaders/vulkan/spirv/crt-halation-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  320, 240,
  -1,
  true, false,
  false,
  "halation_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_10, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_consumer_11[] = {10};
inline constexpr ParamEntry kParams_crt_consumer_11[] = {
  { "halation_sigma", 0u },
};
inline constexpr PassEntry kPass_crt_consumer_11 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_11, 1,
  kParams_crt_consumer_11, 1,
};

inline constexpr int kSampledInputs_crt_consumer_12[] = {11};
inline constexpr ParamEntry kParams_crt_consumer_12[] = {
  { "halation_sigma", 0u },
  { "halation_strength", 1u },
};
inline constexpr PassEntry kPass_crt_consumer_12 = {
  ":/shaders/vulkan/spirv/crt-halation-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-halation-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "halation_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_12, 1,
  kParams_crt_consumer_12, 2,
};

inline constexpr int kSampledInputs_crt_consumer_13[] = {12, 9};
inline constexpr ParamEntry kParams_crt_consumer_13[] = {
  { "bloom_threshold", 0u },
};
inline constexpr PassEntry kPass_crt_consumer_13 = {
  ":/shaders/vulkan/spirv/crt-bloom-down.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-down",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  160, 120,
  -1,
  true, false,
  false,
  "bloom_strength", 0.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_13, 2,
  kParams_crt_consumer_13, 1,
};

inline constexpr int kSampledInputs_crt_consumer_14[] = {13};
inline constexpr PassEntry kPass_crt_consumer_14 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-h.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-h",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_14, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_crt_consumer_15[] = {14};
inline constexpr ParamEntry kParams_crt_consumer_15[] = {
  { "bloom_strength", 0u },
};
inline constexpr PassEntry kPass_crt_consumer_15 = {
  ":/shaders/vulkan/spirv/crt-bloom-blur-v.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-bloom-blur-v",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "bloom_strength", 1.0f,
  true,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_15, 1,
  kParams_crt_consumer_15, 1,
};

inline constexpr int kSampledInputs_crt_consumer_16[] = {0};
inline constexpr ParamEntry kParams_crt_consumer_16[] = {
  { "mask_duty", 0u },
  { "mask_type", 1u },
};
inline constexpr PassEntry kPass_crt_consumer_16 = {
  ":/shaders/vulkan/spirv/crt-phosphor-tile.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-phosphor-tile",
  1, // RGBA16F
  2, // Absolute
  1.0f, 1.0f,
  256, 256,
  -1,
  true, true,
  true,
  "", 1.0f,
  false,
  2,
  false, false, false,
  kSampledInputs_crt_consumer_16, 0,
  kParams_crt_consumer_16, 2,
};

inline constexpr int kSampledInputs_crt_consumer_17[] = {16, 9, 12, 15};
inline constexpr ParamEntry kParams_crt_consumer_17[] = {
  { "barrel_distortion", 0u },
  { "corner_radius", 1u },
  { "hdr_peak", 2u },
  { "mask_pitch", 3u },
  { "mask_strength", 4u },
  { "overscan", 5u },
  { "vignette_strength", 6u },
};
inline constexpr PassEntry kPass_crt_consumer_17 = {
  ":/shaders/vulkan/spirv/crt-screen.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-screen",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_crt_consumer_17, 4,
  kParams_crt_consumer_17, 7,
};

inline constexpr int kSampledInputs_crt_consumer_18[] = {17};
inline constexpr PassEntry kPass_crt_consumer_18 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_crt_consumer_18, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_crt_consumer[] = {kPass_crt_consumer_0, kPass_crt_consumer_1, kPass_crt_consumer_2, kPass_crt_consumer_3, kPass_crt_consumer_4, kPass_crt_consumer_5, kPass_crt_consumer_6, kPass_crt_consumer_7, kPass_crt_consumer_8, kPass_crt_consumer_9, kPass_crt_consumer_10, kPass_crt_consumer_11, kPass_crt_consumer_12, kPass_crt_consumer_13, kPass_crt_consumer_14, kPass_crt_consumer_15, kPass_crt_consumer_16, kPass_crt_consumer_17, kPass_crt_consumer_18};

inline constexpr PresetParamEntry kPresetParams_crt_consumer[] = {
  { "composite_strength", "Composite Amount", 1.0f, 1.0f, 0.0f, 1.0f, 0.0500000007f },
  { "composite_sharp", "Composite Luma Sharpness", 0.949999988f, 0.600000024f, 0.200000003f, 1.0f, 0.0500000007f },
  { "composite_chroma", "Chroma Spread (256-sample line)", 1.35000002f, 1.10000002f, 0.5f, 3.0f, 0.0500000007f },
  { "composite_chroma_delay", "Chroma Delay (256-sample line)", 0.0f, 0.0f, -2.0f, 2.0f, 0.0500000007f },
  { "composite_chroma_gain", "Receiver Colour Gain", 1.25f, 1.14999998f, 0.0f, 2.0f, 0.0500000007f },
  { "composite_chroma_vertical", "Adjacent-Line Colour Blend", 0.25f, 0.25f, 0.0f, 0.5f, 0.0500000007f },
  { "crt_gamma_out", "Output CRT Gamma", 2.5f, 2.5f, 2.0f, 3.0f, 0.0500000007f },
  { "color_saturation", "Colour Saturation", 1.0f, 1.0f, 0.5f, 2.0f, 0.0500000007f },
  { "phosphor_gamut", "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", 1.0f, 1.0f, 0.0f, 3.0f, 1.0f },
  { "color_temperature", "Color Temperature (D65-D93)", 0.850000024f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "desaturate", "Desaturate (mono CRT)", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "mono_warmth", "Mono Phosphor Warmth", 0.5f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "signal_bandwidth_mhz", "RGB Bandwidth MHz (0 = Unspecified)", 0.0f, 0.0f, 0.0f, 100.0f, 0.5f },
  { "signal_active_us", "Active Scan Duration (Microseconds)", 53.3333321f, 53.3333321f, 5.0f, 60.0f, 0.100000001f },
  { "halation_sigma", "Halation Blur Radius", 2.5f, 3.0f, 1.0f, 8.0f, 0.5f },
  { "halation_strength", "Halation Strength", 0.0199999996f, 0.0399999991f, 0.0f, 0.5f, 0.00999999978f },
  { "bloom_threshold", "Bloom Threshold", 0.400000006f, 0.449999988f, 0.0f, 1.0f, 0.0500000007f },
  { "bloom_strength", "Bloom Strength", 0.119999997f, 0.0500000007f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_strength", "Auto Beam Limiter", 1.0f, 1.0f, 0.0f, 1.0f, 0.00999999978f },
  { "abl_current_limit", "Current Budget / Reference Full White", 1.0f, 1.0f, 0.0500000007f, 2.0f, 0.0500000007f },
  { "persist_r", "Red Tail Retention at 60 Hz", 0.119999997f, 0.0399999991f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_g", "Green Tail Retention at 60 Hz", 0.0500000007f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "persist_b", "Blue Tail Retention at 60 Hz", 0.00999999978f, 0.0f, 0.0f, 1.0f, 0.00999999978f },
  { "beam_min", "Beam Sigma / Picture Height x 240 (Dark)", 0.140000001f, 0.0299999993f, 0.0199999996f, 0.5f, 0.00999999978f },
  { "beam_max", "Beam Sigma / Picture Height x 240 (Bright)", 0.319999993f, 0.189999998f, 0.0199999996f, 0.550000012f, 0.00999999978f },
  { "rgb_beam", "Independent RGB Beam Width", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "raster_lines", "Raster Lines (0 = active source)", 0.0f, 0.0f, 0.0f, 1200.0f, 1.0f },
  { "raster_offset", "Active Raster Top Offset", 0.0f, 0.0f, 0.0f, 120.0f, 1.0f },
  { "raster_interlace", "Input Contains Alternating Fields", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
  { "conv_rx", "Red Convergence X", 0.300000012f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_ry", "Red Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_bx", "Blue Convergence X", -0.300000012f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "conv_by", "Blue Convergence Y", 0.0f, 0.0f, -3.0f, 3.0f, 0.100000001f },
  { "barrel_distortion", "Screen Curvature", 0.0149999997f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "corner_radius", "Corner Radius / Screen Height", 0.0146000003f, 0.0f, 0.0f, 0.100000001f, 0.00499999989f },
  { "overscan", "Overscan", 0.0f, 0.0f, 0.0f, 0.150000006f, 0.00499999989f },
  { "mask_type", "Mask Type (0 grille, 1 dots, 2 slots)", 0.0f, 0.0f, 0.0f, 2.0f, 1.0f },
  { "mask_duty", "Grille Stripe Fill", 0.699999988f, 0.699999988f, 0.400000006f, 1.0f, 0.0500000007f },
  { "vignette_strength", "Vignette Strength", 0.180000007f, 0.0f, 0.0f, 0.5f, 0.00999999978f },
  { "mask_pitch", "RGB Repeat Pitch at 960px Height", 2.75f, 2.5f, 0.5f, 24.0f, 0.25f },
  { "mask_strength", "Mask Strength", 0.649999976f, 0.850000024f, 0.0f, 1.0f, 0.0500000007f },
  { "hdr_peak", "HDR Peak / Reference White (0 = Automatic)", 0.0f, 0.0f, 0.0f, 16.0f, 0.100000001f },
};

inline constexpr PresetEntry kPreset_crt_consumer = { ":/shaders/crt-consumer.glslp", kPasses_crt_consumer, 19, 7, true, kPresetParams_crt_consumer, 42, true, true };

inline constexpr int kSampledInputs_gba_lcd_0[] = {-2};
inline constexpr ParamEntry kParams_gba_lcd_0[] = {
  { "LCD_COLOR_PROFILE", 0u },
};
inline constexpr PassEntry kPass_gba_lcd_0 = {
  ":/shaders/vulkan/spirv/gba-color.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "gba-color",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_gba_lcd_0, 1,
  kParams_gba_lcd_0, 1,
};

inline constexpr int kSampledInputs_gba_lcd_1[] = {0, -1};
inline constexpr ParamEntry kParams_gba_lcd_1[] = {
  { "ghost_fall", 0u },
  { "ghost_hdr_speed", 1u },
  { "ghost_rise", 2u },
};
inline constexpr PassEntry kPass_gba_lcd_1 = {
  ":/shaders/vulkan/spirv/gba-ghost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "gba-ghost",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  true, true, false,
  kSampledInputs_gba_lcd_1, 2,
  kParams_gba_lcd_1, 3,
};

inline constexpr int kSampledInputs_gba_lcd_2[] = {1};
inline constexpr ParamEntry kParams_gba_lcd_2[] = {
  { "LCD_COLOR_PROFILE", 0u },
  { "lcd_aperture_x", 1u },
  { "lcd_aperture_y", 2u },
  { "lcd_diffuse", 3u },
};
inline constexpr PassEntry kPass_gba_lcd_2 = {
  ":/shaders/vulkan/spirv/gba-subpixel.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "gba-subpixel",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_gba_lcd_2, 1,
  kParams_gba_lcd_2, 4,
};

inline constexpr int kSampledInputs_gba_lcd_3[] = {2};
inline constexpr PassEntry kPass_gba_lcd_3 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_gba_lcd_3, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_gba_lcd[] = {kPass_gba_lcd_0, kPass_gba_lcd_1, kPass_gba_lcd_2, kPass_gba_lcd_3};

inline constexpr PresetParamEntry kPresetParams_gba_lcd[] = {
  { "LCD_COLOR_PROFILE", "Upstream Color Profile (Experimental)", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "ghost_rise", "LCD Response Rise (drive)", 0.519999981f, 0.5f, 0.0500000007f, 1.0f, 0.0500000007f },
  { "ghost_fall", "LCD Response Fall (relax)", 0.370000005f, 0.400000006f, 0.0500000007f, 1.0f, 0.0500000007f },
  { "ghost_hdr_speed", "LCD Response HDR Speed (comfort)", 2.5f, 1.0f, 1.0f, 3.0f, 0.0500000007f },
  { "lcd_aperture_x", "LCD Subpixel Aperture Width", 0.879999995f, 0.910000026f, 0.400000006f, 1.0f, 0.0199999996f },
  { "lcd_aperture_y", "LCD Subpixel Aperture Height", 0.959999979f, 0.970000029f, 0.400000006f, 1.0f, 0.0199999996f },
  { "lcd_diffuse", "LCD Panel Diffusion", 0.550000012f, 0.600000024f, 0.0f, 1.0f, 0.0500000007f },
};

inline constexpr PresetEntry kPreset_gba_lcd = { ":/shaders/gba-lcd.glslp", kPasses_gba_lcd, 4, 1, true, kPresetParams_gba_lcd, 7, true, true };

inline constexpr int kSampledInputs_gameboy_lcd_0[] = {-2};
inline constexpr ParamEntry kParams_gameboy_lcd_0[] = {
  { "GBC_BACKING", 0u },
  { "LCD_COLOR_PROFILE", 1u },
};
inline constexpr PassEntry kPass_gameboy_lcd_0 = {
  ":/shaders/vulkan/spirv/authentic-gbc.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "authentic-gbc",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_gameboy_lcd_0, 1,
  kParams_gameboy_lcd_0, 2,
};

inline constexpr int kSampledInputs_gameboy_lcd_1[] = {0, -1};
inline constexpr ParamEntry kParams_gameboy_lcd_1[] = {
  { "ghost_fall", 0u },
  { "ghost_hdr_speed", 1u },
  { "ghost_rise", 2u },
};
inline constexpr PassEntry kPass_gameboy_lcd_1 = {
  ":/shaders/vulkan/spirv/gba-ghost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "gba-ghost",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  true, true, false,
  kSampledInputs_gameboy_lcd_1, 2,
  kParams_gameboy_lcd_1, 3,
};

inline constexpr int kSampledInputs_gameboy_lcd_2[] = {1};
inline constexpr ParamEntry kParams_gameboy_lcd_2[] = {
  { "LCD_COLOR_PROFILE", 0u },
  { "lcd_aperture_x", 1u },
  { "lcd_aperture_y", 2u },
  { "lcd_diffuse", 3u },
};
inline constexpr PassEntry kPass_gameboy_lcd_2 = {
  ":/shaders/vulkan/spirv/gba-subpixel.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "gba-subpixel",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_gameboy_lcd_2, 1,
  kParams_gameboy_lcd_2, 4,
};

inline constexpr int kSampledInputs_gameboy_lcd_3[] = {2};
inline constexpr PassEntry kPass_gameboy_lcd_3 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_gameboy_lcd_3, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_gameboy_lcd[] = {kPass_gameboy_lcd_0, kPass_gameboy_lcd_1, kPass_gameboy_lcd_2, kPass_gameboy_lcd_3};

inline constexpr PresetParamEntry kPresetParams_gameboy_lcd[] = {
  { "GBC_BACKING", "GBC Reflective Backing", 0.550000012f, 0.550000012f, 0.0f, 1.0f, 0.0500000007f },
  { "LCD_COLOR_PROFILE", "Upstream Color Profile (Experimental)", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "ghost_rise", "LCD Response Rise (drive)", 0.519999981f, 0.5f, 0.0500000007f, 1.0f, 0.0500000007f },
  { "ghost_fall", "LCD Response Fall (relax)", 0.370000005f, 0.400000006f, 0.0500000007f, 1.0f, 0.0500000007f },
  { "ghost_hdr_speed", "LCD Response HDR Speed (comfort)", 1.27999997f, 1.0f, 1.0f, 3.0f, 0.0500000007f },
  { "lcd_aperture_x", "LCD Subpixel Aperture Width", 0.889999986f, 0.910000026f, 0.400000006f, 1.0f, 0.0199999996f },
  { "lcd_aperture_y", "LCD Subpixel Aperture Height", 0.959999979f, 0.970000029f, 0.400000006f, 1.0f, 0.0199999996f },
  { "lcd_diffuse", "LCD Panel Diffusion", 0.649999976f, 0.600000024f, 0.0f, 1.0f, 0.0500000007f },
};

inline constexpr PresetEntry kPreset_gameboy_lcd = { ":/shaders/gameboy-lcd.glslp", kPasses_gameboy_lcd, 4, 1, true, kPresetParams_gameboy_lcd, 8, true, true };

inline constexpr int kSampledInputs_dmg_lcd_0[] = {-2};
inline constexpr ParamEntry kParams_dmg_lcd_0[] = {
  { "DMG_TINT", 0u },
};
inline constexpr PassEntry kPass_dmg_lcd_0 = {
  ":/shaders/vulkan/spirv/dmg-color.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "dmg-color",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_dmg_lcd_0, 1,
  kParams_dmg_lcd_0, 1,
};

inline constexpr int kSampledInputs_dmg_lcd_1[] = {0, -1};
inline constexpr ParamEntry kParams_dmg_lcd_1[] = {
  { "ghost_fall", 0u },
  { "ghost_hdr_speed", 1u },
  { "ghost_rise", 2u },
};
inline constexpr PassEntry kPass_dmg_lcd_1 = {
  ":/shaders/vulkan/spirv/dmg-ghost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "dmg-ghost",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  true, true, false,
  kSampledInputs_dmg_lcd_1, 2,
  kParams_dmg_lcd_1, 3,
};

inline constexpr int kSampledInputs_dmg_lcd_2[] = {1};
inline constexpr ParamEntry kParams_dmg_lcd_2[] = {
  { "dmg_grid_gap", 0u },
  { "dmg_shadow_offset", 1u },
  { "dmg_shadow_strength", 2u },
};
inline constexpr PassEntry kPass_dmg_lcd_2 = {
  ":/shaders/vulkan/spirv/crt-dmg-grid.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "crt-dmg-grid",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_dmg_lcd_2, 1,
  kParams_dmg_lcd_2, 3,
};

inline constexpr int kSampledInputs_dmg_lcd_3[] = {2};
inline constexpr PassEntry kPass_dmg_lcd_3 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_dmg_lcd_3, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_dmg_lcd[] = {kPass_dmg_lcd_0, kPass_dmg_lcd_1, kPass_dmg_lcd_2, kPass_dmg_lcd_3};

inline constexpr PresetParamEntry kPresetParams_dmg_lcd[] = {
  { "DMG_TINT", "DMG Green Tint", 1.0f, 1.0f, 0.0f, 1.0f, 0.0500000007f },
  { "ghost_rise", "LCD Response Rise (drive)", 0.200000003f, 0.5f, 0.0500000007f, 1.0f, 0.0500000007f },
  { "ghost_fall", "LCD Response Fall (relax)", 0.150000006f, 0.400000006f, 0.0500000007f, 1.0f, 0.0500000007f },
  { "ghost_hdr_speed", "LCD Response HDR Speed (comfort)", 1.0f, 1.0f, 1.0f, 3.0f, 0.0500000007f },
  { "dmg_grid_gap", "DMG Grid Gap", 0.109999999f, 0.109999999f, 0.0f, 0.400000006f, 0.00999999978f },
  { "dmg_shadow_offset", "DMG Reflector Offset", 0.200000003f, 0.200000003f, 0.0f, 0.600000024f, 0.0500000007f },
  { "dmg_shadow_strength", "DMG Reflector Strength", 0.119999997f, 0.119999997f, 0.0f, 0.400000006f, 0.0199999996f },
};

inline constexpr PresetEntry kPreset_dmg_lcd = { ":/shaders/dmg-lcd.glslp", kPasses_dmg_lcd, 4, 1, false, kPresetParams_dmg_lcd, 7, true, false };

inline constexpr int kSampledInputs_no_pixels_0[] = {-2};
inline constexpr PassEntry kPass_no_pixels_0 = {
  ":/shaders/vulkan/spirv/stock.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "stock",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_no_pixels_0, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_no_pixels_1[] = {0};
inline constexpr PassEntry kPass_no_pixels_1 = {
  ":/shaders/vulkan/spirv/scalefx-pass0.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "scalefx-pass0",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_no_pixels_1, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_no_pixels_2[] = {1};
inline constexpr ParamEntry kParams_no_pixels_2[] = {
  { "SFX_CLR", 0u },
  { "SFX_SAA", 1u },
};
inline constexpr PassEntry kPass_no_pixels_2 = {
  ":/shaders/vulkan/spirv/scalefx-pass1.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "scalefx-pass1",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_no_pixels_2, 1,
  kParams_no_pixels_2, 2,
};

inline constexpr int kSampledInputs_no_pixels_3[] = {2};
inline constexpr PassEntry kPass_no_pixels_3 = {
  ":/shaders/vulkan/spirv/scalefx-pass2.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "scalefx-pass2",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_no_pixels_3, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_no_pixels_4[] = {3};
inline constexpr ParamEntry kParams_no_pixels_4[] = {
  { "SFX_SCN", 0u },
};
inline constexpr PassEntry kPass_no_pixels_4 = {
  ":/shaders/vulkan/spirv/scalefx-pass3.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "scalefx-pass3",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_no_pixels_4, 1,
  kParams_no_pixels_4, 1,
};

inline constexpr int kSampledInputs_no_pixels_5[] = {4, 0};
inline constexpr PassEntry kPass_no_pixels_5 = {
  ":/shaders/vulkan/spirv/scalefx-pass4.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "scalefx-pass4",
  1, // RGBA16F
  0, // Source
  3.0f, 3.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_no_pixels_5, 2,
  nullptr, 0,
};

inline constexpr int kSampledInputs_no_pixels_6[] = {5};
inline constexpr PassEntry kPass_no_pixels_6 = {
  ":/shaders/vulkan/spirv/smooth-resample.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "smooth-resample",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  false, false,
  false,
  "", 1.0f,
  false,
  1,
  false, false, false,
  kSampledInputs_no_pixels_6, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_no_pixels_7[] = {6};
inline constexpr PassEntry kPass_no_pixels_7 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_no_pixels_7, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_no_pixels[] = {kPass_no_pixels_0, kPass_no_pixels_1, kPass_no_pixels_2, kPass_no_pixels_3, kPass_no_pixels_4, kPass_no_pixels_5, kPass_no_pixels_6, kPass_no_pixels_7};

inline constexpr PresetParamEntry kPresetParams_no_pixels[] = {
  { "SFX_CLR", "Edge Similarity Threshold", 0.349999994f, 0.5f, 0.00999999978f, 1.0f, 0.00999999978f },
  { "SFX_SAA", "Smooth Antialiased Edges", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
  { "SFX_SCN", "Smooth Corners", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f },
};

inline constexpr PresetEntry kPreset_no_pixels = { ":/shaders/no-pixels.glslp", kPasses_no_pixels, 8, -1, false, kPresetParams_no_pixels, 3, true, false };

inline constexpr int kSampledInputs_rewind_0[] = {-2};
inline constexpr ParamEntry kParams_rewind_0[] = {
  { "smear", 0u },
  { "wiggle", 1u },
};
inline constexpr PassEntry kPass_rewind_0 = {
  ":/shaders/vulkan/spirv/rewind.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "rewind",
  1, // RGBA16F
  0, // Source
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_rewind_0, 1,
  kParams_rewind_0, 2,
};

inline constexpr int kSampledInputs_rewind_1[] = {0};
inline constexpr ParamEntry kParams_rewind_1[] = {
  { "lineNoise", 0u },
  { "noiseAmount", 1u },
  { "tapeSpeed", 2u },
};
inline constexpr PassEntry kPass_rewind_1 = {
  ":/shaders/vulkan/spirv/rewind-noise.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "rewind-noise",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_rewind_1, 1,
  kParams_rewind_1, 3,
};

inline constexpr int kSampledInputs_rewind_2[] = {1};
inline constexpr PassEntry kPass_rewind_2 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_rewind_2, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_rewind[] = {kPass_rewind_0, kPass_rewind_1, kPass_rewind_2};

inline constexpr PresetParamEntry kPresetParams_rewind[] = {
  { "wiggle", "Wiggle", 4.0f, 3.0f, 0.0f, 10.0f, 1.0f },
  { "smear", "Chroma Smear", 0.600000024f, 0.5f, 0.0f, 1.0f, 0.0500000007f },
  { "noiseAmount", "noiseAmount", 0.200000003f, 0.150000006f, 0.0f, 1.0f, 0.100000001f },
  { "lineNoise", "lineNoise", 0.300000012f, 0.300000012f, 0.0f, 1.0f, 0.100000001f },
  { "tapeSpeed", "tapeSpeed", 0.800000012f, 1.0f, 0.0f, 1.0f, 0.100000001f },
};

inline constexpr PresetEntry kPreset_rewind = { ":/shaders/rewind.glslp", kPasses_rewind, 3, -1, false, kPresetParams_rewind, 5, false, true };

inline constexpr int kSampledInputs_stock_0[] = {-2};
inline constexpr PassEntry kPass_stock_0 = {
  ":/shaders/vulkan/spirv/stock.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "stock",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, false,
  kSampledInputs_stock_0, 1,
  nullptr, 0,
};

inline constexpr int kSampledInputs_stock_1[] = {0};
inline constexpr PassEntry kPass_stock_1 = {
  ":/shaders/vulkan/spirv/hdr-color-boost.frag.spv",
  ":/shaders/vulkan/spirv/fullscreen.vert.spv",
  "hdr-color-boost",
  1, // RGBA16F
  1, // Viewport
  1.0f, 1.0f,
  0, 0,
  -1,
  true, false,
  false,
  "", 1.0f,
  false,
  0,
  false, false, true,
  kSampledInputs_stock_1, 1,
  nullptr, 0,
};

inline constexpr PassEntry kPasses_stock[] = {kPass_stock_0, kPass_stock_1};

inline constexpr PresetEntry kPreset_stock = { ":/shaders/stock.glsl", kPasses_stock, 2, -1, false, nullptr, 0, false, false };

inline constexpr PresetEntry kPresets[] = {
  kPreset_gc_player_signal,
  kPreset_crt_pvm,
  kPreset_crt_bvm,
  kPreset_crt_arcade,
  kPreset_crt_pc,
  kPreset_crt_bw,
  kPreset_crt_consumer,
  kPreset_gba_lcd,
  kPreset_gameboy_lcd,
  kPreset_dmg_lcd,
  kPreset_no_pixels,
  kPreset_rewind,
  kPreset_stock,
};

}  // namespace RenderGraphManifestData
