#include "private_x_server.h"
#include "test_process.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

PrivateXServer::PrivateXServer(int width, int height, int depth)
{
    if (Installed())
        Start(width, height, depth);
}

void PrivateXServer::Start(int width, int height, int depth)
{
    // -displayfd picks a free display number and tells it once the server
    // is ready; -noreset keeps the root pixmap when the last client leaves.
    m_server.start(QStringLiteral("Xvfb"),
        { "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
            QStringLiteral("%1x%2x%3").arg(width).arg(height).arg(depth) });
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(10000))
        number += m_server.readAllStandardOutput();
    if (!number.trimmed().isEmpty()) {
        m_name = ':' + number.trimmed();
        return;
    }
    // Installed but not running is a broken machine, not a reason to skip.
    // A fatal failure: a fixture holding the server then never runs its test.
    GTEST_FAIL() << "Xvfb is installed but did not start: " << m_server.readAllStandardError().toStdString();
}

PrivateXServer::~PrivateXServer()
{
    StopProcess(m_server);
}

bool PrivateXServer::Installed()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}
