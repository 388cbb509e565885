// Brush, curve and wave effects: the routines of patterns 33 to 40 and 42.
// The dispatcher draws any random parameter before it calls them.
#pragma once

struct PatternContext;

namespace BrushEffects {
void BouncingBrushPattern(PatternContext& ctx);
void SpiralBrushPattern(PatternContext& ctx);
void FallingDiscsPattern(PatternContext& ctx);
void DoubleRosePattern(PatternContext& ctx, int petalFactor);
void RoseCurvePattern(PatternContext& ctx, int variant);
void VerticalWavePattern(PatternContext& ctx, int variant);
void HorizontalWavePattern(PatternContext& ctx, int variant);
void ZigZagRowsPattern(PatternContext& ctx, int unused);
void SunburstPattern(PatternContext& ctx, bool flag);
} // namespace BrushEffects
