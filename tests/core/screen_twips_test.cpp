/*
 * Checks Twips rounding, conversion between twips and pixels, and the parsing of stored measures.
 * Halves round to the even neighbour, out-of-range values clamp to the int limits, and NaN gives
 * 0. A dpi of 0 or less counts as 96, the fallback used when there is no screen.
 */
#include "core/screen_twips.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(Twips, RoundsHalvesToTheEvenNeighbour)
{
    struct Case {
        double value;
        int rounded;
    };
    // 2.4999 shows that only exact halves go to the even side.
    const Case cases[] = {
        { 0.5, 0 },
        { 1.5, 2 },
        { 2.5, 2 },
        { -0.5, 0 },
        { -1.5, -2 },
        { 2.4999, 2 },
        { std::nan(""), 0 },
        { 1e300, std::numeric_limits<int>::max() },
        { -1e300, std::numeric_limits<int>::min() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Twips::Round(c.value), c.rounded) << c.value;
}

TEST(Twips, ConvertsBothWaysAtTheGivenDpi)
{
    EXPECT_EQ(Twips::ToPixels(1440, 96), 96);
    EXPECT_EQ(Twips::FromPixels(96, 96), 1440);
    // At 144 dpi a pixel is 10 twips: 5 and 15 twips are halves.
    EXPECT_EQ(Twips::ToPixels(5, 144), 0);
    // 15 twips at 144 dpi is 1.5 px, which rounds to 2. 25 twips is 2.5 px, which also gives 2.
    EXPECT_EQ(Twips::ToPixels(15, 144), 2);
    EXPECT_EQ(Twips::ToPixels(25, 144), 2);
    // At 192 dpi a pixel is 7.5 twips.
    EXPECT_EQ(Twips::FromPixels(1, 192), 8);
    // 3 px at 7.5 twips each is 22.5 twips, which rounds to the even 22.
    EXPECT_EQ(Twips::FromPixels(3, 192), 22);
    // A screen that reports no dpi counts as 96.
    EXPECT_EQ(Twips::ToPixels(1500, 0), 100);
    EXPECT_EQ(Twips::FromPixels(100, -1), 1500);
}

TEST(Twips, WithoutAScreenTheDpiIsTheFallback)
{
    // The logic tests run with a QCoreApplication: there are no screens.
    EXPECT_EQ(Twips::Dpi(), Twips::FallbackDpi);
    EXPECT_EQ(Twips::Dpi(nullptr, Qt::Vertical), Twips::FallbackDpi);
    // 150 twips × 96 / 1440 = 10 px.
    EXPECT_EQ(Twips::ToPixels(150), 10);
}

TEST(Twips, StoredMeasuresAreReadAsNumbers)
{
    // Exponents and surrounding spaces are accepted. Trailing text, empty text, inf and nan all
    // give 0, and a huge value clamps to the int maximum.
    const struct {
        QString text;
        int twips;
    } cases[] = {
        { "12000", 12000 },
        { "12000.0", 12000 },
        { " 12000 ", 12000 },
        { "1.2e4", 12000 },
        { "4500.5", 4500 },
        { "", 0 },
        { "wide", 0 },
        { "12000px", 0 },
        { "inf", 0 },
        { "nan", 0 },
        { "1e300", std::numeric_limits<int>::max() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Twips::FromSetting(c.text), c.twips) << c.text.toStdString();
}
