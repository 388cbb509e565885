// Line and band wipes: patterns 1 to 11.
#pragma once

struct PatternContext;

namespace BandWipes {
// Patterns 1 to 4 copy full rows (1, 2) or columns (3, 4) 20 pixels apart, one offset per pass.
void Pattern1(PatternContext& ctx);
void Pattern2(PatternContext& ctx);
void Pattern3(PatternContext& ctx);
void Pattern4(PatternContext& ctx);
void Pattern5(PatternContext& ctx);
// Patterns 6 to 9 move a curtain edge with 30 grey shadow lines ahead of it.
void Pattern6(PatternContext& ctx);
void Pattern7(PatternContext& ctx);
void Pattern8(PatternContext& ctx);
void Pattern9(PatternContext& ctx);
void Pattern10(PatternContext& ctx);
void Pattern11(PatternContext& ctx);
} // namespace BandWipes
