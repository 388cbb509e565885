// What the window and the tray do to the user's files, one action a run, so
// that end-to-end tests can race them against the real executable:
//
//   step_helper save INI LOCK NAME VALUE   the window's save of one change
//   step_helper interval SECONDS           the tray's "Change Every" choice
//   step_helper picture APP_FOLDER PATH    "Set to Wallpaper" on the session's desktop
#include "core/app_settings.h"
#include "core/registry.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/store/config_home.h"
#include "platform/store/registry_file_store.h"
#include "platform/system/process_runner.h"
#include "rotation/rotation_step.h"

#include <QCoreApplication>
#include <atomic>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 5 && args.at(0) == "save") {
        AppSettings settings(args.at(1));
        settings.SetLockPath(args.at(2));
        settings.Load();
        std::atomic<bool> failed = false;
        settings.SaveInBackground([&failed](const QString& reason) {
            failed = true;
            std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
        });
        settings.Table().SetSettingValue(args.at(3), args.at(4));
        settings.SaveProperties();
        settings.FlushSaves();
        return failed ? 1 : 0;
    }
    if (args.size() == 2 && args.at(0) == "interval") {
        RegistryFileStore store(ConfigHome::RegistryFilePath());
        Registry registry(store);
        registry.SetRotateEvery(args.at(1).toUInt());
        return registry.GetRotateEvery() == args.at(1).toUInt() ? 0 : 1;
    }
    if (args.size() == 3 && args.at(0) == "picture") {
        const QString appFolder = args.at(1);
        RegistryFileStore store(ConfigHome::RegistryFilePath());
        Registry registry(store);
        SystemProcessRunner runner;
        const std::unique_ptr<DesktopBackend> desktop
            = CreateDesktopBackend(QProcessEnvironment::systemEnvironment(), runner);
        const RotationStepContext context { appFolder, appFolder + "Backdropcycle.ini",
            UserDataLockPath(ConfigHome::RegistryFilePath()), UserDataLock::DefaultTimeoutMs,
            ConfigHome::HistoryFilePath(), ConfigHome::RandomRoundFilePath() };
        const RotationStepResult result
            = TakeRotationStep(context, registry, *desktop, { RotationRequest::Kind::Picture, args.at(2) });
        if (result.outcome != RotationStepResult::Outcome::Applied)
            std::fprintf(stderr, "%s\n", qUtf8Printable(result.failure));
        return result.outcome == RotationStepResult::Outcome::Applied ? 0 : 1;
    }
    std::fprintf(stderr, "usage: step_helper save|interval|picture ...\n");
    return 2;
}
