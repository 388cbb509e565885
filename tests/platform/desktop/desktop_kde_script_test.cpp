// The Plasma script run by Qt's JavaScript engine, the engine Plasma's own
// scripting runs on: the picture must arrive as exactly the URI, whatever
// the path holds.
#include "platform/desktop/desktop_kde_backend.h"
#include "platform/desktop/desktop_text_encoding.h"

#include <QJSEngine>
#include <gtest/gtest.h>

namespace {

// A fresh engine for each call keeps globals from leaking between scripts. A script error adds a
// non-fatal failure showing the message and the code, and the error's text is still returned, so
// the caller's comparison fails as well.
QString Evaluate(const QString& code)
{
    QJSEngine engine;
    const QJSValue result = engine.evaluate(code);
    EXPECT_FALSE(result.isError()) << result.toString().toStdString() << "\n" << code.toStdString();
    return result.toString();
}

} // namespace

TEST(DesktopKdeScript, AJavaScriptEngineReadsBackExactlyThePicture)
{
    // Mixes quotes, a backslash, shell syntax, a closing script tag, a newline, a tab and
    // non-ASCII characters of two, three and four UTF-8 bytes.
    const QString nasty = QString::fromUtf8(
        "/p/\"q\" 'a' \\ $(x) `y` </script>\n\t\xc3\xa9 \xe2\x80\xa8 \xf0\x9f\x8c\x84.bmp");
    // Evaluating the literal on its own must give back the exact text, which tests the escaping
    // without the Plasma stubs.
    EXPECT_EQ(Evaluate(DesktopText::JavaScriptString(nasty)), nasty);

    // Plasma's scripting objects, reduced to what the script touches.
    const QString plasma
        = QStringLiteral("var log = [];\n"
                         "function desktops() {\n"
                         "    return [0, 1].map(function (n) {\n"
                         "        return { writeConfig: function (k, v) { log.push([n, k, v]); } };\n"
                         "    });\n"
                         "}\n");
    const QString script = DesktopKdeBackend::Script(nasty, WallpaperMode::Stretch);
    const QString uri = DesktopText::FileUri(nasty);
    // The log lists each containment's writeConfig calls in order: Image, then FillMode 0 for
    // Stretch, on both desktops. The URI can be put straight into the JSON text because FileUri
    // percent-encodes every quote and backslash.
    EXPECT_EQ(Evaluate(plasma + script + "JSON.stringify(log);"),
        QStringLiteral("[[0,\"Image\",\"%1\"],[0,\"FillMode\",0],[1,\"Image\",\"%1\"],[1,\"FillMode\",0]]")
            .arg(uri));
}

TEST(DesktopKdeScript, EachScreensContainmentsTakeTheirScreensPicture)
{
    // Two activities on screen 1, a containment on no screen at all.
    const QString plasma
        = QStringLiteral("var log = [];\n"
                         "function desktops() {\n"
                         "    return [[0, 'a'], [1, 'b'], [1, 'c'], [-1, 'd']].map(function (s) {\n"
                         "        return { screen: s[0], writeConfig: function (k, v) {\n"
                         "            if (k == 'Image') log.push(s[1] + '=' + v.slice(-5)); } };\n"
                         "    });\n"
                         "}\n");
    // Monitors are named by their screen number as text and given out of order, with screen 1
    // first.
    const QString script = DesktopKdeBackend::Script({ { { "1", QRect(1920, 0, 1280, 1024) }, "/p/1.bmp" },
                                                         { { "0", QRect(0, 0, 1920, 1080) }, "/p/0.bmp" } },
        WallpaperMode::Center);
    // slice(-5) keeps only the file name. a on screen 0 gets 0.bmp, both activities on screen 1
    // get 1.bmp, and d on screen -1 still gets a picture, here 1.bmp.
    EXPECT_EQ(Evaluate(plasma + script + "log.join(' ');"), "a=0.bmp b=1.bmp c=1.bmp d=1.bmp");

    // What the screens script prints, in Plasma's scripting terms.
    const QString screens = QStringLiteral("var screenCount = 2; var out = '';\n"
                                           "function print(s) { out += s; }\n"
                                           "function screenGeometry(i) {\n"
                                           "    return i ? { x: 0, y: 0, width: 1920, height: 1080 }\n"
                                           "             : { x: 1920, y: 56, width: 1280, height: 1024 };\n"
                                           "}\n");
    const QByteArray printed = Evaluate(screens + DesktopKdeBackend::ScreensScript() + "out;").toUtf8();
    const std::vector<DesktopMonitor> expected { { "1", QRect(0, 0, 1920, 1080) },
        { "0", QRect(1920, 56, 1280, 1024) } };
    // qdbus passes the printed text on as is, while gdbus wraps it as a one-element tuple holding
    // a GVariant string. ParseScreens must read both.
    EXPECT_EQ(DesktopKdeBackend::ParseScreens(printed + "\n"), expected) << "qdbus";
    EXPECT_EQ(DesktopKdeBackend::ParseScreens(
                  "(" + DesktopText::GVariantString(QString::fromUtf8(printed)).toUtf8() + ",)\n"),
        expected)
        << "gdbus";
    // A non-numeric field makes the whole parse return nothing.
    EXPECT_TRUE(DesktopKdeBackend::ParseScreens("0 0 0 wide 1080\n").empty());
}
