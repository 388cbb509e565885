// Random and circle reveals: patterns 12, 27 to 32 and 41.
#pragma once

struct PatternContext;

namespace RandomReveals {
void Pattern12(PatternContext& ctx);
void Pattern27(PatternContext& ctx);
void Pattern28(PatternContext& ctx);
void Pattern29(PatternContext& ctx);
void Pattern30(PatternContext& ctx);
void Pattern31(PatternContext& ctx);
void Pattern32(PatternContext& ctx);
void Pattern41(PatternContext& ctx);
} // namespace RandomReveals
