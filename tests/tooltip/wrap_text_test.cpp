#include "tooltip/wrap_text.h"

#include <gtest/gtest.h>

TEST(WrapText, Table)
{
    struct Case {
        const char* what;
        QString message;
        int maxLength;
        QString wrapped;
    };
    const Case cases[] = {
        // The last space of every window breaks, even where the rest would fit.
        { "quick brown fox", "the quick brown fox", 10, "the quick\r\nbrown\r\nfox" },
        { "text shorter than the window", "hello world", 40, "hello\r\nworld" },
        { "word longer than the window stops wrapping", "a verylongword and more", 5,
            "a\r\nverylongword and more" },
        { "long first word, no break at all", "abcdefghijk lmn", 5, "abcdefghijk lmn" },
        // The window after a break starts at its LF, so a word as long as the
        // window minus one no longer fits with the space after it.
        { "later windows count the LF", "aaaa bbbb cccc dd", 5, "aaaa\r\nbbbb cccc dd" },
        { "later windows count the LF, room left", "aaa bbb ccc dd", 5, "aaa\r\nbbb\r\nccc\r\ndd" },
        { "LF-started window of one character", " a b", 1, "\r\na b" },
        { "maxLength 0 leaves the text alone", "the quick brown fox", 0, "the quick brown fox" },
        { "negative maxLength too", "the quick brown fox", -3, "the quick brown fox" },
        { "empty message", "", 10, "" },
        { "non-ASCII letters count as one each", "über öde ärger", 5, "über\r\nöde\r\närger" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.message, c.maxLength), c.wrapped) << c.what;
}
