// The rotation service on a private session bus, called as another program
// calls it: the methods, the properties and their change signals, the
// refusals of SetPicture, and the command words on top.
#include "cannot_run.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/rotation_client.h"
#include "platform/system/wall_clock_timer.h"
#include "private_bus.h"
#include "test_files.h"
#include "tray/rotation_bus.h"
#include "tray/rotation_command.h"
#include "tray/tray_service.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the PropertiesChanged signals another program would hear.
class SignalRecorder : public QObject {
    Q_OBJECT
public slots:
    // PropertiesChanged carries the interface name, then the map of changed properties, then the
    // invalidated names, so argument 1 is the map of what changed.
    void Seen(const QDBusMessage& message)
    {
        // The map arrives wrapped as a QDBusArgument, not as a QVariantMap, so qdbus_cast is
        // needed to unpack it.
        changes.push_back(qdbus_cast<QVariantMap>(message.arguments().at(1)));
    }

public:
    // One map per signal, in the order the signals arrived; the tests compare its size against how
    // many signals they expect.
    std::vector<QVariantMap> changes;
};

// Runs a client's blocking call on a thread of its own while this thread
// serves the bus, as a separate program's call would be served.
template <class F> auto FromOutside(F call)
{
    // std::launch::async forces a separate thread. If the blocking call ran on this thread, it
    // would wait on a service that can only answer when this thread processes events.
    auto future = std::async(std::launch::async, call);
    // Polls every 5 ms and handles pending events in between, so the service, whose connection
    // lives on this thread, can read the call and reply.
    while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Returns the call's value, or rethrows anything the call threw on its thread.
    return future.get();
}

// A private bus, with a TrayService whose step and store hooks are lambdas writing to the fields
// below, published on the bus by a RotationBus.
class RotationBusTest : public ::testing::Test {
protected:
    // The service's connection goes before its bus.
    ~RotationBusTest() override
    {
        rotation.reset();
        serverBus.reset();
        // Qt returns the existing connection when connectToBus is given a name already in use, so
        // dropping "bdc-service" here gives the next test's SetUp a fresh connection.
        QDBusConnection::disconnectFromBus("bdc-service");
    }
    void SetUp() override
    {
        // An empty address means no private daemon is running, and every connection below would
        // fail.
        if (bus.Address().isEmpty())
            BDC_CANNOT_RUN("dbus-daemon could not be started (package dbus-daemon); the service needs a bus");
        TrayService::Hooks hooks;
        // Each order is recorded and answered before the hook returns, with whatever stepOutcome
        // is set to. An applied non-picture step names the image by order count: the log-on step
        // plus Next, Previous and SkipCurrent make four orders, so the image becomes /p/4.jpg.
        hooks.step = [this](const StepOrder& order, TrayService::StepDone done) {
            orders.push_back(order);
            RotationStepResult result;
            result.outcome = stepOutcome;
            if (stepOutcome == RotationStepResult::Outcome::Applied)
                image = order.request.kind == RotationRequest::Kind::Picture
                    ? order.request.picturePath
                    : QString("/p/%1.jpg").arg(orders.size());
            done(result);
        };
        // The store is just the field `stored`, confirmed at once. storedInterval reads the same
        // field back, so a RotateEvery write round-trips through it.
        hooks.storeInterval = [this](std::uint32_t seconds, std::function<void()> done) {
            stored = seconds;
            done();
        };
        hooks.storedInterval = [this] { return stored; };
        hooks.currentImage = [this] { return image; };
        service = std::make_unique<TrayService>(std::move(hooks), timer);
        RotationBus::Hooks busHooks;
        // Both sets of hooks read the same `image`, so CurrentImage and History follow the last
        // applied step. History always has two entries, ending with the current image.
        busHooks.currentImagePath = [this] { return image; };
        busHooks.history = [this] { return QStringList { "/p/old.jpg", image }; };
        busHooks.quit = [this] { ++quits; };
        // A connection named "bdc-service" kept in a unique_ptr, so the destructor can drop it
        // after the RotationBus that uses it.
        serverBus
            = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.Address(), "bdc-service"));
        rotation = std::make_unique<RotationBus>(*service, std::move(busHooks), *serverBus);
        // If publishing fails, Failure() supplies the reason, and the ASSERT ends SetUp before any
        // test runs against an unpublished service.
        ASSERT_TRUE(rotation->Publish()) << rotation->Failure().toStdString();
    }

    // A client as another program has it: a connection of its own.
    RotationCallResult Call(const QString& method, const QVariantList& arguments = {})
    {
        // Opens, uses and closes a connection named "bdc-client" on the worker thread, so the
        // caller is a different bus peer from the service. Capturing by reference is sound because
        // FromOutside waits for the call to finish.
        return FromOutside([&] {
            QDBusConnection own = QDBusConnection::connectToBus(bus.Address(), "bdc-client");
            RotationCallResult result = RotationClient(own).Call(method, arguments);
            QDBusConnection::disconnectFromBus("bdc-client");
            return result;
        });
    }
    // Sends any method of any interface straight to the service object and returns the reply or
    // the error message unchanged. The tests use it for Introspectable and Properties calls.
    QDBusMessage Raw(const QString& interface, const QString& method, const QVariantList& arguments)
    {
        return FromOutside([&] {
            QDBusConnection own = QDBusConnection::connectToBus(bus.Address(), "bdc-raw");
            QDBusMessage call = QDBusMessage::createMethodCall(
                BusNames::RotationService, BusNames::RotationPath, interface, method);
            call.setArguments(arguments);
            // QDBus::Block waits without running an event loop, which fits the worker thread. The
            // 5000 ms limit stops a call that is never answered from hanging the test.
            QDBusMessage reply = own.call(call, QDBus::Block, 5000);
            QDBusConnection::disconnectFromBus("bdc-raw");
            return reply;
        });
    }

    // Declared first, so it is destroyed last, after every connection to it is gone.
    PrivateBus bus;
    WallClockTimer timer;
    std::unique_ptr<TrayService> service;
    std::unique_ptr<QDBusConnection> serverBus;
    std::unique_ptr<RotationBus> rotation;
    std::vector<StepOrder> orders;
    // Tests change this partway through, so that later steps report failure.
    RotationStepResult::Outcome stepOutcome = RotationStepResult::Outcome::Applied;
    QString image;
    std::uint32_t stored = 0;
    int quits = 0;
};

