// A private Xvfb for one test, so nothing else running at the same time
// touches its root window.
#pragma once

#include <QByteArray>
#include <QProcess>

class PrivateXServer {
public:
    PrivateXServer(int width, int height, int depth = 24);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when Xvfb is not installed. An installed Xvfb that does
    // not start fails the running test.
    const QByteArray& Name() const { return m_name; }
    static bool Installed();
    // The server's process, to look at what it holds.
    qint64 ProcessId() const { return m_server.processId(); }

private:
    void Start(int width, int height, int depth);

    QProcess m_server;
    QByteArray m_name;
};
