/*
 * Exercises RegistryFileStore, which keeps registry-style values for the current user in a .reg
 * text file, and the Registry class that reads and writes through it. The tests check the exact
 * text written and that key and value names are looked up regardless of case. They also cover
 * recovery from a damaged file, two stores writing the same file at once, and how the Run value
 * drives an AutostartService.
 */
#include "registry.h"
#include "registry_file_store.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

TEST(RegistryFileStore, ValuesRoundTripThroughTheTextForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Backdropcycle/registry.reg");
    RegistryFileStore store(path);
    // Backslash, quote, newline, carriage return and tab are escaped in the file, as the expected
    // text below shows; the command substitution and the non-ASCII bytes are written as they are.
    const QString nasty = "C:\\x \"q\"\n\r\t $(rm -rf ~) \xc3\xa9";
    ASSERT_TRUE(store.Write("Software\\Backdropcycle\\Setting", "CurrentImage", StoreValue::Text(nasty)));
    ASSERT_TRUE(store.Write("Control Panel\\Desktop", "ScreenSaveTimeOut", StoreValue::Number(0xBEEF)));
    // The lower-case key lands in the section first written as Control Panel\Desktop, so key names
    // match regardless of case.
    ASSERT_TRUE(store.Write("control panel\\desktop", "wallpaper", StoreValue::Text("/a.bmp")));

    EXPECT_EQ(TestFiles::ReadBytes(path),
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"
        "\"CurrentImage\"=\"C:\\\\x \\\"q\\\"\\n\\r\\t $(rm -rf ~) \xc3\xa9\"\n\n"
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
        "\"ScreenSaveTimeOut\"=dword:0000beef\n"
        "\"wallpaper\"=\"/a.bmp\"\n");
    RegistryFileStore again(path);
    EXPECT_EQ(again.Read("SOFTWARE\\Backdropcycle\\Setting", "currentimage"), StoreValue::Text(nasty));

    Registry registry(again);
    EXPECT_EQ(registry.GetCurrentImage(), nasty);
    // A number read as a string comes back in decimal: 0xBEEF is 48879.
    EXPECT_EQ(registry.ReadUserRegistryString("Control Panel\\Desktop", "ScreenSaveTimeOut"), "48879");
    EXPECT_EQ(registry.ReadUserRegistryString("Control Panel\\Desktop", "SCRNSAVE.EXE"), "");
    EXPECT_EQ(registry.ReadUserRegistryString("No\\Such\\Key", "x"), "");
}

TEST(RegistryFileStore, DamagedOrMissingFileReadsAsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    EXPECT_FALSE(RegistryFileStore(path).Read("Control Panel\\Desktop", "Wallpaper"));

    // The explicit length keeps the bytes after the embedded zero, where the const char*
    // constructor alone would stop.
    TestFiles::WriteBytes(path,
        QByteArray("\xff\x00junk[\n[HKEY_CURRENT_USER\\K]\n\"ok\"=\"1\"\n\"open=\"x\n"
                   "\"bad\"=dword:12\n[HKEY_LOCAL_MACHINE\\K]\n\"ok\"=\"2\"\n\"tail\"=\"",
            90));
    RegistryFileStore store(path);
    EXPECT_EQ(store.Read("K", "ok"), StoreValue::Text("1"));
    EXPECT_FALSE(store.Read("K", "bad"));
    EXPECT_FALSE(store.Read("K", "tail"));
    // Writing over a damaged file keeps what could be read.
    ASSERT_TRUE(store.Write("K", "new", StoreValue::Text("n")));
    EXPECT_EQ(store.Read("K", "ok"), StoreValue::Text("1"));
    EXPECT_EQ(store.Read("K", "new"), StoreValue::Text("n"));
}

TEST(RegistryFileStore, TwoWritersAtOnceLoseNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    // Each thread has its own store on the same path; all 80 values survive only if every write
    // merges with what the other thread wrote in between.
    auto writer = [&](const QString& prefix) {
        RegistryFileStore store(path);
        for (int i = 0; i < 40; ++i)
            store.Write("K", prefix + QString::number(i), StoreValue::Number(static_cast<std::uint32_t>(i)));
    };
    std::thread a(writer, QStringLiteral("a"));
    std::thread b(writer, QStringLiteral("b"));
    a.join();
    b.join();
    RegistryFileStore store(path);
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(store.Read("K", "a" + QString::number(i))) << i;
        EXPECT_TRUE(store.Read("K", "b" + QString::number(i))) << i;
    }
}

namespace {
// Records each SetEnabled argument in order and always reports success.
struct RecordingAutostart : AutostartService {
    std::vector<bool> calls;
    bool SetEnabled(bool enabled) override
    {
        calls.push_back(enabled);
        return true;
    }
};
} // namespace

TEST(Registry, RunValueDrivesAutostartAndStaysWhenOff)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    RecordingAutostart autostart;
    Registry registry(store, &autostart);
    registry.SetRunValue("Backdropcycle", "/opt/b/Backdropcycle noshow");
    EXPECT_EQ(
        registry.ReadUserRegistryString(RegistryKeys::Run, "Backdropcycle"), "/opt/b/Backdropcycle noshow");
    registry.SetRunValue("Backdropcycle", "");
    EXPECT_EQ(store.Read(RegistryKeys::Run, "Backdropcycle"), StoreValue::Text(""))
        << "switching off keeps the value with empty data";
    EXPECT_EQ(autostart.calls, (std::vector<bool> { true, false }));

    EXPECT_EQ(registry.SetUserRegistryValue("K", "n", "x", 4), 0);
    EXPECT_FALSE(store.Read("K", "n")) << "only text values are written";
}