// The names of the methods and properties an introspection text offers.
QStringList Members(const QString& xml)
{
    // If the text does not parse, the result is an empty list.
    QDomDocument doc;
    if (!doc.setContent(xml))
        return {};
    QStringList names;
    const QDomNodeList interfaces = doc.elementsByTagName("interface");
    for (int i = 0; i < interfaces.size(); ++i) {
        const QDomElement interface = interfaces.at(i).toElement();
        // Only the rotation interface counts. The standard interfaces in the live reply are
        // skipped, so the live reply and the installed file compare member for member.
        if (interface.attribute("name") != BusNames::RotationInterface)
            continue;
        for (QDomElement e = interface.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName() + ":" + e.attribute("name") + ":" + e.attribute("type")
                    + e.attribute("access");
    }
    return names;
}

} // namespace

TEST_F(RotationBusTest, IntrospectionIsTheInstalledFile)
{
    // The service is asked for its own description, through a connection separate from its own.
    const QDBusMessage reply = Raw("org.freedesktop.DBus.Introspectable", "Introspect", {});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    QFile installed(
        qEnvironmentVariable("BDC_SOURCE_DIR") + "/data/linux/io.github.backdropcycle.Rotation.xml");
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    const QStringList expected = Members(QString::fromUtf8(installed.readAll()));
    // Two unparsable texts would both give empty lists and compare equal; checking for 12 entries
    // stops that from passing.
    EXPECT_EQ(expected.size(), 12) << expected.join(' ').toStdString();
    EXPECT_EQ(Members(reply.arguments().at(0).toString()), expected);
    // Members ignores the standard Properties interface, so its presence in the live reply is
    // checked on its own.
    EXPECT_TRUE(reply.arguments().at(0).toString().contains("org.freedesktop.DBus.Properties"));
}

