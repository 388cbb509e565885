// Pixel sweeps and geometric fronts: patterns 13 to 26.
#pragma once

// Declared by name only, so these functions can take the context by reference without this header
// needing its definition.
struct PatternContext;

namespace PixelSweeps {
// Each pattern has the same signature and does all its drawing through the one context it is
// given.
void Pattern13(PatternContext& ctx);
void Pattern14(PatternContext& ctx);
void Pattern15(PatternContext& ctx);
void Pattern16(PatternContext& ctx);
void Pattern17(PatternContext& ctx);
void Pattern18(PatternContext& ctx);
void Pattern19(PatternContext& ctx);
void Pattern20(PatternContext& ctx);
void Pattern21(PatternContext& ctx);
void Pattern22(PatternContext& ctx);
void Pattern23(PatternContext& ctx);
void Pattern24(PatternContext& ctx);
void Pattern25(PatternContext& ctx);
void Pattern26(PatternContext& ctx);
} // namespace PixelSweeps
