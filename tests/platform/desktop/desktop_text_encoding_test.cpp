/*
 * Checks DesktopText's encoders: file URIs, GVariant text literals as the back end writes and
 * gsettings prints them, and JavaScript string literals for Plasma scripts.
 */
#include "platform/desktop/desktop_text_encoding.h"

#include <gtest/gtest.h>

using namespace DesktopText;

TEST(DesktopTextEncoding, FileUriEncodesEveryByteOutsideTheUnreservedSet)
{
    // Letters, digits, - _ . ~ and / pass through unchanged.
    EXPECT_EQ(FileUri(QByteArray("/pics/A-z_0.9~/x.bmp")), QByteArray("file:///pics/A-z_0.9~/x.bmp"));
    // Every other byte, including invalid UTF-8 and newline, becomes uppercase %XX, so a literal
    // %20 becomes %2520 and is never read as a space.
    EXPECT_EQ(FileUri(QByteArray("/p/it's \"q\" $(x) %20#?\xc3\xa9\xff\xfe\n.bmp")),
        QByteArray("file:///p/it%27s%20%22q%22%20%24%28x%29%20%2520%23%3F%C3%A9%FF%FE%0A.bmp"));
    // The QString overload encodes the text as UTF-8 first.
    EXPECT_EQ(
        FileUri(QString::fromUtf8("/p/\xc3\xa9 ß.jpg")), QStringLiteral("file:///p/%C3%A9%20%C3%9F.jpg"));
}

TEST(DesktopTextEncoding, GVariantStringsRoundTrip)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("/plain/path.bmp"),
        QString::fromUtf8("/p/it's \"q\" $(x) \\ \t\n\x01 \xc3\xa9 \xf0\x9f\x8c\x84.bmp"),
    };
    for (const QString& text : texts) {
        const QString literal = GVariantString(text);
        EXPECT_EQ(ParseGVariantString(literal), text) << literal.toStdString();
        // Control characters are escaped, so the literal always stays on one line.
        EXPECT_FALSE(literal.contains(QChar(u'\n')));
    }
    // Inside single quotes, both the quote and the backslash get a backslash.
    EXPECT_EQ(GVariantString(QStringLiteral("it's \\")), QStringLiteral("'it\\'s \\\\'"));
}

TEST(DesktopTextEncoding, ParsesWhatGSettingsPrints)
{
    // gsettings switches to double quotes when the text holds a single quote.
    EXPECT_EQ(ParseGVariantString(QStringLiteral("\"it's \\\"q\\\" \\\\ tab\\t\"\n")),
        QStringLiteral("it's \"q\" \\ tab\t"));
    EXPECT_EQ(ParseGVariantString(QStringLiteral("'\\u00e9\\U0001F304'")),
        QString::fromUtf8("\xc3\xa9\xf0\x9f\x8c\x84"));
    // A leading @s type annotation is accepted.
    EXPECT_EQ(ParseGVariantString(QStringLiteral("@s 'x'")), QStringLiteral("x"));
    for (const char* bad : { "", "'", "x", "'a'b'", "'a", "42", "['a']", "'\\u12'" })
        EXPECT_FALSE(ParseGVariantString(QString::fromLatin1(bad))) << bad;
}

TEST(DesktopTextEncoding, JavaScriptStringsEscapeQuotesAndEverythingOutsideAscii)
{
    EXPECT_EQ(JavaScriptString(QString::fromUtf8("a\"b'c\\d\n\xc3\xa9\xe2\x80\xa8</script>")),
        QStringLiteral("\"a\\\"b\\'c\\\\d\\u000a\\u00e9\\u2028</script>\""));
}
