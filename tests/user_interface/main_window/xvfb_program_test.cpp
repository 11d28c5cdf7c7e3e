/**
 * @file The real program under Xvfb: a two-human game whose two turns are ended by key presses,
 * then closed with "q" and its question. Keys go through the X server's test extension, loaded
 * at run time; the test is skipped where Xvfb or that extension is missing.
 */
#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"
#include "virtual_display.h"

namespace {

/** Key presses and pointer moves on an X display through the test extension. */
class TFakeInput {
public:
    explicit TFakeInput(const std::string& display)
    {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        keysym_ = reinterpret_cast<unsigned long (*)(const char*)>(dlsym(x11_, "XStringToKeysym"));
        keycode_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        if (open_ && close_ && keysym_ && keycode_ && flush_ && key_ && motion_) connection_ = open_(display.c_str());
    }
    ~TFakeInput()
    {
        Close();
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    /** Before the server goes: a connection to a server that has gone ends the process. */
    void Close()
    {
        if (connection_) close_(connection_);
        connection_ = nullptr;
    }
    bool Ready() const { return connection_ != nullptr; }
    void MovePointer(int x, int y)
    {
        motion_(connection_, -1, x, y, 0);
        flush_(connection_);
    }
    /** Presses and releases the key of an X key name ("space", "q", "y"). */
    void Press(const char* keyName)
    {
        const unsigned code = keycode_(connection_, keysym_(keyName));
        key_(connection_, code, 1, 0);
        key_(connection_, code, 0, 20);
        flush_(connection_);
    }

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* connection_ = nullptr;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    unsigned long (*keysym_)(const char*) = nullptr;
    unsigned char (*keycode_)(void*, unsigned long) = nullptr;
    int (*flush_)(void*) = nullptr;
    int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
};

std::string FindAutosave(const std::string& home)
{
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(home, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().filename() == "autosave.sav") return it->path().string();
    return "";
}

/** The current player index of the autosave, -1 while there is none that reads. */
int AutosavedPlayer(const std::string& home)
{
    const std::string path = FindAutosave(home);
    if (path.empty()) return -1;
    TScopedRecordingSink quiet;
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
    const auto game = ReadSavedGameFile(path);
    SetProgramFolder("");
    return game ? game->currentPlayerIndex : -1;
}

}  // namespace

TEST(UnderXvfb, TheProgramPlaysTwoHotSeatTurnsByKeysAndQuitsWithItsQuestion)
{
    const std::string program = std::string(HUSTINGS_PROGRAM_DIR) + "/hustings";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built";
    const TVirtualDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << display.Problem();
    const QString name = QString::fromStdString(display.Name());
    TFakeInput input(display.Name());
    // The input's connection closes before the display goes (declared after it, it goes first).
    if (!input.Ready()) GTEST_SKIP() << "no X display with the test extension to send keys to";

    TTempFolder home;
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("HOME", QString::fromStdString(home.Path()));
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("XDG_CONFIG_HOME");
    environment.remove("XDG_DATA_HOME");
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QString::fromStdString(program), {"--humans", "2"});
    ASSERT_TRUE(game.waitForStarted(5000));
    input.MovePointer(512, 384);  // over the centred windows, which take the keys

    // Space answers every message and ends each turn; the second human's autosave marks two turns ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    bool twoTurns = false;
    while (!twoTurns && std::chrono::steady_clock::now() < deadline && game.state() == QProcess::Running) {
        input.Press("space");
        game.waitForFinished(400);
        twoTurns = AutosavedPlayer(home.Path()) == 1;
    }
    // "q" asks the closing question and "y" answers it; a space closes a message still open.
    while (game.state() == QProcess::Running && std::chrono::steady_clock::now() < deadline) {
        for (const char* key : {"q", "y", "space"}) {
            input.Press(key);
            if (game.waitForFinished(400)) break;
        }
    }
    const bool finished = game.state() != QProcess::Running;
    if (!finished) {
        game.kill();
        game.waitForFinished(3000);
    }
    const std::string output = game.readAll().toStdString();
    input.Close();

    EXPECT_TRUE(twoTurns) << output;
    ASSERT_TRUE(finished) << output;
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(game.exitCode(), 0) << output;
}
