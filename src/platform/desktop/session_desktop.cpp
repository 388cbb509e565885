/*
 * Wraps whichever desktop back end the session environment selects in one object, which owns the
 * process runner the back end talks through and caps every tool run that runner makes.
 */
#include "platform/desktop/session_desktop.h"

#include "platform/system/process_runner.h"

#include <QProcessEnvironment>
#include <algorithm>

namespace {

class CappedRunner : public SystemProcessRunner {
public:
    explicit CappedRunner(int capMs)
        : m_capMs(capMs)
    {
    }
    // Takes the shorter of the two limits. With a 5000 ms cap, a 30000 ms request runs for at most
    // 5000 ms, while a 2000 ms request keeps its 2000.
    ProcessResult Run(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        return SystemProcessRunner::Run(program, arguments, std::min(timeoutMs, m_capMs));
    }

private:
    int m_capMs;
};

class SessionDesktop : public DesktopBackend {
public:
    // m_runner is built before CreateDesktopBackend receives it, because members are initialised
    // in declaration order.
    explicit SessionDesktop(int toolTimeoutMs)
        : m_runner(toolTimeoutMs)
        , m_backend(CreateDesktopBackend(QProcessEnvironment::systemEnvironment(), m_runner))
    {
    }
    QString Name() const override { return m_backend->Name(); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override
    {
        return m_backend->SetWallpaper(imagePath, mode);
    }
    std::vector<DesktopMonitor> Monitors() override { return m_backend->Monitors(); }
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override
    {
        return m_backend->SetWallpapers(pictures, mode);
    }

private:
    // Declared first: the back end talks through it until it is gone.
    CappedRunner m_runner;
    std::unique_ptr<DesktopBackend> m_backend;
};

} // namespace

std::unique_ptr<DesktopBackend> CreateSessionDesktop(int toolTimeoutMs)
{
    return std::make_unique<SessionDesktop>(toolTimeoutMs);
}
