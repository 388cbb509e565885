/*
 * Tests PatternCatalogue: Rows turns a comma-separated selection string into rows for patterns 1
 * to 41, each marked as selected or not, and with its flag set returns only the selected rows.
 * NumberOfItem reads a pattern number from an item's text.
 */
#include "effects/pattern_catalogue.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Keeps the rows' order; with checkedOnly set, keeps only rows whose selected flag is true.
QStringList Names(const std::vector<PatternCatalogue::Row>& rows, bool checkedOnly)
{
    QStringList names;
    for (const auto& row : rows)
        if (!checkedOnly || row.selected)
            names << row.name;
    return names;
}

} // namespace

TEST(PatternCatalogue, ListsPatternsOneToFortyOneWithTheirMarks)
{
    // Each name ends in a comma, so "Pattern 2", which has none, is not selected.
    const QString selected = QStringLiteral("Pattern 3,Pattern 12,");
    const auto all = PatternCatalogue::Rows(selected, false);
    ASSERT_EQ(all.size(), 41u);
    EXPECT_EQ(all.front().name, "Pattern 1");
    EXPECT_EQ(all.back().name, "Pattern 41");
    EXPECT_EQ(Names(all, true), QStringList({ "Pattern 3", "Pattern 12" }));

    // With the flag set only selected rows come back, so no filtering is needed here.
    const auto only = PatternCatalogue::Rows(selected, true);
    EXPECT_EQ(Names(only, false), QStringList({ "Pattern 3", "Pattern 12" }));

    // A name is matched with its comma: "Pattern 1" is not in "Pattern 11,",
    // and the unlisted 42 never shows.
    EXPECT_EQ(Names(PatternCatalogue::Rows("Pattern 11,Pattern 42,Pattern 2", false), true),
        QStringList({ "Pattern 11" }));
}

TEST(PatternCatalogue, NumberOfItem)
{
    const struct {
        const char* item;
        std::optional<std::int16_t> number;
    } cases[] = {
        { "Pattern 12", 12 },
        { "Pattern 42", 42 },
        { "7", 7 },
        { "My  Pattern 0", 0 },
        { "Pattern 2.5", 2 },
        { "Pattern 3.5", 4 },
        { "Pattern -3", -3 },
        { "Pattern 32767", 32767 },
        { "Pattern 32768", std::nullopt },
        { "Pattern x", std::nullopt },
        { "Pattern ", std::nullopt },
        { "", std::nullopt },
        { "Pattern inf", std::nullopt },
    };
    // The cases expect 2.5 to round to 2 and 3.5 to 4, and a value past the int16 range or no
    // number at all to give nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(PatternCatalogue::NumberOfItem(c.item), c.number) << c.item;
}
