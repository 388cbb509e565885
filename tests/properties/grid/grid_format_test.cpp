// Column formats, number normalising and the spin-button steps.
#include "properties/grid/column_format.h"
#include "properties/grid/grid_editing.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TEST(GridFormatTest, ApplyColumnFormat)
{
    struct Case {
        QString text;
        QString format;
        QString expected;
    };
    // Halves go to the even neighbour: "2.5" gives "2" and "3.5" gives "4". Non-numeric text, and
    // an empty or blank format, pass unchanged. "0;(0)" formats a negative with its second
    // section, so -5 gives "(5)".
    const std::vector<Case> cases = {
        { "3", "0.00", "3.00" },
        { "2.5", "0", "2" },
        { "3.5", "0", "4" },
        { "-1.234", "0.00", "-1.23" },
        { "1234567.891", "#,##0.00", "1,234,567.89" },
        { "0.5", "0%", "50%" },
        { "abc", "0.00", "abc" },
        { "", "0.00", "" },
        { "12", "", "12" },
        { "12", "  ", "12" },
        { "7", "\"No. \"0", "No. 7" },
        { "2026-03-04", "dd/mm/yyyy", "04/03/2026" },
        { "2026-03-04", "Long Date", "Wednesday, March 4, 2026" },
        { "1", "Yes/No", "Yes" },
        { "-5", "0;(0)", "(5)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnFormat::Apply(c.text, c.format), c.expected)
            << c.text.toStdString() << " / " << c.format.toStdString();
}

TEST(GridFormatTest, SpinSteps)
{
    struct Case {
        QString text;
        int delta;
        QString expected;
    };
    // Non-negative results get a leading space: "3" minus one gives " 2", but "0" minus one gives
    // "-1". A step of 0 still reformats, and dates move by a day across month and year ends,
    // February 2026 having 28 days.
    const std::vector<Case> cases = {
        { "3", -1, " 2" },
        { "3.50", -1, " 2.5" },
        { " 3 ", 1, " 4" },
        { "0", -1, "-1" },
        { "2.4", 1, " 3.4" },
        { "7.6", 0, " 7.6" },
        { "", -1, "" },
        { "abc", 1, "abc" },
        { "2026-03-01", -1, "2026-02-28" },
        { "2024-12-31", 1, "2025-01-01" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnFormat::Spin(c.text, c.delta), c.expected) << c.text.toStdString();
    // Normalising rounds to at most two decimals and turns empty into "0"; "12" gets no added
    // decimals.
    EXPECT_EQ(ColumnFormat::NormaliseNumber(""), "0");
    EXPECT_EQ(ColumnFormat::NormaliseNumber("3.456"), "3.46");
    EXPECT_EQ(ColumnFormat::NormaliseNumber("12"), "12");
}

TEST(GridFormatTest, GridFitting)
{
    using GridEditing::FitGrid;
    // Two columns of 1000: 2300 wide when the control is wider.
    auto fit = FitGrid({ 1000, 1000 }, 285, 5, 3000, 4000);
    // 2300 is 300 over the columns' 2000, 1425 is 5 rows of 285, and -1 comes back when nothing
    // overflows.
    EXPECT_EQ(fit.width, 2300);
    EXPECT_EQ(fit.height, 1425);
    EXPECT_EQ(fit.scrollBars, -1);
    // Capped at the control's 2000, the width overflows and ScrollBars becomes 1.
    fit = FitGrid({ 1000, 1000 }, 285, 5, 2000, 4000);
    EXPECT_EQ(fit.width, 2000);
    EXPECT_EQ(fit.scrollBars, 1);
    // 50 rows of 285 need 14250, far over 4000, so the height is capped too and ScrollBars becomes
    // 3.
    fit = FitGrid({ 1000, 1000 }, 285, 50, 2000, 4000);
    EXPECT_EQ(fit.height, 4000);
    EXPECT_EQ(fit.scrollBars, 3);
    fit = GridEditing::FitGridWidth(1000, 3000, 500);
    EXPECT_EQ(fit.width, 1290);
    EXPECT_EQ(fit.scrollBars, 2);
}

TEST(GridFormatTest, HeaderCommandsAndCompletion)
{
    const auto commands = GridEditing::HeaderCommandsFor("10");
    // "10" gives three commands ending in Find, which carries code 10.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].text, "Sort None");
    EXPECT_EQ(commands[1].text, "Generic Ascending");
    EXPECT_EQ(commands[2].text, "Find");
    EXPECT_EQ(commands[2].code, 10);
    EXPECT_EQ(GridEditing::HeaderCommandsFor("11").size(), 1u) << "code 11 offers nothing";
    EXPECT_EQ(GridEditing::HeaderCommandsFor("5")[0].text, "No Case Asending");

    const QStringList items = { "Apple", "Banana", "banjo" };
    // Matching is a case-insensitive prefix test that takes the first hit: "ba" finds Banana
    // before banjo, "BANJ" finds only banjo, and an empty prefix finds nothing.
    EXPECT_EQ(GridEditing::CompletionIndex(items, "ba"), 1);
    EXPECT_EQ(GridEditing::CompletionIndex(items, "BANJ"), 2);
    EXPECT_EQ(GridEditing::CompletionIndex(items, "x"), -1);
    EXPECT_EQ(GridEditing::CompletionIndex(items, ""), -1);
}

} // namespace