TEST_F(RotationBusTest, MethodsStepPauseAndQuitAndPropertiesFollow)
{
    // Start takes the log-on step first, so the first bus order lands at index 1.
    service->Start();
    ASSERT_EQ(orders.size(), 1u) << "the log-on step";

    // Next, Previous and SkipCurrent each become one step of the right kind, answered when done.
    for (const char* method : { "Next", "Previous", "SkipCurrent" })
        EXPECT_EQ(Call(method).outcome, RotationCallResult::Outcome::Done) << method;
    // SkipCurrent becomes a Next order with untickCurrent set, not a step kind of its own.
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(orders[1].request.kind, RotationRequest::Kind::Next);
    EXPECT_EQ(orders[2].request.kind, RotationRequest::Kind::Previous);
    EXPECT_TRUE(orders[3].untickCurrent);
    EXPECT_EQ(orders[3].request.kind, RotationRequest::Kind::Next);

    // Each read uses its own connection named "bdc-prop" and returns just the value.
    const auto property = [&](const char* name) {
        return FromOutside([&] {
            QDBusConnection own = QDBusConnection::connectToBus(bus.Address(), "bdc-prop");
            RotationCallResult result = RotationClient(own).Property(name);
            QDBusConnection::disconnectFromBus("bdc-prop");
            return result.value;
        });
    };
    EXPECT_EQ(property("CurrentImage").toString(), "/p/4.jpg");
    EXPECT_EQ(property("History").toStringList(), QStringList({ "/p/old.jpg", "/p/4.jpg" }));

    struct PauseCase {
        const char* method;
        bool paused;
    };
    // Pause twice stays paused. TogglePause then flips the state both ways, and Resume clears it.
    // Each step is checked on the service and as other programs see it on the bus.
    for (const PauseCase& c :
        { PauseCase { "Pause", true }, PauseCase { "Pause", true }, PauseCase { "TogglePause", false },
            PauseCase { "TogglePause", true }, PauseCase { "Resume", false } }) {
        EXPECT_EQ(Call(c.method).outcome, RotationCallResult::Outcome::Done) << c.method;
        EXPECT_EQ(service->Paused(), c.paused) << c.method;
        EXPECT_EQ(property("Paused").toBool(), c.paused) << c.method;
    }

    // A step that sets nothing is an error the caller can read.
    stepOutcome = RotationStepResult::Outcome::NothingApplied;
    // Each failed outcome maps to its own error name: NothingApplied gives ErrorNotChanged, and
    // LockTimedOut gives ErrorLocked.
    const RotationCallResult refused = Call("Next");
    EXPECT_EQ(refused.outcome, RotationCallResult::Outcome::Failed);
    EXPECT_EQ(refused.error, BusNames::ErrorNotChanged);
    stepOutcome = RotationStepResult::Outcome::LockTimedOut;
    EXPECT_EQ(Call("Previous").error, BusNames::ErrorLocked);

    // An argument to a method that takes none is refused with InvalidArgs. An unknown method gets
    // the standard UnknownMethod error.
    EXPECT_EQ(Call("Next", { 3 }).error, BusNames::ErrorInvalidArgs) << "Next takes nothing";
    EXPECT_EQ(Call("Bogus").error, "org.freedesktop.DBus.Error.UnknownMethod");
    // Quit only calls the quit hook, counted in `quits`.
    EXPECT_EQ(Call("Quit").outcome, RotationCallResult::Outcome::Done);
    EXPECT_EQ(quits, 1);
}

