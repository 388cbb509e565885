/*
 * Makes a portable copy of the program in a temporary folder and runs it in a controlled
 * environment. The constructor copies the executable and the stock settings file; WriteSettings
 * and Settings replace and read that file. Every Run overload ends in the private Run, which
 * starts a program with a prepared environment and waits for it. SessionEnvironment builds each
 * environment from nothing, with home, configuration and run-time folders under the temporary
 * root, so the values a run stores stay under that root, where StoredValue reads them.
 */
#include "app_run.h"

#include "platform/store/registry_file_store.h"
#include "test_files.h"

#include <QDir>
#include <QFile>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

AppRun::AppRun()
{
    // The folder name holds shell syntax, double quotes and non-ASCII UTF-8 bytes, so each test
    // starts the program from a path that only works when handed on whole, as a single argument.
    m_appFolder = m_root.path() + QStringLiteral("/App $(touch pwned) \"q\" \xc3\xa9t\xc3\xa9/");
    QDir().mkpath(m_appFolder);
    const QString exe = qEnvironmentVariable("BDC_BINARY_DIR") + "/app/Backdropcycle";
    QFile::copy(exe, m_appFolder + "Backdropcycle");
    // A portable copy is the executable with its settings file; without one
    // the program would use the per-user folder.
    QFile::copy(qEnvironmentVariable("BDC_SOURCE_DIR") + "/data/Backdropcycle.ini",
        m_appFolder + "Backdropcycle.ini");
    // These fixed bits replace whatever mode the copied file had, so the owner can always rewrite
    // it and other users can read it.
    QFile(m_appFolder + "Backdropcycle.ini")
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
}

void AppRun::WriteSettings(const QByteArray& text)
{
    TestFiles::WriteBytes(m_appFolder + "Backdropcycle.ini", text);
}

QByteArray AppRun::Settings() const
{
    return TestFiles::ReadBytes(m_appFolder + "Backdropcycle.ini");
}

QProcessEnvironment AppRun::Environment(const QByteArray& display) const
{
    return SessionEnvironment(display, m_root.path());
}

QProcessEnvironment AppRun::Environment(const TestSession& session) const
{
    QProcessEnvironment env = SessionEnvironment(session.Display(), m_root.path());
    session.AddTo(env);
    return env;
}

AppRun::Reading AppRun::ReadAccessible(const QByteArray& display, const QString& script, int timeoutMs) const
{
    QProcess reader;
    QProcessEnvironment env = Environment(display);
    // Makes Qt publish its widgets over AT-SPI even though no desktop asks for it; the script and
    // the program both use the bus that dbus-run-session starts.
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    reader.setProcessEnvironment(env);
    reader.start("dbus-run-session",
        { "--", "/usr/bin/python3", qEnvironmentVariable("BDC_SOURCE_DIR") + "/tests/e2e/" + script,
            AppFolder() + "Backdropcycle" });
    Reading reading;
    reading.finished = reader.waitForFinished(timeoutMs);
    // On a timeout the reader is killed and given five seconds to end, so the output read below is
    // whatever it printed up to then.
    if (!reading.finished) {
        reader.kill();
        reader.waitForFinished(5000);
    }
    // A crash or a kill gives -1, as in Run.
    reading.exitCode = reader.exitStatus() == QProcess::NormalExit ? reader.exitCode() : -1;
    reading.out = QString::fromUtf8(reader.readAllStandardOutput());
    reading.err = QString::fromUtf8(reader.readAllStandardError());
    return reading;
}

int AppRun::Run(const QStringList& arguments, const QByteArray& display, int timeoutMs)
{
    return Run(arguments, Environment(display), timeoutMs);
}

int AppRun::Run(const QStringList& arguments, const TestSession& session, int timeoutMs)
{
    const QStringList asUser = session.AsSessionUser();
    // An empty list means the session runs as the current user, so the copy is started directly
    // without changing owners.
    if (asUser.isEmpty())
        return Run(arguments, Environment(session), timeoutMs);
    // The session's user runs the program, and the desktop (swaybg) reads
    // the pictures it hands over: everything under Root() becomes theirs.
    QFile::setPermissions(m_root.path(), QFile::permissions(m_root.path()) | QFile::ExeOther);
    QProcess chown;
    chown.start("chown", { "-R", "65534:65534", m_root.path() });
    chown.waitForFinished();
    QProcessEnvironment env = Environment(session);
    // setpriv receives the session's user switches first, then the executable path, then the
    // test's arguments.
    return Run(asUser + QStringList { m_appFolder + "Backdropcycle" } + arguments, env, timeoutMs, "setpriv");
}

int AppRun::Run(
    const QStringList& arguments, const QProcessEnvironment& env, int timeoutMs, const QString& program)
{
    QProcess process;
    process.setProcessEnvironment(env);
    // An empty program means the copy itself; otherwise the arguments already name the copy.
    process.start(program.isEmpty() ? m_appFolder + "Backdropcycle" : program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // The wait after the kill collects the killed process before -1 is returned.
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString AppRun::StoredValue(const QString& name) const
{
    const std::optional<StoreValue> value
        = RegistryFileStore(RegistryFile()).Read(QStringLiteral("Software\\Backdropcycle\\Setting"), name);
    // A missing value and a stored empty string both come back as an empty string.
    return value ? value->text : QString();
}

QProcessEnvironment SessionEnvironment(const QByteArray& display, const QString& home)
{
    const QString runtime = home + "/runtime";
    QDir().mkpath(runtime);
    // The run-time folder is limited to its owner, mode 0700, as the XDG base directory rules
    // require.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env;
    env.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
    env.insert("LANG", "C.UTF-8");
    env.insert("DISPLAY", QString::fromLatin1(display));
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_RUNTIME_DIR", runtime);
    // Sanitizer builds keep their options.
    const QProcessEnvironment outer = QProcessEnvironment::systemEnvironment();
    // The environment starts empty, so sanitizer options are copied over from the outer
    // environment or the sanitizers would run with their defaults.
    for (const char* name : { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" })
        if (outer.contains(name))
            env.insert(name, outer.value(name));
    return env;
}
