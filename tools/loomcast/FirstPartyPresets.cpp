// The built-in catalog. Every table is constant data: the internal tables are constexpr and
// kPresets is constinit, so the compiler proves that no code runs to build any of it.

#include "FirstPartyPresets.h"

#include <iterator>

namespace FirstPartyPresetSource {

namespace {

// The numbering of VulkanRenderGraph::ScaleSource, which PassDecl::scaleSource uses.
constexpr std::int32_t kSource = 0;
// Value for passes sized from the output viewport. Each row that uses it keeps scaleX and scaleY
// at 1.0 and both absolute sizes at 0, so these tables ask for no enlarged or reduced viewport
// target. Every preset except gc-player-signal ends on such a pass, for example crt-screen,
// gba-subpixel or stock; the CRT chains also use it earlier, for crt-scanline and the second
// crt-persistence. The three numbers are plain integers and nothing in these tables checks them
// against the enum, so renumbering ScaleSource means changing them here as well.
constexpr std::int32_t kViewport = 1;
// Value for passes whose target size is written in the row. Only these rows fill absoluteWidth and
// absoluteHeight; kSource and kViewport rows leave both at 0. A row may set the width alone, as
// crt-linearize does with 4096 and 0. In the CRT chain the beam limiter shrinks by 8 on each axis
// per step: 64 x 64, then 8 x 8, then 1 x 1. The next pass, crt-drive, goes back to kSource and
// names CRT_LINEARIZED as its extentAlias, which ties it to the earlier wide pass and not to the 1
// x 1 result.
constexpr std::int32_t kAbsolute = 2;

// clang-format off

// Parameters of kGcPlayerSignalPasses pass 0.
constexpr ParamDecl kGcPlayerFrameParams[] = {
    // id            description          defaultValue min   max   step
    { "gc_border",   "Themed TV Frame",   1.0f,        0.0f, 1.0f, 1.0f         },
    { "gc_border_r", "Frame Theme Red",   0.1254902f,  0.0f, 1.0f, 0.003921569f },
    { "gc_border_g", "Frame Theme Green", 0.1254902f,  0.0f, 1.0f, 0.003921569f },
    { "gc_border_b", "Frame Theme Blue",  0.1254902f,  0.0f, 1.0f, 0.003921569f },
};

// Parameters of kCrtPasses pass 0; kConsumerPasses pass 1.
constexpr ParamDecl kCrtDriveParams[] = {
    // id                     description                              defaultValue min   max     step
    { "crt_gamma_out",        "Output CRT Gamma",                      2.5f,        2.0f, 3.0f,   0.05f },
    { "color_saturation",     "Colour Saturation",                     1.0f,        0.5f, 2.0f,   0.05f },
    { "phosphor_gamut",       "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", 1.0f,        0.0f, 3.0f,   1.0f  },
    { "color_temperature",    "Color Temperature (D65-D93)",           0.5f,        0.0f, 1.0f,   0.05f },
    { "desaturate",           "Desaturate (mono CRT)",                 0.0f,        0.0f, 1.0f,   1.0f  },
    { "mono_warmth",          "Mono Phosphor Warmth",                  0.5f,        0.0f, 1.0f,   0.05f },
    { "signal_bandwidth_mhz", "RGB Bandwidth MHz (0 = Unspecified)",   0.0f,        0.0f, 100.0f, 0.5f  },
    { "signal_active_us",     "Active Scan Duration (Microseconds)",   53.333332f,  5.0f, 60.0f,  0.1f  },
};

// Parameters of kCrtPasses passes 3, 11, 12; kConsumerPasses passes 4, 12, 13.
constexpr ParamDecl kCrtOpticsParams[] = {
    // id                  description                              defaultValue min    max   step
    { "halation_sigma",    "Halation Blur Radius",                  3.0f,        1.0f,  8.0f, 0.5f  },
    { "halation_strength", "Halation Strength",                     0.04f,       0.0f,  0.5f, 0.01f },
    { "bloom_threshold",   "Bloom Threshold",                       0.45f,       0.0f,  1.0f, 0.05f },
    { "bloom_strength",    "Bloom Strength",                        0.05f,       0.0f,  1.0f, 0.01f },
    { "abl_strength",      "Auto Beam Limiter",                     1.0f,        0.0f,  1.0f, 0.01f },
    { "abl_current_limit", "Current Budget / Reference Full White", 1.0f,        0.05f, 2.0f, 0.05f },
};

// Parameters of kCrtPasses pass 6; kConsumerPasses pass 7.
constexpr ParamDecl kCrtPersistenceParams[] = {
    // id          description                      defaultValue min   max   step
    { "persist_r", "Red Tail Retention at 60 Hz",   0.04f,       0.0f, 1.0f, 0.01f },
    { "persist_g", "Green Tail Retention at 60 Hz", 0.0f,        0.0f, 1.0f, 0.01f },
    { "persist_b", "Blue Tail Retention at 60 Hz",  0.0f,        0.0f, 1.0f, 0.01f },
};

// Parameters of kCrtPasses pass 7; kConsumerPasses pass 8.
constexpr ParamDecl kCrtBeamParams[] = {
    // id                  description                                   defaultValue min    max      step
    { "beam_min",          "Beam Sigma / Picture Height x 240 (Dark)",   0.03f,       0.02f, 0.5f,    0.01f  },
    { "beam_max",          "Beam Sigma / Picture Height x 240 (Bright)", 0.19f,       0.02f, 0.55f,   0.01f  },
    { "rgb_beam",          "Independent RGB Beam Width",                 1.0f,        0.0f,  1.0f,    1.0f   },
    { "raster_lines",      "Raster Lines (0 = active source)",           0.0f,        0.0f,  1200.0f, 1.0f   },
    { "raster_offset",     "Active Raster Top Offset",                   0.0f,        0.0f,  120.0f,  1.0f   },
    { "raster_interlace",  "Input Contains Alternating Fields",          0.0f,        0.0f,  1.0f,    1.0f   },
    { "conv_rx",           "Red Convergence X",                          0.0f,        -3.0f, 3.0f,    0.1f   },
    { "conv_ry",           "Red Convergence Y",                          0.0f,        -3.0f, 3.0f,    0.1f   },
    { "conv_bx",           "Blue Convergence X",                         0.0f,        -3.0f, 3.0f,    0.1f   },
    { "conv_by",           "Blue Convergence Y",                         0.0f,        -3.0f, 3.0f,    0.1f   },
    { "barrel_distortion", "Screen Curvature",                           0.0f,        0.0f,  0.15f,   0.005f },
    { "corner_radius",     "Corner Radius / Screen Height",              0.0f,        0.0f,  0.1f,    0.005f },
    { "overscan",          "Overscan",                                   0.0f,        0.0f,  0.15f,   0.005f },
};

// Parameters of kCrtPasses pass 15; kConsumerPasses pass 16.
constexpr ParamDecl kCrtTileParams[] = {
    // id          description                              defaultValue min   max   step
    { "mask_type", "Mask Type (0 grille, 1 dots, 2 slots)", 0.0f,        0.0f, 2.0f, 1.0f  },
    { "mask_duty", "Grille Stripe Fill",                    0.7f,        0.4f, 1.0f, 0.05f },
};

// Parameters of kCrtPasses pass 16; kConsumerPasses pass 17.
constexpr ParamDecl kCrtScreenParams[] = {
    // id                  description                                   defaultValue min   max    step
    { "barrel_distortion", "Screen Curvature",                           0.0f,        0.0f, 0.15f, 0.005f },
    { "corner_radius",     "Corner Radius / Screen Height",              0.0f,        0.0f, 0.1f,  0.005f },
    { "vignette_strength", "Vignette Strength",                          0.0f,        0.0f, 0.5f,  0.01f  },
    { "overscan",          "Overscan",                                   0.0f,        0.0f, 0.15f, 0.005f },
    { "mask_pitch",        "RGB Repeat Pitch at 960px Height",           2.5f,        0.5f, 24.0f, 0.25f  },
    { "mask_strength",     "Mask Strength",                              0.85f,       0.0f, 1.0f,  0.05f  },
    { "hdr_peak",          "HDR Peak / Reference White (0 = Automatic)", 0.0f,        0.0f, 16.0f, 0.1f   },
};

// Parameters of kConsumerPasses pass 0.
constexpr ParamDecl kConsumerPass0Params[] = {
    // id                          description                        defaultValue min    max   step
    { "composite_strength",        "Composite Amount",                1.0f,        0.0f,  1.0f, 0.05f },
    { "composite_sharp",           "Composite Luma Sharpness",        0.6f,        0.2f,  1.0f, 0.05f },
    { "composite_chroma",          "Chroma Spread (256-sample line)", 1.1f,        0.5f,  3.0f, 0.05f },
    { "composite_chroma_delay",    "Chroma Delay (256-sample line)",  0.0f,        -2.0f, 2.0f, 0.05f },
    { "composite_chroma_gain",     "Receiver Colour Gain",            1.15f,       0.0f,  2.0f, 0.05f },
    { "composite_chroma_vertical", "Adjacent-Line Colour Blend",      0.25f,       0.0f,  0.5f, 0.05f },
};

// Parameters of kGbaLcdPasses pass 0.
constexpr ParamDecl kGbaColorParams[] = {
    // id                  description                              defaultValue min   max   step
    { "LCD_COLOR_PROFILE", "Upstream Color Profile (Experimental)", 1.0f,        0.0f, 1.0f, 1.0f },
};

// Parameters of kGbaLcdPasses pass 1; kGameboyLcdPasses pass 1; kDmgLcdPasses pass 1.
constexpr ParamDecl kLcdGhostParams[] = {
    // id                description                         defaultValue min    max   step
    { "ghost_rise",      "LCD Response Rise (drive)",        0.5f,        0.05f, 1.0f, 0.05f },
    { "ghost_fall",      "LCD Response Fall (relax)",        0.4f,        0.05f, 1.0f, 0.05f },
    { "ghost_hdr_speed", "LCD Response HDR Speed (comfort)", 1.0f,        1.0f,  3.0f, 0.05f },
};

// Parameters of kGbaLcdPasses pass 2; kGameboyLcdPasses pass 2.
constexpr ParamDecl kLcdSubpixelParams[] = {
    // id                  description                              defaultValue min   max   step
    { "lcd_aperture_x",    "LCD Subpixel Aperture Width",           0.91f,       0.4f, 1.0f, 0.02f },
    { "lcd_aperture_y",    "LCD Subpixel Aperture Height",          0.97f,       0.4f, 1.0f, 0.02f },
    { "lcd_diffuse",       "LCD Panel Diffusion",                   0.6f,        0.0f, 1.0f, 0.05f },
    { "LCD_COLOR_PROFILE", "Upstream Color Profile (Experimental)", 1.0f,        0.0f, 1.0f, 1.0f  },
};

// Parameters of kGameboyLcdPasses pass 0.
constexpr ParamDecl kGameboyLcdPass0Params[] = {
    // id                  description                              defaultValue min   max   step
    { "GBC_BACKING",       "GBC Reflective Backing",                0.55f,       0.0f, 1.0f, 0.05f },
    { "LCD_COLOR_PROFILE", "Upstream Color Profile (Experimental)", 1.0f,        0.0f, 1.0f, 1.0f  },
};

// Parameters of kDmgLcdPasses pass 0.
constexpr ParamDecl kDmgLcdPass0Params[] = {
    // id         description       defaultValue min   max   step
    { "DMG_TINT", "DMG Green Tint", 1.0f,        0.0f, 1.0f, 0.05f },
};

// Parameters of kDmgLcdPasses pass 2.
constexpr ParamDecl kDmgLcdPass2Params[] = {
    // id                    description               defaultValue min   max   step
    { "dmg_grid_gap",        "DMG Grid Gap",           0.11f,       0.0f, 0.4f, 0.01f },
    { "dmg_shadow_offset",   "DMG Reflector Offset",   0.2f,        0.0f, 0.6f, 0.05f },
    { "dmg_shadow_strength", "DMG Reflector Strength", 0.12f,       0.0f, 0.4f, 0.02f },
};

// Parameters of kNoPixelsPasses pass 2.
constexpr ParamDecl kSfxStrengthParams[] = {
    // id        description                  defaultValue min    max   step
    { "SFX_CLR", "Edge Similarity Threshold", 0.5f,        0.01f, 1.0f, 0.01f },
    { "SFX_SAA", "Smooth Antialiased Edges",  1.0f,        0.0f,  1.0f, 1.0f  },
};

// Parameters of kNoPixelsPasses pass 4.
constexpr ParamDecl kSfxCornerParams[] = {
    // id        description       defaultValue min   max   step
    { "SFX_SCN", "Smooth Corners", 1.0f,        0.0f, 1.0f, 1.0f },
};

// Parameters of kRewindPasses pass 0.
constexpr ParamDecl kRewindPass0Params[] = {
    // id       description     defaultValue min   max    step
    { "wiggle", "Wiggle",       3.0f,        0.0f, 10.0f, 1.0f  },
    { "smear",  "Chroma Smear", 0.5f,        0.0f, 1.0f,  0.05f },
};

// Parameters of kRewindPasses pass 1.
constexpr ParamDecl kRewindPass1Params[] = {
    // id            description    defaultValue min   max   step
    { "noiseAmount", "noiseAmount", 0.15f,       0.0f, 1.0f, 0.1f },
    { "lineNoise",   "lineNoise",   0.3f,        0.0f, 1.0f, 0.1f },
    { "tapeSpeed",   "tapeSpeed",   1.0f,        0.0f, 1.0f, 0.1f },
};

// Passes of gc-player-signal.
constexpr PassDecl kGcPlayerSignalPasses[] = {
    // shader             alias linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params                paramCount                       mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "gc-player-signal", "",   true,        kAbsolute,  1.0f,  1.0f,  640,          480,           1,       kGcPlayerFrameParams, std::size(kGcPlayerFrameParams), false, false,            "",                   1.0f,              false,             false,   ""          },
};

// Passes of crt-pvm, crt-bvm, crt-arcade, crt-pc, crt-bw.
constexpr PassDecl kCrtPasses[] = {
    // shader                alias                linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params                 paramCount                        mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "crt-linearize",       "CRT_LINEARIZED",    true,        kAbsolute,  1.0f,  1.0f,  4096,         0,             1,       kCrtDriveParams,       std::size(kCrtDriveParams),       false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-abl-tiles",       "",                  false,       kAbsolute,  1.0f,  1.0f,  64,           64,            1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-abl-reduce",      "",                  false,       kAbsolute,  1.0f,  1.0f,  8,            8,             1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-abl",             "CRT_ABL",           false,       kAbsolute,  1.0f,  1.0f,  1,            1,             1,       kCrtOpticsParams,      std::size(kCrtOpticsParams),      false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-drive",           "CRT_DRIVE",         true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             false,   "CRT_LINEARIZED" },
    { "crt-horizontal",      "CRT_OPTICAL",       true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-persistence",     "CRT_ENVELOPE",      true,        kSource,    1.0f,  1.0f,  0,            0,             1,       kCrtPersistenceParams, std::size(kCrtPersistenceParams), false, false,            "",                   1.0f,              false,             true,    ""               },
    { "crt-scanline",        "CRT_BEAM",          true,        kViewport,  1.0f,  1.0f,  0,            0,             1,       kCrtBeamParams,        std::size(kCrtBeamParams),        false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-persistence",     "CRT_SCANLINE",      true,        kViewport,  1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             true,    ""               },
    { "crt-halation-down",   "",                  true,        kAbsolute,  1.0f,  1.0f,  320,          240,           1,       nullptr,               0,                                false, false,            "halation_strength",  0.0f,              true,              false,   ""               },
    { "crt-halation-blur-h", "",                  true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "halation_strength",  1.0f,              true,              false,   ""               },
    { "crt-halation-blur-v", "CRT_HALATION",      true,        kSource,    1.0f,  1.0f,  0,            0,             1,       kCrtOpticsParams,      std::size(kCrtOpticsParams),      false, false,            "halation_strength",  1.0f,              true,              false,   ""               },
    { "crt-bloom-down",      "",                  true,        kAbsolute,  1.0f,  1.0f,  160,          120,           1,       kCrtOpticsParams,      std::size(kCrtOpticsParams),      false, false,            "bloom_strength",     0.0f,              true,              false,   ""               },
    { "crt-bloom-blur-h",    "",                  true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "bloom_strength",     1.0f,              true,              false,   ""               },
    { "crt-bloom-blur-v",    "CRT_BLOOM",         true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "bloom_strength",     1.0f,              true,              false,   ""               },
    { "crt-phosphor-tile",   "CRT_PHOSPHOR_TILE", true,        kAbsolute,  1.0f,  1.0f,  256,          256,           2,       kCrtTileParams,        std::size(kCrtTileParams),        true,  true,             "",                   1.0f,              false,             false,   ""               },
    { "crt-screen",          "",                  true,        kViewport,  1.0f,  1.0f,  0,            0,             1,       kCrtScreenParams,      std::size(kCrtScreenParams),      false, false,            "",                   1.0f,              false,             false,   ""               },
};

// Passes of crt-consumer: the composite signal first, then passes 1 to 17 repeat kCrtPasses
// 0 to 16 field for field, parameter tables included.
constexpr PassDecl kConsumerPasses[] = {
    // shader                   alias                linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params                 paramCount                        mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "crt-consumer-composite", "",                  true,        kAbsolute,  1.0f,  1.0f,  4096,         0,             1,       kConsumerPass0Params,  std::size(kConsumerPass0Params),  false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-linearize",          "CRT_LINEARIZED",    true,        kAbsolute,  1.0f,  1.0f,  4096,         0,             1,       kCrtDriveParams,       std::size(kCrtDriveParams),       false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-abl-tiles",          "",                  false,       kAbsolute,  1.0f,  1.0f,  64,           64,            1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-abl-reduce",         "",                  false,       kAbsolute,  1.0f,  1.0f,  8,            8,             1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-abl",                "CRT_ABL",           false,       kAbsolute,  1.0f,  1.0f,  1,            1,             1,       kCrtOpticsParams,      std::size(kCrtOpticsParams),      false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-drive",              "CRT_DRIVE",         true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             false,   "CRT_LINEARIZED" },
    { "crt-horizontal",         "CRT_OPTICAL",       true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-persistence",        "CRT_ENVELOPE",      true,        kSource,    1.0f,  1.0f,  0,            0,             1,       kCrtPersistenceParams, std::size(kCrtPersistenceParams), false, false,            "",                   1.0f,              false,             true,    ""               },
    { "crt-scanline",           "CRT_BEAM",          true,        kViewport,  1.0f,  1.0f,  0,            0,             1,       kCrtBeamParams,        std::size(kCrtBeamParams),        false, false,            "",                   1.0f,              false,             false,   ""               },
    { "crt-persistence",        "CRT_SCANLINE",      true,        kViewport,  1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "",                   1.0f,              false,             true,    ""               },
    { "crt-halation-down",      "",                  true,        kAbsolute,  1.0f,  1.0f,  320,          240,           1,       nullptr,               0,                                false, false,            "halation_strength",  0.0f,              true,              false,   ""               },
    { "crt-halation-blur-h",    "",                  true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "halation_strength",  1.0f,              true,              false,   ""               },
    { "crt-halation-blur-v",    "CRT_HALATION",      true,        kSource,    1.0f,  1.0f,  0,            0,             1,       kCrtOpticsParams,      std::size(kCrtOpticsParams),      false, false,            "halation_strength",  1.0f,              true,              false,   ""               },
    { "crt-bloom-down",         "",                  true,        kAbsolute,  1.0f,  1.0f,  160,          120,           1,       kCrtOpticsParams,      std::size(kCrtOpticsParams),      false, false,            "bloom_strength",     0.0f,              true,              false,   ""               },
    { "crt-bloom-blur-h",       "",                  true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "bloom_strength",     1.0f,              true,              false,   ""               },
    { "crt-bloom-blur-v",       "CRT_BLOOM",         true,        kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,               0,                                false, false,            "bloom_strength",     1.0f,              true,              false,   ""               },
    { "crt-phosphor-tile",      "CRT_PHOSPHOR_TILE", true,        kAbsolute,  1.0f,  1.0f,  256,          256,           2,       kCrtTileParams,        std::size(kCrtTileParams),        true,  true,             "",                   1.0f,              false,             false,   ""               },
    { "crt-screen",             "",                  true,        kViewport,  1.0f,  1.0f,  0,            0,             1,       kCrtScreenParams,      std::size(kCrtScreenParams),      false, false,            "",                   1.0f,              false,             false,   ""               },
};

// Passes of gba-lcd.
constexpr PassDecl kGbaLcdPasses[] = {
    // shader         alias linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params              paramCount                     mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "gba-color",    "",   false,       kSource,    1.0f,  1.0f,  0,            0,             0,       kGbaColorParams,    std::size(kGbaColorParams),    false, false,            "",                   1.0f,              false,             false,   ""          },
    { "gba-ghost",    "",   false,       kSource,    1.0f,  1.0f,  0,            0,             0,       kLcdGhostParams,    std::size(kLcdGhostParams),    false, false,            "",                   1.0f,              false,             false,   ""          },
    { "gba-subpixel", "",   false,       kViewport,  1.0f,  1.0f,  0,            0,             0,       kLcdSubpixelParams, std::size(kLcdSubpixelParams), false, false,            "",                   1.0f,              false,             false,   ""          },
};

// Passes of gameboy-lcd.
constexpr PassDecl kGameboyLcdPasses[] = {
    // shader          alias linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params                  paramCount                         mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "authentic-gbc", "",   false,       kSource,    1.0f,  1.0f,  0,            0,             0,       kGameboyLcdPass0Params, std::size(kGameboyLcdPass0Params), false, false,            "",                   1.0f,              false,             false,   ""          },
    { "gba-ghost",     "",   false,       kSource,    1.0f,  1.0f,  0,            0,             0,       kLcdGhostParams,        std::size(kLcdGhostParams),        false, false,            "",                   1.0f,              false,             false,   ""          },
    { "gba-subpixel",  "",   false,       kViewport,  1.0f,  1.0f,  0,            0,             0,       kLcdSubpixelParams,     std::size(kLcdSubpixelParams),     false, false,            "",                   1.0f,              false,             false,   ""          },
};

// Passes of dmg-lcd.
constexpr PassDecl kDmgLcdPasses[] = {
    // shader         alias linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params              paramCount                     mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "dmg-color",    "",   false,       kSource,    1.0f,  1.0f,  0,            0,             0,       kDmgLcdPass0Params, std::size(kDmgLcdPass0Params), false, false,            "",                   1.0f,              false,             false,   ""          },
    { "dmg-ghost",    "",   false,       kSource,    1.0f,  1.0f,  0,            0,             0,       kLcdGhostParams,    std::size(kLcdGhostParams),    false, false,            "",                   1.0f,              false,             false,   ""          },
    { "crt-dmg-grid", "",   false,       kViewport,  1.0f,  1.0f,  0,            0,             0,       kDmgLcdPass2Params, std::size(kDmgLcdPass2Params), false, false,            "",                   1.0f,              false,             false,   ""          },
};

// Passes of no-pixels.
constexpr PassDecl kNoPixelsPasses[] = {
    // shader            alias             linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params              paramCount                     mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "stock",           "scalefx_source", false,       kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,            0,                             false, false,            "",                   1.0f,              false,             false,   ""          },
    { "scalefx-pass0",   "scalefx_metric", false,       kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,            0,                             false, false,            "",                   1.0f,              false,             false,   ""          },
    { "scalefx-pass1",   "",               false,       kSource,    1.0f,  1.0f,  0,            0,             1,       kSfxStrengthParams, std::size(kSfxStrengthParams), false, false,            "",                   1.0f,              false,             false,   ""          },
    { "scalefx-pass2",   "",               false,       kSource,    1.0f,  1.0f,  0,            0,             1,       nullptr,            0,                             false, false,            "",                   1.0f,              false,             false,   ""          },
    { "scalefx-pass3",   "",               false,       kSource,    1.0f,  1.0f,  0,            0,             1,       kSfxCornerParams,   std::size(kSfxCornerParams),   false, false,            "",                   1.0f,              false,             false,   ""          },
    { "scalefx-pass4",   "",               false,       kSource,    3.0f,  3.0f,  0,            0,             1,       nullptr,            0,                             false, false,            "",                   1.0f,              false,             false,   ""          },
    { "smooth-resample", "",               false,       kViewport,  1.0f,  1.0f,  0,            0,             1,       nullptr,            0,                             false, false,            "",                   1.0f,              false,             false,   ""          },
};

// Passes of rewind.
constexpr PassDecl kRewindPasses[] = {
    // shader         alias linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params              paramCount                     mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "rewind",       "",   true,        kSource,    1.0f,  1.0f,  0,            0,             0,       kRewindPass0Params, std::size(kRewindPass0Params), false, false,            "",                   1.0f,              false,             false,   ""          },
    { "rewind-noise", "",   true,        kViewport,  1.0f,  1.0f,  0,            0,             0,       kRewindPass1Params, std::size(kRewindPass1Params), false, false,            "",                   1.0f,              false,             false,   ""          },
};

// Passes of stock.
constexpr PassDecl kStockPasses[] = {
    // shader  alias linearFilter scaleSource scaleX scaleY absoluteWidth absoluteHeight wrapMode params   paramCount mipmap cacheByParameters constantBlackWhenZero constantBlackAlpha shareConstantBlack feedback extentAlias
    { "stock", "",   true,        kViewport,  1.0f,  1.0f,  0,            0,             0,       nullptr, 0,         false, false,            "",                   1.0f,              false,             false,   ""          },
};

// Tuned initial values of crt-pvm.
constexpr ValueOverride kPvmValueOverrides[] = {
    // id                     value
    { "signal_bandwidth_mhz", 10.0f },
    { "phosphor_gamut",       1.0f  },
    { "color_temperature",    0.0f  },
    { "persist_r",            0.04f },
    { "persist_g",            0.0f  },
    { "persist_b",            0.0f  },
    { "halation_sigma",       3.0f  },
    { "halation_strength",    0.01f },
    { "beam_min",             0.03f },
    { "beam_max",             0.15f },
    { "mask_pitch",           2.5f  },
    { "mask_strength",        0.85f },
    { "mask_duty",            0.7f  },
    { "mask_type",            0.0f  },
    { "conv_rx",              0.0f  },
    { "conv_ry",              0.0f  },
    { "conv_bx",              0.0f  },
    { "conv_by",              0.0f  },
    { "bloom_threshold",      0.45f },
    { "barrel_distortion",    0.0f  },
    { "corner_radius",        0.0f  },
    { "vignette_strength",    0.0f  },
    { "bloom_strength",       0.05f },
    { "crt_gamma_out",        2.5f  },
    { "abl_strength",         1.0f  },
    { "color_saturation",     1.0f  },
};

// Tuned initial values of crt-bvm.
constexpr ValueOverride kBvmValueOverrides[] = {
    // id                     value
    { "signal_bandwidth_mhz", 30.0f      },
    { "phosphor_gamut",       1.0f       },
    { "color_temperature",    0.0f       },
    { "persist_r",            0.03f      },
    { "persist_g",            0.0f       },
    { "persist_b",            0.0f       },
    { "halation_sigma",       3.0f       },
    { "halation_strength",    0.005f     },
    { "beam_min",             0.02f      },
    { "beam_max",             0.1f       },
    { "mask_pitch",           0.9896908f },
    { "mask_strength",        0.9f       },
    { "mask_duty",            0.7f       },
    { "mask_type",            0.0f       },
    { "conv_rx",              0.0f       },
    { "conv_ry",              0.0f       },
    { "conv_bx",              0.0f       },
    { "conv_by",              0.0f       },
    { "bloom_threshold",      0.5f       },
    { "barrel_distortion",    0.0f       },
    { "corner_radius",        0.0f       },
    { "vignette_strength",    0.0f       },
    { "bloom_strength",       0.03f      },
    { "crt_gamma_out",        2.5f       },
    { "abl_strength",         1.0f       },
    { "color_saturation",     1.0f       },
};

// Tuned initial values of crt-arcade.
constexpr ValueOverride kArcadeValueOverrides[] = {
    // id                  value
    { "phosphor_gamut",    1.0f    },
    { "color_temperature", 0.85f   },
    { "persist_r",         0.06f   },
    { "persist_g",         0.02f   },
    { "persist_b",         0.0f    },
    { "halation_sigma",    2.0f    },
    { "halation_strength", 0.015f  },
    { "beam_min",          0.18f   },
    { "beam_max",          0.3f    },
    { "mask_pitch",        4.0f    },
    { "mask_strength",     0.9f    },
    { "mask_duty",         0.7f    },
    { "mask_type",         2.0f    },
    { "conv_rx",           0.15f   },
    { "conv_ry",           0.0f    },
    { "conv_bx",           -0.15f  },
    { "conv_by",           0.0f    },
    { "bloom_threshold",   0.42f   },
    { "barrel_distortion", 0.03f   },
    { "corner_radius",     0.0283f },
    { "vignette_strength", 0.1f    },
    { "overscan",          0.0f    },
    { "bloom_strength",    0.1f    },
    { "crt_gamma_out",     2.4f    },
    { "abl_strength",      1.0f    },
    { "color_saturation",  1.0f    },
};

// Tuned initial values of crt-pc.
constexpr ValueOverride kPcValueOverrides[] = {
    // id                  value
    { "phosphor_gamut",    3.0f  },
    { "color_temperature", 1.0f  },
    { "persist_r",         0.02f },
    { "persist_g",         0.0f  },
    { "persist_b",         0.0f  },
    { "halation_sigma",    2.5f  },
    { "halation_strength", 0.0f  },
    { "beam_min",          0.2f  },
    { "beam_max",          0.32f },
    { "mask_pitch",        7.5f  },
    { "mask_strength",     1.0f  },
    { "mask_duty",         0.7f  },
    { "mask_type",         1.0f  },
    { "conv_rx",           0.0f  },
    { "conv_ry",           0.0f  },
    { "conv_bx",           0.0f  },
    { "conv_by",           0.0f  },
    { "bloom_threshold",   0.55f },
    { "barrel_distortion", 0.0f  },
    { "corner_radius",     0.0f  },
    { "vignette_strength", 0.0f  },
    { "overscan",          0.0f  },
    { "bloom_strength",    0.0f  },
    { "crt_gamma_out",     2.2f  },
    { "abl_strength",      1.0f  },
    { "color_saturation",  1.0f  },
};

// Tuned initial values of crt-bw.
constexpr ValueOverride kBwValueOverrides[] = {
    // id                  value
    { "rgb_beam",          0.0f   },
    { "phosphor_gamut",    0.0f   },
    { "color_temperature", 0.0f   },
    { "desaturate",        1.0f   },
    { "mono_warmth",       0.2f   },
    { "persist_r",         0.03f  },
    { "persist_g",         0.02f  },
    { "persist_b",         0.02f  },
    { "halation_sigma",    2.5f   },
    { "halation_strength", 0.06f  },
    { "beam_min",          0.1f   },
    { "beam_max",          0.35f  },
    { "mask_pitch",        9.0f   },
    { "mask_strength",     0.0f   },
    { "mask_duty",         0.7f   },
    { "mask_type",         0.0f   },
    { "conv_rx",           0.0f   },
    { "conv_ry",           0.0f   },
    { "conv_bx",           0.0f   },
    { "conv_by",           0.0f   },
    { "bloom_threshold",   0.35f  },
    { "barrel_distortion", 0.04f  },
    { "corner_radius",     0.037f },
    { "vignette_strength", 0.25f  },
    { "overscan",          0.0f   },
    { "bloom_strength",    0.15f  },
    { "crt_gamma_out",     2.4f   },
    { "abl_strength",      1.0f   },
};

// Tuned initial values of crt-consumer.
constexpr ValueOverride kConsumerValueOverrides[] = {
    // id                          value
    { "composite_strength",        1.0f    },
    { "composite_sharp",           0.95f   },
    { "composite_chroma",          1.35f   },
    { "composite_chroma_delay",    0.0f    },
    { "composite_chroma_gain",     1.25f   },
    { "composite_chroma_vertical", 0.25f   },
    { "rgb_beam",                  1.0f    },
    { "phosphor_gamut",            1.0f    },
    { "color_temperature",         0.85f   },
    { "persist_r",                 0.12f   },
    { "persist_g",                 0.05f   },
    { "persist_b",                 0.01f   },
    { "halation_sigma",            2.5f    },
    { "halation_strength",         0.02f   },
    { "beam_min",                  0.14f   },
    { "beam_max",                  0.32f   },
    { "mask_pitch",                2.75f   },
    { "mask_strength",             0.65f   },
    { "mask_duty",                 0.7f    },
    { "mask_type",                 0.0f    },
    { "conv_rx",                   0.3f    },
    { "conv_ry",                   0.0f    },
    { "conv_bx",                   -0.3f   },
    { "conv_by",                   0.0f    },
    { "bloom_threshold",           0.4f    },
    { "barrel_distortion",         0.015f  },
    { "corner_radius",             0.0146f },
    { "vignette_strength",         0.18f   },
    { "overscan",                  0.0f    },
    { "bloom_strength",            0.12f   },
    { "crt_gamma_out",             2.5f    },
    { "abl_strength",              1.0f    },
    { "color_saturation",          1.0f    },
};

// Tuned initial values of gba-lcd.
constexpr ValueOverride kGbaLcdValueOverrides[] = {
    // id                value
    { "ghost_rise",      0.52f },
    { "ghost_fall",      0.37f },
    { "ghost_hdr_speed", 2.5f  },
    { "lcd_aperture_x",  0.88f },
    { "lcd_aperture_y",  0.96f },
    { "lcd_diffuse",     0.55f },
};

// Tuned initial values of gameboy-lcd.
constexpr ValueOverride kGameboyLcdValueOverrides[] = {
    // id                value
    { "GBC_BACKING",     0.55f },
    { "ghost_rise",      0.52f },
    { "ghost_fall",      0.37f },
    { "ghost_hdr_speed", 1.28f },
    { "lcd_aperture_x",  0.89f },
    { "lcd_aperture_y",  0.96f },
    { "lcd_diffuse",     0.65f },
};

// Tuned initial values of dmg-lcd.
constexpr ValueOverride kDmgLcdValueOverrides[] = {
    // id                    value
    { "DMG_TINT",            1.0f  },
    { "ghost_rise",          0.2f  },
    { "ghost_fall",          0.15f },
    { "ghost_hdr_speed",     1.0f  },
    { "dmg_grid_gap",        0.11f },
    { "dmg_shadow_offset",   0.2f  },
    { "dmg_shadow_strength", 0.12f },
};

// clang-format on

} // namespace

// clang-format off
// The presets, in the order the driver walks them.
constinit const PresetDecl kPresets[kPresetCount] = {
    // name               feedbackPassIndex passes                 passCount                         extension vulkanOnly valueOverrides             valueOverrideCount
    { "gc-player-signal", -1,               kGcPlayerSignalPasses, std::size(kGcPlayerSignalPasses), "glslp",  true,      nullptr,                   0                                    },
    { "crt-pvm",          -1,               kCrtPasses,            std::size(kCrtPasses),            "glslp",  true,      kPvmValueOverrides,        std::size(kPvmValueOverrides)        },
    { "crt-bvm",          -1,               kCrtPasses,            std::size(kCrtPasses),            "glslp",  true,      kBvmValueOverrides,        std::size(kBvmValueOverrides)        },
    { "crt-arcade",       -1,               kCrtPasses,            std::size(kCrtPasses),            "glslp",  true,      kArcadeValueOverrides,     std::size(kArcadeValueOverrides)     },
    { "crt-pc",           -1,               kCrtPasses,            std::size(kCrtPasses),            "glslp",  true,      kPcValueOverrides,         std::size(kPcValueOverrides)         },
    { "crt-bw",           -1,               kCrtPasses,            std::size(kCrtPasses),            "glslp",  true,      kBwValueOverrides,         std::size(kBwValueOverrides)         },
    { "crt-consumer",     -1,               kConsumerPasses,       std::size(kConsumerPasses),       "glslp",  true,      kConsumerValueOverrides,   std::size(kConsumerValueOverrides)   },
    { "gba-lcd",          1,                kGbaLcdPasses,         std::size(kGbaLcdPasses),         "glslp",  true,      kGbaLcdValueOverrides,     std::size(kGbaLcdValueOverrides)     },
    { "gameboy-lcd",      1,                kGameboyLcdPasses,     std::size(kGameboyLcdPasses),     "glslp",  true,      kGameboyLcdValueOverrides, std::size(kGameboyLcdValueOverrides) },
    { "dmg-lcd",          1,                kDmgLcdPasses,         std::size(kDmgLcdPasses),         "glslp",  true,      kDmgLcdValueOverrides,     std::size(kDmgLcdValueOverrides)     },
    { "no-pixels",        -1,               kNoPixelsPasses,       std::size(kNoPixelsPasses),       "glslp",  true,      nullptr,                   0                                    },
    { "rewind",           -1,               kRewindPasses,         std::size(kRewindPasses),         "glslp",  false,     nullptr,                   0                                    },
    { "stock",            -1,               kStockPasses,          std::size(kStockPasses),          "glsl",   false,     nullptr,                   0                                    },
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

// The one pass table that several presets point to: crt-pvm, crt-bvm, crt-arcade, crt-pc and
// crt-bw all hold kCrtPasses itself, so an edit to one of its 17 rows reaches all five, and they
// differ only in their value overrides. crt-consumer is not covered by this entry, because
// kConsumerPasses is a separate array: a change to row n of kCrtPasses has to be repeated by hand
// in row n + 1 there, for example crt-scanline at 7 and 8. The array bound is a separate constant:
// an extra row fails to compile until kSharedPassesCount grows, while too few rows leave zeroed
// entries at the end.
constinit const SharedPasses kSharedPasses[kSharedPassesCount] = {
    // name passes      passCount
    { "crt", kCrtPasses, std::size(kCrtPasses) },
};
// clang-format on

} // namespace FirstPartyPresetSource