TEST_F(RotationBusTest, RotateEveryIsWritableAndChangesAreSignalled)
{
    service->Start();
    // The listener lives on this thread, so its signals reach the recorder only while events are
    // processed. That is why waitForSignals runs the event loop.
    QDBusConnection listener = QDBusConnection::connectToBus(bus.Address(), "bdc-listener");
    SignalRecorder recorder;
    ASSERT_TRUE(listener.connect(BusNames::RotationService, BusNames::RotationPath,
        BusNames::PropertiesInterface, "PropertiesChanged", &recorder, SLOT(Seen(QDBusMessage))));
    // Waits up to 5000 ms for at least `count` signals and returns either way; the ASSERT after
    // each wait checks the count.
    const auto waitForSignals = [&](std::size_t count) {
        QElapsedTimer clock;
        clock.start();
        while (recorder.changes.size() < count && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // Set takes the interface, the property name and the value wrapped in a D-Bus variant. 600u
    // makes the value an unsigned 32-bit integer.
    QDBusMessage set = Raw(BusNames::PropertiesInterface, "Set",
        { BusNames::RotationInterface, "RotateEvery",
            QVariant::fromValue(QDBusVariant(QVariant::fromValue(600u))) });
    EXPECT_EQ(set.type(), QDBusMessage::ReplyMessage) << set.errorMessage().toStdString();
    // By the time the reply arrives, the store hook has already run and the service has taken up
    // the new interval.
    EXPECT_EQ(stored, 600u);
    EXPECT_EQ(service->Interval(), 600u) << "followed at once";
    waitForSignals(1);
    ASSERT_EQ(recorder.changes.size(), 1u);
    // The signal names only RotateEvery, not every property.
    EXPECT_EQ(recorder.changes[0], QVariantMap({ { "RotateEvery", 600u } })) << "only what changed";

    // A step, a pause and a change another process made to the store.
    EXPECT_EQ(Call("Next").outcome, RotationCallResult::Outcome::Done);
    waitForSignals(2);
    ASSERT_EQ(recorder.changes.size(), 2u);
    EXPECT_EQ(recorder.changes[1].value("CurrentImage").toString(), image);
    EXPECT_TRUE(recorder.changes[1].contains("History"));
    service->SetPaused(true);
    waitForSignals(3);
    ASSERT_EQ(recorder.changes.size(), 3u);
    EXPECT_EQ(recorder.changes[2], QVariantMap({ { "Paused", true } }));
    // Another program changed the store. StoreChanged makes the service notice the new image and
    // announce it.
    image = "/p/set-by-next.jpg";
    service->StoreChanged();
    waitForSignals(4);
    ASSERT_EQ(recorder.changes.size(), 4u);
    EXPECT_EQ(recorder.changes[3].value("CurrentImage").toString(), image);
    // A second StoreChanged with nothing new must stay silent; 200 ms of event processing gives
    // any stray signal time to arrive.
    service->StoreChanged();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(recorder.changes.size(), 4u) << "nothing new, nothing said";

    struct Refusal {
        const char* name;
        QVariant value;
        const char* error;
    };
    // A string, a negative number, a read-only property and an unknown name are each refused with
    // the matching standard error.
    for (const Refusal& r :
        { Refusal { "RotateEvery", QVariant("ten"), "org.freedesktop.DBus.Error.InvalidArgs" },
            Refusal { "RotateEvery", QVariant(-5), "org.freedesktop.DBus.Error.InvalidArgs" },
            Refusal {
                "CurrentImage", QVariant("/etc/passwd"), "org.freedesktop.DBus.Error.PropertyReadOnly" },
            Refusal { "Nope", QVariant(1u), "org.freedesktop.DBus.Error.UnknownProperty" } }) {
        const QDBusMessage reply = Raw(BusNames::PropertiesInterface, "Set",
            { BusNames::RotationInterface, r.name, QVariant::fromValue(QDBusVariant(r.value)) });
        EXPECT_EQ(reply.errorName(), r.error) << r.name;
    }
    // None of the refusals reached the store.
    EXPECT_EQ(stored, 600u);

    const QDBusMessage all = Raw(BusNames::PropertiesInterface, "GetAll", { BusNames::RotationInterface });
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage);
    // QVariantMap keeps its keys sorted, so the comparison fixes both which properties exist and
    // that there are exactly four.
    const QVariantMap values = qdbus_cast<QVariantMap>(all.arguments().at(0));
    EXPECT_EQ(values.keys(), QStringList({ "CurrentImage", "History", "Paused", "RotateEvery" }));
    QDBusConnection::disconnectFromBus("bdc-listener");
}

TEST_F(RotationBusTest, SetPictureTakesOnlyAReadablePictureFile)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    TestFiles::WritePicture(root + "/good.jpg", 8, 8, Qt::red);
    QDir().mkpath(root + "/folder.jpg");
    TestFiles::WriteBytes(root + "/text.jpg", "not a picture at all");
    TestFiles::WriteBytes(root + "/notes.txt", "plain");
    // A named pipe would block anyone who opens it to read, so it must be refused before it is
    // opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/pipe.jpg").constData(), 0600), 0);
    QFile::copy(root + "/good.jpg", root + "/locked.jpg");
    ::chmod(QFile::encodeName(root + "/locked.jpg").constData(), 0);
    QFile::link(root + "/locked.jpg", root + "/link-to-locked.jpg");
    QFile::link(root + "/good.jpg", root + "/link-to-good.jpg");

    struct Case {
        QVariantList arguments;
        bool accepted;
        QString why;
    };
    std::vector<Case> cases = {
        { { root + "/good.jpg" }, true, "a picture" },
        { { root + "/link-to-good.jpg" }, true, "a link to a picture: the picture itself is set" },
        { { root + "/folder.jpg" }, false, "a folder" },
        { { root + "/missing.jpg" }, false, "a missing file" },
        { { root + "/text.jpg" }, false, "text named like a picture" },
        { { root + "/notes.txt" }, false, "not a picture type" },
        { { root + "/pipe.jpg" }, false, "a pipe, which would block a reader" },
        { { "good.jpg" }, false, "not a full path" },
        { { root + "/good.jpg\n/etc" }, false, "a control character" },
        { {}, false, "no argument" },
        { { 5 }, false, "not a string" },
    };
    // Root reads every file whatever its mode; the refusal only shows for a user.
    if (::geteuid() != 0)
        cases.push_back({ { root + "/link-to-locked.jpg" }, false, "a link to an unreadable file" });
    // Clearing the orders before each case lets an accepted case expect exactly one order and a
    // refused case none.
    for (const Case& c : cases) {
        orders.clear();
        const RotationCallResult result = Call("SetPicture", c.arguments);
        if (c.accepted) {
            EXPECT_EQ(result.outcome, RotationCallResult::Outcome::Done) << c.why.toStdString();
            ASSERT_EQ(orders.size(), 1u) << c.why.toStdString();
            EXPECT_EQ(orders[0].request.kind, RotationRequest::Kind::Picture);
            // The accepted path is canonical, so the link case resolves to good.jpg itself.
            // Comparing with canonicalFilePath also covers a temporary folder that is reached
            // through a link.
            EXPECT_EQ(orders[0].request.picturePath, QFileInfo(root + "/good.jpg").canonicalFilePath());
        } else {
            // Every refusal uses the same error name, with a non-empty message that says why.
            EXPECT_EQ(result.error, BusNames::ErrorInvalidArgs) << c.why.toStdString();
            EXPECT_FALSE(result.message.isEmpty()) << c.why.toStdString();
            EXPECT_TRUE(orders.empty()) << c.why.toStdString();
        }
    }
}

