// The built-in catalog. Every table is constant data: the internal tables are constexpr and
// kPresets is constinit, so the compiler proves that no code runs to build any of it. Each row
// names the fields it sets; a field it leaves out takes its default (FirstPartyPresets.h), and
// the columns stay aligned so that a table reads as one.

#include "FirstPartyPresets.h"

#include <iterator>

namespace FirstPartyPresetSource {

namespace {

// The numbering of VulkanRenderGraph::ScaleSource, which PassDecl::scaleSource uses; Source (0)
// is the default.
constexpr std::int32_t kViewport = 1;
// A pass with this source states its own size in texels: in these tables each such row sets
// absoluteWidth, and no row with another source does. crt-abl-tiles, for example, asks for 64 by
// 64 whatever the size of the picture. crt-linearize and crt-consumer-composite set only the
// width, 4096, and leave absoluteHeight at its default, so a change to that default reaches both
// of them. The constant is a plain integer, so it must change together with the enumeration it
// mirrors.
constexpr std::int32_t kAbsolute = 2;

// clang-format off

// Parameters of kGcPlayerSignalPasses pass 0.
constexpr ParamDecl kGcPlayerFrameParams[] = {
    {.id = "gc_border",   .description = "Themed TV Frame",   .defaultValue = 1.0f,       .min = 0.0f, .max = 1.0f, .step = 1.0f},
    {.id = "gc_border_r", .description = "Frame Theme Red",   .defaultValue = 0.1254902f, .min = 0.0f, .max = 1.0f, .step = 0.003921569f},
    {.id = "gc_border_g", .description = "Frame Theme Green", .defaultValue = 0.1254902f, .min = 0.0f, .max = 1.0f, .step = 0.003921569f},
    {.id = "gc_border_b", .description = "Frame Theme Blue",  .defaultValue = 0.1254902f, .min = 0.0f, .max = 1.0f, .step = 0.003921569f},
};

// Parameters of kCrtPasses pass 0; kConsumerPasses pass 1.
constexpr ParamDecl kCrtDriveParams[] = {
    {.id = "crt_gamma_out",        .description = "Output CRT Gamma",                      .defaultValue = 2.5f,       .min = 2.0f, .max = 3.0f,   .step = 0.05f},
    {.id = "color_saturation",     .description = "Colour Saturation",                     .defaultValue = 1.0f,       .min = 0.5f, .max = 2.0f,   .step = 0.05f},
    {.id = "phosphor_gamut",       .description = "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", .defaultValue = 1.0f,       .min = 0.0f, .max = 3.0f,   .step = 1.0f},
    {.id = "color_temperature",    .description = "Color Temperature (D65-D93)",           .defaultValue = 0.5f,       .min = 0.0f, .max = 1.0f,   .step = 0.05f},
    {.id = "desaturate",           .description = "Desaturate (mono CRT)",                 .defaultValue = 0.0f,       .min = 0.0f, .max = 1.0f,   .step = 1.0f},
    {.id = "mono_warmth",          .description = "Mono Phosphor Warmth",                  .defaultValue = 0.5f,       .min = 0.0f, .max = 1.0f,   .step = 0.05f},
    {.id = "signal_bandwidth_mhz", .description = "RGB Bandwidth MHz (0 = Unspecified)",   .defaultValue = 0.0f,       .min = 0.0f, .max = 100.0f, .step = 0.5f},
    {.id = "signal_active_us",     .description = "Active Scan Duration (Microseconds)",   .defaultValue = 53.333332f, .min = 5.0f, .max = 60.0f,  .step = 0.1f},
};

// Parameters of kCrtPasses passes 3, 11, 12; kConsumerPasses passes 4, 12, 13.
constexpr ParamDecl kCrtOpticsParams[] = {
    {.id = "halation_sigma",    .description = "Halation Blur Radius",                  .defaultValue = 3.0f,  .min = 1.0f,  .max = 8.0f, .step = 0.5f},
    {.id = "halation_strength", .description = "Halation Strength",                     .defaultValue = 0.04f, .min = 0.0f,  .max = 0.5f, .step = 0.01f},
    {.id = "bloom_threshold",   .description = "Bloom Threshold",                       .defaultValue = 0.45f, .min = 0.0f,  .max = 1.0f, .step = 0.05f},
    {.id = "bloom_strength",    .description = "Bloom Strength",                        .defaultValue = 0.05f, .min = 0.0f,  .max = 1.0f, .step = 0.01f},
    {.id = "abl_strength",      .description = "Auto Beam Limiter",                     .defaultValue = 1.0f,  .min = 0.0f,  .max = 1.0f, .step = 0.01f},
    {.id = "abl_current_limit", .description = "Current Budget / Reference Full White", .defaultValue = 1.0f,  .min = 0.05f, .max = 2.0f, .step = 0.05f},
};

// Parameters of kCrtPasses pass 6; kConsumerPasses pass 7.
constexpr ParamDecl kCrtPersistenceParams[] = {
    {.id = "persist_r", .description = "Red Tail Retention at 60 Hz",   .defaultValue = 0.04f, .min = 0.0f, .max = 1.0f, .step = 0.01f},
    {.id = "persist_g", .description = "Green Tail Retention at 60 Hz", .defaultValue = 0.0f,  .min = 0.0f, .max = 1.0f, .step = 0.01f},
    {.id = "persist_b", .description = "Blue Tail Retention at 60 Hz",  .defaultValue = 0.0f,  .min = 0.0f, .max = 1.0f, .step = 0.01f},
};

// Parameters of kCrtPasses pass 7; kConsumerPasses pass 8.
constexpr ParamDecl kCrtBeamParams[] = {
    {.id = "beam_min",          .description = "Beam Sigma / Picture Height x 240 (Dark)",   .defaultValue = 0.03f, .min = 0.02f, .max = 0.5f,    .step = 0.01f},
    {.id = "beam_max",          .description = "Beam Sigma / Picture Height x 240 (Bright)", .defaultValue = 0.19f, .min = 0.02f, .max = 0.55f,   .step = 0.01f},
    {.id = "rgb_beam",          .description = "Independent RGB Beam Width",                 .defaultValue = 1.0f,  .min = 0.0f,  .max = 1.0f,    .step = 1.0f},
    {.id = "raster_lines",      .description = "Raster Lines (0 = active source)",           .defaultValue = 0.0f,  .min = 0.0f,  .max = 1200.0f, .step = 1.0f},
    {.id = "raster_offset",     .description = "Active Raster Top Offset",                   .defaultValue = 0.0f,  .min = 0.0f,  .max = 120.0f,  .step = 1.0f},
    {.id = "raster_interlace",  .description = "Input Contains Alternating Fields",          .defaultValue = 0.0f,  .min = 0.0f,  .max = 1.0f,    .step = 1.0f},
    {.id = "conv_rx",           .description = "Red Convergence X",                          .defaultValue = 0.0f,  .min = -3.0f, .max = 3.0f,    .step = 0.1f},
    {.id = "conv_ry",           .description = "Red Convergence Y",                          .defaultValue = 0.0f,  .min = -3.0f, .max = 3.0f,    .step = 0.1f},
    {.id = "conv_bx",           .description = "Blue Convergence X",                         .defaultValue = 0.0f,  .min = -3.0f, .max = 3.0f,    .step = 0.1f},
    {.id = "conv_by",           .description = "Blue Convergence Y",                         .defaultValue = 0.0f,  .min = -3.0f, .max = 3.0f,    .step = 0.1f},
    {.id = "barrel_distortion", .description = "Screen Curvature",                           .defaultValue = 0.0f,  .min = 0.0f,  .max = 0.15f,   .step = 0.005f},
    {.id = "corner_radius",     .description = "Corner Radius / Screen Height",              .defaultValue = 0.0f,  .min = 0.0f,  .max = 0.1f,    .step = 0.005f},
    {.id = "overscan",          .description = "Overscan",                                   .defaultValue = 0.0f,  .min = 0.0f,  .max = 0.15f,   .step = 0.005f},
};

// Parameters of kCrtPasses pass 15; kConsumerPasses pass 16.
constexpr ParamDecl kCrtTileParams[] = {
    {.id = "mask_type", .description = "Mask Type (0 grille, 1 dots, 2 slots)", .defaultValue = 0.0f, .min = 0.0f, .max = 2.0f, .step = 1.0f},
    {.id = "mask_duty", .description = "Grille Stripe Fill",                    .defaultValue = 0.7f, .min = 0.4f, .max = 1.0f, .step = 0.05f},
};

// Parameters of kCrtPasses pass 16; kConsumerPasses pass 17.
constexpr ParamDecl kCrtScreenParams[] = {
    {.id = "barrel_distortion", .description = "Screen Curvature",                           .defaultValue = 0.0f,  .min = 0.0f, .max = 0.15f, .step = 0.005f},
    {.id = "corner_radius",     .description = "Corner Radius / Screen Height",              .defaultValue = 0.0f,  .min = 0.0f, .max = 0.1f,  .step = 0.005f},
    {.id = "vignette_strength", .description = "Vignette Strength",                          .defaultValue = 0.0f,  .min = 0.0f, .max = 0.5f,  .step = 0.01f},
    {.id = "overscan",          .description = "Overscan",                                   .defaultValue = 0.0f,  .min = 0.0f, .max = 0.15f, .step = 0.005f},
    {.id = "mask_pitch",        .description = "RGB Repeat Pitch at 960px Height",           .defaultValue = 2.5f,  .min = 0.5f, .max = 24.0f, .step = 0.25f},
    {.id = "mask_strength",     .description = "Mask Strength",                              .defaultValue = 0.85f, .min = 0.0f, .max = 1.0f,  .step = 0.05f},
    {.id = "hdr_peak",          .description = "HDR Peak / Reference White (0 = Automatic)", .defaultValue = 0.0f,  .min = 0.0f, .max = 16.0f, .step = 0.1f},
};

// Parameters of kConsumerPasses pass 0.
constexpr ParamDecl kConsumerPass0Params[] = {
    {.id = "composite_strength",        .description = "Composite Amount",                .defaultValue = 1.0f,  .min = 0.0f,  .max = 1.0f, .step = 0.05f},
    {.id = "composite_sharp",           .description = "Composite Luma Sharpness",        .defaultValue = 0.6f,  .min = 0.2f,  .max = 1.0f, .step = 0.05f},
    {.id = "composite_chroma",          .description = "Chroma Spread (256-sample line)", .defaultValue = 1.1f,  .min = 0.5f,  .max = 3.0f, .step = 0.05f},
    {.id = "composite_chroma_delay",    .description = "Chroma Delay (256-sample line)",  .defaultValue = 0.0f,  .min = -2.0f, .max = 2.0f, .step = 0.05f},
    {.id = "composite_chroma_gain",     .description = "Receiver Colour Gain",            .defaultValue = 1.15f, .min = 0.0f,  .max = 2.0f, .step = 0.05f},
    {.id = "composite_chroma_vertical", .description = "Adjacent-Line Colour Blend",      .defaultValue = 0.25f, .min = 0.0f,  .max = 0.5f, .step = 0.05f},
};

// Parameters of kGbaLcdPasses pass 0.
constexpr ParamDecl kGbaColorParams[] = {
    {.id = "LCD_COLOR_PROFILE", .description = "Upstream Color Profile (Experimental)", .defaultValue = 1.0f, .min = 0.0f, .max = 1.0f, .step = 1.0f},
};

// Parameters of kGbaLcdPasses pass 1; kGameboyLcdPasses pass 1; kDmgLcdPasses pass 1.
constexpr ParamDecl kLcdGhostParams[] = {
    {.id = "ghost_rise",      .description = "LCD Response Rise (drive)",        .defaultValue = 0.5f, .min = 0.05f, .max = 1.0f, .step = 0.05f},
    {.id = "ghost_fall",      .description = "LCD Response Fall (relax)",        .defaultValue = 0.4f, .min = 0.05f, .max = 1.0f, .step = 0.05f},
    {.id = "ghost_hdr_speed", .description = "LCD Response HDR Speed (comfort)", .defaultValue = 1.0f, .min = 1.0f,  .max = 3.0f, .step = 0.05f},
};

// Parameters of kGbaLcdPasses pass 2; kGameboyLcdPasses pass 2.
constexpr ParamDecl kLcdSubpixelParams[] = {
    {.id = "lcd_aperture_x",    .description = "LCD Subpixel Aperture Width",           .defaultValue = 0.91f, .min = 0.4f, .max = 1.0f, .step = 0.02f},
    {.id = "lcd_aperture_y",    .description = "LCD Subpixel Aperture Height",          .defaultValue = 0.97f, .min = 0.4f, .max = 1.0f, .step = 0.02f},
    {.id = "lcd_diffuse",       .description = "LCD Panel Diffusion",                   .defaultValue = 0.6f,  .min = 0.0f, .max = 1.0f, .step = 0.05f},
    {.id = "LCD_COLOR_PROFILE", .description = "Upstream Color Profile (Experimental)", .defaultValue = 1.0f,  .min = 0.0f, .max = 1.0f, .step = 1.0f},
};

// Parameters of kGameboyLcdPasses pass 0.
constexpr ParamDecl kGameboyLcdPass0Params[] = {
    {.id = "GBC_BACKING",       .description = "GBC Reflective Backing",                .defaultValue = 0.55f, .min = 0.0f, .max = 1.0f, .step = 0.05f},
    {.id = "LCD_COLOR_PROFILE", .description = "Upstream Color Profile (Experimental)", .defaultValue = 1.0f,  .min = 0.0f, .max = 1.0f, .step = 1.0f},
};

// Parameters of kDmgLcdPasses pass 0.
constexpr ParamDecl kDmgLcdPass0Params[] = {
    {.id = "DMG_TINT", .description = "DMG Green Tint", .defaultValue = 1.0f, .min = 0.0f, .max = 1.0f, .step = 0.05f},
};

// Parameters of kDmgLcdPasses pass 2.
constexpr ParamDecl kDmgLcdPass2Params[] = {
    {.id = "dmg_grid_gap",        .description = "DMG Grid Gap",           .defaultValue = 0.11f, .min = 0.0f, .max = 0.4f, .step = 0.01f},
    {.id = "dmg_shadow_offset",   .description = "DMG Reflector Offset",   .defaultValue = 0.2f,  .min = 0.0f, .max = 0.6f, .step = 0.05f},
    {.id = "dmg_shadow_strength", .description = "DMG Reflector Strength", .defaultValue = 0.12f, .min = 0.0f, .max = 0.4f, .step = 0.02f},
};

// Parameters of kNoPixelsPasses pass 2.
constexpr ParamDecl kSfxStrengthParams[] = {
    {.id = "SFX_CLR", .description = "Edge Similarity Threshold", .defaultValue = 0.5f, .min = 0.01f, .max = 1.0f, .step = 0.01f},
    {.id = "SFX_SAA", .description = "Smooth Antialiased Edges",  .defaultValue = 1.0f, .min = 0.0f,  .max = 1.0f, .step = 1.0f},
};

// Parameters of kNoPixelsPasses pass 4.
constexpr ParamDecl kSfxCornerParams[] = {
    {.id = "SFX_SCN", .description = "Smooth Corners", .defaultValue = 1.0f, .min = 0.0f, .max = 1.0f, .step = 1.0f},
};

// Parameters of kRewindPasses pass 0.
constexpr ParamDecl kRewindPass0Params[] = {
    {.id = "wiggle", .description = "Wiggle",       .defaultValue = 3.0f, .min = 0.0f, .max = 10.0f, .step = 1.0f},
    {.id = "smear",  .description = "Chroma Smear", .defaultValue = 0.5f, .min = 0.0f, .max = 1.0f,  .step = 0.05f},
};

// Parameters of kRewindPasses pass 1.
constexpr ParamDecl kRewindPass1Params[] = {
    {.id = "noiseAmount", .description = "noiseAmount", .defaultValue = 0.15f, .min = 0.0f, .max = 1.0f, .step = 0.1f},
    {.id = "lineNoise",   .description = "lineNoise",   .defaultValue = 0.3f,  .min = 0.0f, .max = 1.0f, .step = 0.1f},
    {.id = "tapeSpeed",   .description = "tapeSpeed",   .defaultValue = 1.0f,  .min = 0.0f, .max = 1.0f, .step = 0.1f},
};

// Passes of gc-player-signal.
constexpr PassDecl kGcPlayerSignalPasses[] = {
    {.shader = "gc-player-signal", .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 640, .absoluteHeight = 480, .wrapMode = 1, .params = kGcPlayerFrameParams, .paramCount = std::size(kGcPlayerFrameParams)},
};

// Passes of crt-pvm, crt-bvm, crt-arcade, crt-pc, crt-bw.
constexpr PassDecl kCrtPasses[] = {
    {.shader = "crt-linearize",       .alias = "CRT_LINEARIZED",    .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 4096,                        .wrapMode = 1, .params = kCrtDriveParams,       .paramCount = std::size(kCrtDriveParams)},
    {.shader = "crt-abl-tiles",                                                           .scaleSource = kAbsolute, .absoluteWidth = 64,   .absoluteHeight = 64,  .wrapMode = 1},
    {.shader = "crt-abl-reduce",                                                          .scaleSource = kAbsolute, .absoluteWidth = 8,    .absoluteHeight = 8,   .wrapMode = 1},
    {.shader = "crt-abl",             .alias = "CRT_ABL",                                 .scaleSource = kAbsolute, .absoluteWidth = 1,    .absoluteHeight = 1,   .wrapMode = 1, .params = kCrtOpticsParams,      .paramCount = std::size(kCrtOpticsParams)},
    {.shader = "crt-drive",           .alias = "CRT_DRIVE",         .linearFilter = true,                                                                         .wrapMode = 1,                                                                                                                                                                                                                                                     .extentAlias = "CRT_LINEARIZED"},
    {.shader = "crt-horizontal",      .alias = "CRT_OPTICAL",       .linearFilter = true,                                                                         .wrapMode = 1},
    {.shader = "crt-persistence",     .alias = "CRT_ENVELOPE",      .linearFilter = true,                                                                         .wrapMode = 1, .params = kCrtPersistenceParams, .paramCount = std::size(kCrtPersistenceParams),                                                                                                                                                  .feedback = true},
    {.shader = "crt-scanline",        .alias = "CRT_BEAM",          .linearFilter = true, .scaleSource = kViewport,                                               .wrapMode = 1, .params = kCrtBeamParams,        .paramCount = std::size(kCrtBeamParams)},
    {.shader = "crt-persistence",     .alias = "CRT_SCANLINE",      .linearFilter = true, .scaleSource = kViewport,                                               .wrapMode = 1,                                                                                                                                                                                                                                   .feedback = true},
    {.shader = "crt-halation-down",                                 .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 320,  .absoluteHeight = 240, .wrapMode = 1,                                                                                                                             .constantBlackWhenZero = "halation_strength", .constantBlackAlpha = 0.0f, .shareConstantBlack = true},
    {.shader = "crt-halation-blur-h",                               .linearFilter = true,                                                                         .wrapMode = 1,                                                                                                                             .constantBlackWhenZero = "halation_strength",                             .shareConstantBlack = true},
    {.shader = "crt-halation-blur-v", .alias = "CRT_HALATION",      .linearFilter = true,                                                                         .wrapMode = 1, .params = kCrtOpticsParams,      .paramCount = std::size(kCrtOpticsParams),                                                 .constantBlackWhenZero = "halation_strength",                             .shareConstantBlack = true},
    {.shader = "crt-bloom-down",                                    .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 160,  .absoluteHeight = 120, .wrapMode = 1, .params = kCrtOpticsParams,      .paramCount = std::size(kCrtOpticsParams),                                                 .constantBlackWhenZero = "bloom_strength",    .constantBlackAlpha = 0.0f, .shareConstantBlack = true},
    {.shader = "crt-bloom-blur-h",                                  .linearFilter = true,                                                                         .wrapMode = 1,                                                                                                                             .constantBlackWhenZero = "bloom_strength",                                .shareConstantBlack = true},
    {.shader = "crt-bloom-blur-v",    .alias = "CRT_BLOOM",         .linearFilter = true,                                                                         .wrapMode = 1,                                                                                                                             .constantBlackWhenZero = "bloom_strength",                                .shareConstantBlack = true},
    {.shader = "crt-phosphor-tile",   .alias = "CRT_PHOSPHOR_TILE", .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 256,  .absoluteHeight = 256, .wrapMode = 2, .params = kCrtTileParams,        .paramCount = std::size(kCrtTileParams),        .mipmap = true, .cacheByParameters = true},
    {.shader = "crt-screen",                                        .linearFilter = true, .scaleSource = kViewport,                                               .wrapMode = 1, .params = kCrtScreenParams,      .paramCount = std::size(kCrtScreenParams)},
};

// Passes of crt-consumer: the composite signal first, then passes 1 to 17 repeat kCrtPasses
// 0 to 16 field for field, parameter tables included.
constexpr PassDecl kConsumerPasses[] = {
    {.shader = "crt-consumer-composite",                               .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 4096,                        .wrapMode = 1, .params = kConsumerPass0Params,  .paramCount = std::size(kConsumerPass0Params)},
    {.shader = "crt-linearize",          .alias = "CRT_LINEARIZED",    .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 4096,                        .wrapMode = 1, .params = kCrtDriveParams,       .paramCount = std::size(kCrtDriveParams)},
    {.shader = "crt-abl-tiles",                                                              .scaleSource = kAbsolute, .absoluteWidth = 64,   .absoluteHeight = 64,  .wrapMode = 1},
    {.shader = "crt-abl-reduce",                                                             .scaleSource = kAbsolute, .absoluteWidth = 8,    .absoluteHeight = 8,   .wrapMode = 1},
    {.shader = "crt-abl",                .alias = "CRT_ABL",                                 .scaleSource = kAbsolute, .absoluteWidth = 1,    .absoluteHeight = 1,   .wrapMode = 1, .params = kCrtOpticsParams,      .paramCount = std::size(kCrtOpticsParams)},
    {.shader = "crt-drive",              .alias = "CRT_DRIVE",         .linearFilter = true,                                                                         .wrapMode = 1,                                                                                                                                                                                                                                                     .extentAlias = "CRT_LINEARIZED"},
    {.shader = "crt-horizontal",         .alias = "CRT_OPTICAL",       .linearFilter = true,                                                                         .wrapMode = 1},
    {.shader = "crt-persistence",        .alias = "CRT_ENVELOPE",      .linearFilter = true,                                                                         .wrapMode = 1, .params = kCrtPersistenceParams, .paramCount = std::size(kCrtPersistenceParams),                                                                                                                                                  .feedback = true},
    {.shader = "crt-scanline",           .alias = "CRT_BEAM",          .linearFilter = true, .scaleSource = kViewport,                                               .wrapMode = 1, .params = kCrtBeamParams,        .paramCount = std::size(kCrtBeamParams)},
    {.shader = "crt-persistence",        .alias = "CRT_SCANLINE",      .linearFilter = true, .scaleSource = kViewport,                                               .wrapMode = 1,                                                                                                                                                                                                                                   .feedback = true},
    {.shader = "crt-halation-down",                                    .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 320,  .absoluteHeight = 240, .wrapMode = 1,                                                                                                                             .constantBlackWhenZero = "halation_strength", .constantBlackAlpha = 0.0f, .shareConstantBlack = true},
    {.shader = "crt-halation-blur-h",                                  .linearFilter = true,                                                                         .wrapMode = 1,                                                                                                                             .constantBlackWhenZero = "halation_strength",                             .shareConstantBlack = true},
    {.shader = "crt-halation-blur-v",    .alias = "CRT_HALATION",      .linearFilter = true,                                                                         .wrapMode = 1, .params = kCrtOpticsParams,      .paramCount = std::size(kCrtOpticsParams),                                                 .constantBlackWhenZero = "halation_strength",                             .shareConstantBlack = true},
    {.shader = "crt-bloom-down",                                       .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 160,  .absoluteHeight = 120, .wrapMode = 1, .params = kCrtOpticsParams,      .paramCount = std::size(kCrtOpticsParams),                                                 .constantBlackWhenZero = "bloom_strength",    .constantBlackAlpha = 0.0f, .shareConstantBlack = true},
    {.shader = "crt-bloom-blur-h",                                     .linearFilter = true,                                                                         .wrapMode = 1,                                                                                                                             .constantBlackWhenZero = "bloom_strength",                                .shareConstantBlack = true},
    {.shader = "crt-bloom-blur-v",       .alias = "CRT_BLOOM",         .linearFilter = true,                                                                         .wrapMode = 1,                                                                                                                             .constantBlackWhenZero = "bloom_strength",                                .shareConstantBlack = true},
    {.shader = "crt-phosphor-tile",      .alias = "CRT_PHOSPHOR_TILE", .linearFilter = true, .scaleSource = kAbsolute, .absoluteWidth = 256,  .absoluteHeight = 256, .wrapMode = 2, .params = kCrtTileParams,        .paramCount = std::size(kCrtTileParams),        .mipmap = true, .cacheByParameters = true},
    {.shader = "crt-screen",                                           .linearFilter = true, .scaleSource = kViewport,                                               .wrapMode = 1, .params = kCrtScreenParams,      .paramCount = std::size(kCrtScreenParams)},
};

// Passes of gba-lcd.
constexpr PassDecl kGbaLcdPasses[] = {
    {.shader = "gba-color",                              .params = kGbaColorParams,    .paramCount = std::size(kGbaColorParams)},
    {.shader = "gba-ghost",                              .params = kLcdGhostParams,    .paramCount = std::size(kLcdGhostParams)},
    {.shader = "gba-subpixel", .scaleSource = kViewport, .params = kLcdSubpixelParams, .paramCount = std::size(kLcdSubpixelParams)},
};

// Passes of gameboy-lcd.
constexpr PassDecl kGameboyLcdPasses[] = {
    {.shader = "authentic-gbc",                           .params = kGameboyLcdPass0Params, .paramCount = std::size(kGameboyLcdPass0Params)},
    {.shader = "gba-ghost",                               .params = kLcdGhostParams,        .paramCount = std::size(kLcdGhostParams)},
    {.shader = "gba-subpixel",  .scaleSource = kViewport, .params = kLcdSubpixelParams,     .paramCount = std::size(kLcdSubpixelParams)},
};

// Passes of dmg-lcd.
constexpr PassDecl kDmgLcdPasses[] = {
    {.shader = "dmg-color",                              .params = kDmgLcdPass0Params, .paramCount = std::size(kDmgLcdPass0Params)},
    {.shader = "dmg-ghost",                              .params = kLcdGhostParams,    .paramCount = std::size(kLcdGhostParams)},
    {.shader = "crt-dmg-grid", .scaleSource = kViewport, .params = kDmgLcdPass2Params, .paramCount = std::size(kDmgLcdPass2Params)},
};

// Passes of no-pixels.
constexpr PassDecl kNoPixelsPasses[] = {
    {.shader = "stock",           .alias = "scalefx_source",                                                           .wrapMode = 1},
    {.shader = "scalefx-pass0",   .alias = "scalefx_metric",                                                           .wrapMode = 1},
    {.shader = "scalefx-pass1",                                                                                        .wrapMode = 1, .params = kSfxStrengthParams, .paramCount = std::size(kSfxStrengthParams)},
    {.shader = "scalefx-pass2",                                                                                        .wrapMode = 1},
    {.shader = "scalefx-pass3",                                                                                        .wrapMode = 1, .params = kSfxCornerParams,   .paramCount = std::size(kSfxCornerParams)},
    {.shader = "scalefx-pass4",                                                        .scaleX = 3.0f, .scaleY = 3.0f, .wrapMode = 1},
    {.shader = "smooth-resample",                            .scaleSource = kViewport,                                 .wrapMode = 1},
};

// Passes of rewind.
constexpr PassDecl kRewindPasses[] = {
    {.shader = "rewind",       .linearFilter = true,                           .params = kRewindPass0Params, .paramCount = std::size(kRewindPass0Params)},
    {.shader = "rewind-noise", .linearFilter = true, .scaleSource = kViewport, .params = kRewindPass1Params, .paramCount = std::size(kRewindPass1Params)},
};

// Passes of stock.
constexpr PassDecl kStockPasses[] = {
    {.shader = "stock", .linearFilter = true, .scaleSource = kViewport},
};

// Tuned initial values of crt-pvm.
constexpr ValueOverride kPvmValueOverrides[] = {
    {.id = "signal_bandwidth_mhz", .value = 10.0f},
    {.id = "phosphor_gamut",       .value = 1.0f},
    {.id = "color_temperature",    .value = 0.0f},
    {.id = "persist_r",            .value = 0.04f},
    {.id = "persist_g",            .value = 0.0f},
    {.id = "persist_b",            .value = 0.0f},
    {.id = "halation_sigma",       .value = 3.0f},
    {.id = "halation_strength",    .value = 0.01f},
    {.id = "beam_min",             .value = 0.03f},
    {.id = "beam_max",             .value = 0.15f},
    {.id = "mask_pitch",           .value = 2.5f},
    {.id = "mask_strength",        .value = 0.85f},
    {.id = "mask_duty",            .value = 0.7f},
    {.id = "mask_type",            .value = 0.0f},
    {.id = "conv_rx",              .value = 0.0f},
    {.id = "conv_ry",              .value = 0.0f},
    {.id = "conv_bx",              .value = 0.0f},
    {.id = "conv_by",              .value = 0.0f},
    {.id = "bloom_threshold",      .value = 0.45f},
    {.id = "barrel_distortion",    .value = 0.0f},
    {.id = "corner_radius",        .value = 0.0f},
    {.id = "vignette_strength",    .value = 0.0f},
    {.id = "bloom_strength",       .value = 0.05f},
    {.id = "crt_gamma_out",        .value = 2.5f},
    {.id = "abl_strength",         .value = 1.0f},
    {.id = "color_saturation",     .value = 1.0f},
};

// Tuned initial values of crt-bvm.
constexpr ValueOverride kBvmValueOverrides[] = {
    {.id = "signal_bandwidth_mhz", .value = 30.0f},
    {.id = "phosphor_gamut",       .value = 1.0f},
    {.id = "color_temperature",    .value = 0.0f},
    {.id = "persist_r",            .value = 0.03f},
    {.id = "persist_g",            .value = 0.0f},
    {.id = "persist_b",            .value = 0.0f},
    {.id = "halation_sigma",       .value = 3.0f},
    {.id = "halation_strength",    .value = 0.005f},
    {.id = "beam_min",             .value = 0.02f},
    {.id = "beam_max",             .value = 0.1f},
    {.id = "mask_pitch",           .value = 0.9896908f},
    {.id = "mask_strength",        .value = 0.9f},
    {.id = "mask_duty",            .value = 0.7f},
    {.id = "mask_type",            .value = 0.0f},
    {.id = "conv_rx",              .value = 0.0f},
    {.id = "conv_ry",              .value = 0.0f},
    {.id = "conv_bx",              .value = 0.0f},
    {.id = "conv_by",              .value = 0.0f},
    {.id = "bloom_threshold",      .value = 0.5f},
    {.id = "barrel_distortion",    .value = 0.0f},
    {.id = "corner_radius",        .value = 0.0f},
    {.id = "vignette_strength",    .value = 0.0f},
    {.id = "bloom_strength",       .value = 0.03f},
    {.id = "crt_gamma_out",        .value = 2.5f},
    {.id = "abl_strength",         .value = 1.0f},
    {.id = "color_saturation",     .value = 1.0f},
};

// Tuned initial values of crt-arcade.
constexpr ValueOverride kArcadeValueOverrides[] = {
    {.id = "phosphor_gamut",    .value = 1.0f},
    {.id = "color_temperature", .value = 0.85f},
    {.id = "persist_r",         .value = 0.06f},
    {.id = "persist_g",         .value = 0.02f},
    {.id = "persist_b",         .value = 0.0f},
    {.id = "halation_sigma",    .value = 2.0f},
    {.id = "halation_strength", .value = 0.015f},
    {.id = "beam_min",          .value = 0.18f},
    {.id = "beam_max",          .value = 0.3f},
    {.id = "mask_pitch",        .value = 4.0f},
    {.id = "mask_strength",     .value = 0.9f},
    {.id = "mask_duty",         .value = 0.7f},
    {.id = "mask_type",         .value = 2.0f},
    {.id = "conv_rx",           .value = 0.15f},
    {.id = "conv_ry",           .value = 0.0f},
    {.id = "conv_bx",           .value = -0.15f},
    {.id = "conv_by",           .value = 0.0f},
    {.id = "bloom_threshold",   .value = 0.42f},
    {.id = "barrel_distortion", .value = 0.03f},
    {.id = "corner_radius",     .value = 0.0283f},
    {.id = "vignette_strength", .value = 0.1f},
    {.id = "overscan",          .value = 0.0f},
    {.id = "bloom_strength",    .value = 0.1f},
    {.id = "crt_gamma_out",     .value = 2.4f},
    {.id = "abl_strength",      .value = 1.0f},
    {.id = "color_saturation",  .value = 1.0f},
};

// Tuned initial values of crt-pc.
constexpr ValueOverride kPcValueOverrides[] = {
    {.id = "phosphor_gamut",    .value = 3.0f},
    {.id = "color_temperature", .value = 1.0f},
    {.id = "persist_r",         .value = 0.02f},
    {.id = "persist_g",         .value = 0.0f},
    {.id = "persist_b",         .value = 0.0f},
    {.id = "halation_sigma",    .value = 2.5f},
    {.id = "halation_strength", .value = 0.0f},
    {.id = "beam_min",          .value = 0.2f},
    {.id = "beam_max",          .value = 0.32f},
    {.id = "mask_pitch",        .value = 7.5f},
    {.id = "mask_strength",     .value = 1.0f},
    {.id = "mask_duty",         .value = 0.7f},
    {.id = "mask_type",         .value = 1.0f},
    {.id = "conv_rx",           .value = 0.0f},
    {.id = "conv_ry",           .value = 0.0f},
    {.id = "conv_bx",           .value = 0.0f},
    {.id = "conv_by",           .value = 0.0f},
    {.id = "bloom_threshold",   .value = 0.55f},
    {.id = "barrel_distortion", .value = 0.0f},
    {.id = "corner_radius",     .value = 0.0f},
    {.id = "vignette_strength", .value = 0.0f},
    {.id = "overscan",          .value = 0.0f},
    {.id = "bloom_strength",    .value = 0.0f},
    {.id = "crt_gamma_out",     .value = 2.2f},
    {.id = "abl_strength",      .value = 1.0f},
    {.id = "color_saturation",  .value = 1.0f},
};

// Tuned initial values of crt-bw.
constexpr ValueOverride kBwValueOverrides[] = {
    {.id = "rgb_beam",          .value = 0.0f},
    {.id = "phosphor_gamut",    .value = 0.0f},
    {.id = "color_temperature", .value = 0.0f},
    {.id = "desaturate",        .value = 1.0f},
    {.id = "mono_warmth",       .value = 0.2f},
    {.id = "persist_r",         .value = 0.03f},
    {.id = "persist_g",         .value = 0.02f},
    {.id = "persist_b",         .value = 0.02f},
    {.id = "halation_sigma",    .value = 2.5f},
    {.id = "halation_strength", .value = 0.06f},
    {.id = "beam_min",          .value = 0.1f},
    {.id = "beam_max",          .value = 0.35f},
    {.id = "mask_pitch",        .value = 9.0f},
    {.id = "mask_strength",     .value = 0.0f},
    {.id = "mask_duty",         .value = 0.7f},
    {.id = "mask_type",         .value = 0.0f},
    {.id = "conv_rx",           .value = 0.0f},
    {.id = "conv_ry",           .value = 0.0f},
    {.id = "conv_bx",           .value = 0.0f},
    {.id = "conv_by",           .value = 0.0f},
    {.id = "bloom_threshold",   .value = 0.35f},
    {.id = "barrel_distortion", .value = 0.04f},
    {.id = "corner_radius",     .value = 0.037f},
    {.id = "vignette_strength", .value = 0.25f},
    {.id = "overscan",          .value = 0.0f},
    {.id = "bloom_strength",    .value = 0.15f},
    {.id = "crt_gamma_out",     .value = 2.4f},
    {.id = "abl_strength",      .value = 1.0f},
};

// Tuned initial values of crt-consumer.
constexpr ValueOverride kConsumerValueOverrides[] = {
    {.id = "composite_strength",        .value = 1.0f},
    {.id = "composite_sharp",           .value = 0.95f},
    {.id = "composite_chroma",          .value = 1.35f},
    {.id = "composite_chroma_delay",    .value = 0.0f},
    {.id = "composite_chroma_gain",     .value = 1.25f},
    {.id = "composite_chroma_vertical", .value = 0.25f},
    {.id = "rgb_beam",                  .value = 1.0f},
    {.id = "phosphor_gamut",            .value = 1.0f},
    {.id = "color_temperature",         .value = 0.85f},
    {.id = "persist_r",                 .value = 0.12f},
    {.id = "persist_g",                 .value = 0.05f},
    {.id = "persist_b",                 .value = 0.01f},
    {.id = "halation_sigma",            .value = 2.5f},
    {.id = "halation_strength",         .value = 0.02f},
    {.id = "beam_min",                  .value = 0.14f},
    {.id = "beam_max",                  .value = 0.32f},
    {.id = "mask_pitch",                .value = 2.75f},
    {.id = "mask_strength",             .value = 0.65f},
    {.id = "mask_duty",                 .value = 0.7f},
    {.id = "mask_type",                 .value = 0.0f},
    {.id = "conv_rx",                   .value = 0.3f},
    {.id = "conv_ry",                   .value = 0.0f},
    {.id = "conv_bx",                   .value = -0.3f},
    {.id = "conv_by",                   .value = 0.0f},
    {.id = "bloom_threshold",           .value = 0.4f},
    {.id = "barrel_distortion",         .value = 0.015f},
    {.id = "corner_radius",             .value = 0.0146f},
    {.id = "vignette_strength",         .value = 0.18f},
    {.id = "overscan",                  .value = 0.0f},
    {.id = "bloom_strength",            .value = 0.12f},
    {.id = "crt_gamma_out",             .value = 2.5f},
    {.id = "abl_strength",              .value = 1.0f},
    {.id = "color_saturation",          .value = 1.0f},
};

// Tuned initial values of gba-lcd.
constexpr ValueOverride kGbaLcdValueOverrides[] = {
    {.id = "ghost_rise",      .value = 0.52f},
    {.id = "ghost_fall",      .value = 0.37f},
    {.id = "ghost_hdr_speed", .value = 2.5f},
    {.id = "lcd_aperture_x",  .value = 0.88f},
    {.id = "lcd_aperture_y",  .value = 0.96f},
    {.id = "lcd_diffuse",     .value = 0.55f},
};

// Tuned initial values of gameboy-lcd.
constexpr ValueOverride kGameboyLcdValueOverrides[] = {
    {.id = "GBC_BACKING",     .value = 0.55f},
    {.id = "ghost_rise",      .value = 0.52f},
    {.id = "ghost_fall",      .value = 0.37f},
    {.id = "ghost_hdr_speed", .value = 1.28f},
    {.id = "lcd_aperture_x",  .value = 0.89f},
    {.id = "lcd_aperture_y",  .value = 0.96f},
    {.id = "lcd_diffuse",     .value = 0.65f},
};

// Tuned initial values of dmg-lcd.
constexpr ValueOverride kDmgLcdValueOverrides[] = {
    {.id = "DMG_TINT",            .value = 1.0f},
    {.id = "ghost_rise",          .value = 0.2f},
    {.id = "ghost_fall",          .value = 0.15f},
    {.id = "ghost_hdr_speed",     .value = 1.0f},
    {.id = "dmg_grid_gap",        .value = 0.11f},
    {.id = "dmg_shadow_offset",   .value = 0.2f},
    {.id = "dmg_shadow_strength", .value = 0.12f},
};

// clang-format on

} // namespace

// clang-format off
// The presets, in the order the driver walks them.
constinit const PresetDecl kPresets[kPresetCount] = {
    {.name = "gc-player-signal",                         .passes = kGcPlayerSignalPasses, .passCount = std::size(kGcPlayerSignalPasses)},
    {.name = "crt-pvm",                                  .passes = kCrtPasses,            .passCount = std::size(kCrtPasses),                                                      .valueOverrides = kPvmValueOverrides,        .valueOverrideCount = std::size(kPvmValueOverrides)},
    {.name = "crt-bvm",                                  .passes = kCrtPasses,            .passCount = std::size(kCrtPasses),                                                      .valueOverrides = kBvmValueOverrides,        .valueOverrideCount = std::size(kBvmValueOverrides)},
    {.name = "crt-arcade",                               .passes = kCrtPasses,            .passCount = std::size(kCrtPasses),                                                      .valueOverrides = kArcadeValueOverrides,     .valueOverrideCount = std::size(kArcadeValueOverrides)},
    {.name = "crt-pc",                                   .passes = kCrtPasses,            .passCount = std::size(kCrtPasses),                                                      .valueOverrides = kPcValueOverrides,         .valueOverrideCount = std::size(kPcValueOverrides)},
    {.name = "crt-bw",                                   .passes = kCrtPasses,            .passCount = std::size(kCrtPasses),                                                      .valueOverrides = kBwValueOverrides,         .valueOverrideCount = std::size(kBwValueOverrides)},
    {.name = "crt-consumer",                             .passes = kConsumerPasses,       .passCount = std::size(kConsumerPasses),                                                 .valueOverrides = kConsumerValueOverrides,   .valueOverrideCount = std::size(kConsumerValueOverrides)},
    {.name = "gba-lcd",          .feedbackPassIndex = 1, .passes = kGbaLcdPasses,         .passCount = std::size(kGbaLcdPasses),                                                   .valueOverrides = kGbaLcdValueOverrides,     .valueOverrideCount = std::size(kGbaLcdValueOverrides)},
    {.name = "gameboy-lcd",      .feedbackPassIndex = 1, .passes = kGameboyLcdPasses,     .passCount = std::size(kGameboyLcdPasses),                                               .valueOverrides = kGameboyLcdValueOverrides, .valueOverrideCount = std::size(kGameboyLcdValueOverrides)},
    {.name = "dmg-lcd",          .feedbackPassIndex = 1, .passes = kDmgLcdPasses,         .passCount = std::size(kDmgLcdPasses),                                                   .valueOverrides = kDmgLcdValueOverrides,     .valueOverrideCount = std::size(kDmgLcdValueOverrides)},
    {.name = "no-pixels",                                .passes = kNoPixelsPasses,       .passCount = std::size(kNoPixelsPasses)},
    {.name = "rewind",                                   .passes = kRewindPasses,         .passCount = std::size(kRewindPasses),                              .vulkanOnly = false},
    {.name = "stock",                                    .passes = kStockPasses,          .passCount = std::size(kStockPasses),          .extension = "glsl", .vulkanOnly = false},
};
// clang-format on

// clang-format off
// The names of the shared tables in a printed catalog.
constinit const SharedParams kSharedParams[kSharedParamsCount] = {
    // name             params                 paramCount
    { "crt-drive",       kCrtDriveParams,       std::size(kCrtDriveParams)       },
    { "crt-optics",      kCrtOpticsParams,      std::size(kCrtOpticsParams)      },
    { "crt-persistence", kCrtPersistenceParams, std::size(kCrtPersistenceParams) },
    { "crt-beam",        kCrtBeamParams,        std::size(kCrtBeamParams)        },
    { "crt-tile",        kCrtTileParams,        std::size(kCrtTileParams)        },
    { "crt-screen",      kCrtScreenParams,      std::size(kCrtScreenParams)      },
    { "lcd-ghost",       kLcdGhostParams,       std::size(kLcdGhostParams)       },
    { "lcd-subpixel",    kLcdSubpixelParams,    std::size(kLcdSubpixelParams)    },
};

// The pass tables that more than one preset points to. kCrtPasses is the only one: its 17 rows
// serve crt-pvm, crt-bvm, crt-arcade, crt-pc and crt-bw, which differ only in name and value
// overrides, so an edit to one of its rows changes all five. kConsumerPasses repeats those rows
// but is an array of its own, used by crt-consumer alone, and so has no entry; an edit to
// kCrtPasses has to be made there by hand as well. Keep kSharedPassesCount equal to the number of
// rows: an extra row does not compile, while a missing one leaves a zero-initialized or default
// entry at the end without an error from the array bound.
constinit const SharedPasses kSharedPasses[kSharedPassesCount] = {
    // name passes      passCount
    { "crt", kCrtPasses, std::size(kCrtPasses) },
};
// clang-format on

} // namespace FirstPartyPresetSource
