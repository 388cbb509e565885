// The Plasma script run by Qt's JavaScript engine, the engine Plasma's own
// scripting runs on: the picture must arrive as exactly the URI, whatever
// the path holds.
#include "platform/desktop_kde_backend.h"
#include "platform/desktop_text_encoding.h"

#include <QJSEngine>
#include <gtest/gtest.h>

namespace {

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
    const QString nasty = QString::fromUtf8(
        "/p/\"q\" 'a' \\ $(x) `y` </script>\n\t\xc3\xa9 \xe2\x80\xa8 \xf0\x9f\x8c\x84.bmp");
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
    EXPECT_EQ(Evaluate(plasma + script + "JSON.stringify(log);"),
        QStringLiteral("[[0,\"Image\",\"%1\"],[0,\"FillMode\",0],[1,\"Image\",\"%1\"],[1,\"FillMode\",0]]")
            .arg(uri));
}