TEST_F(RotationBusTest, CommandWordsGoThroughTheTrayOrSayNoneRuns)
{
    service->Start();
    orders.clear();
    struct Case {
        ServiceCommand command;
        bool alone;
        int steps;
        bool paused;
    };
    // TogglePause after Pause un-pauses, so Resume leaves the state unpaused. Skip takes one step.
    // Current prints the image without stepping. Quit only counts.
    const Case cases[] = {
        { ServiceCommand::Next, true, 1, false },
        { ServiceCommand::Previous, true, 1, false },
        { ServiceCommand::Pause, false, 0, true },
        { ServiceCommand::TogglePause, false, 0, false },
        { ServiceCommand::Resume, false, 0, false },
        { ServiceCommand::Current, true, 0, false },
        { ServiceCommand::Skip, false, 1, false },
        { ServiceCommand::Quit, false, 0, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorksWithoutTray(c.command), c.alone) << int(c.command);
        const std::size_t before = orders.size();
        const std::optional<CommandOutcome> outcome = FromOutside([&] {
            QDBusConnection own = QDBusConnection::connectToBus(bus.Address(), "bdc-word");
            // A value means the tray on the bus answered; no value means nobody did.
            std::optional<CommandOutcome> asked = AskRunningTray(c.command, {}, RotationClient(own));
            QDBusConnection::disconnectFromBus("bdc-word");
            return asked;
        });
        ASSERT_TRUE(outcome.has_value()) << int(c.command);
        EXPECT_EQ(outcome->exitCode, 0) << int(c.command) << outcome->err.toStdString();
        // Counted against `before`, because orders collect across the cases.
        EXPECT_EQ(orders.size() - before, std::size_t(c.steps)) << int(c.command);
        EXPECT_EQ(service->Paused(), c.paused) << int(c.command);
        if (c.command == ServiceCommand::Current) {
            // Current prints the image path followed by a newline.
            EXPECT_EQ(outcome->out, image + "\n");
        }
    }
    EXPECT_EQ(quits, 1);
    // None is never a command that can run on its own.
    EXPECT_FALSE(WorksWithoutTray(ServiceCommand::None));

    // With nobody owning the name the caller works alone, or is told.
    rotation.reset();
    const std::optional<CommandOutcome> none = FromOutside([&] {
        QDBusConnection own = QDBusConnection::connectToBus(bus.Address(), "bdc-none");
        std::optional<CommandOutcome> asked = AskRunningTray(ServiceCommand::Pause, {}, RotationClient(own));
        QDBusConnection::disconnectFromBus("bdc-none");
        return asked;
    });
    EXPECT_FALSE(none.has_value());
    // Without a tray, the caller gets exit code 1 and a message naming the option.
    const CommandOutcome told = NoTrayRuns(ServiceCommand::Pause);
    EXPECT_EQ(told.exitCode, 1);
    EXPECT_TRUE(told.err.contains("--pause: no Backdropcycle tray is running")) << told.err.toStdString();
}

#include "cannot_run.h"
#include "rotation_bus_test.moc"
