// The Plasma script run by a real JavaScript engine where one is installed:
// the picture must arrive as exactly the URI, whatever the path holds.
#include "desktop_kde_backend.h"
#include "desktop_text_encoding.h"
#include "process_runner.h"

#include <gtest/gtest.h>

namespace {

const QString Node = QStringLiteral("node");

QByteArray RunJavaScript(SystemProcessRunner& runner, const QString& code)
{
    const ProcessResult result = runner.Run(Node, { QStringLiteral("-e"), code });
    EXPECT_TRUE(result.Succeeded()) << code.toStdString();
    return result.StdOut;
}

} // namespace

TEST(DesktopKdeScript, AJavaScriptEngineReadsBackExactlyThePicture)
{
    SystemProcessRunner runner;
    if (!runner.HasProgram(Node))
        GTEST_SKIP() << "node is not installed";

    const QString nasty = QString::fromUtf8(
        "/p/\"q\" 'a' \\ $(x) `y` </script>\n\t\xc3\xa9 \xe2\x80\xa8 \xf0\x9f\x8c\x84.bmp");
    EXPECT_EQ(RunJavaScript(runner, "process.stdout.write(" + DesktopText::JavaScriptString(nasty) + ");"),
        nasty.toUtf8());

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
    EXPECT_EQ(RunJavaScript(runner, plasma + script + "process.stdout.write(JSON.stringify(log));"),
        QStringLiteral("[[0,\"Image\",\"%1\"],[0,\"FillMode\",0],[1,\"Image\",\"%1\"],[1,\"FillMode\",0]]")
            .arg(uri)
            .toUtf8());
}
