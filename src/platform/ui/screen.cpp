/** @file The screen. */
#include "platform/ui/screen.h"

#include <map>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

#include "platform/files.h"

namespace {

// Answers questions about the screen's size and keeps a table of pointers by number. The override,
// the table and the current number are function-local statics, created at first use and shared by
// the functions below. A pointer should be registered under its number before SetScreenCursor
// selects it, because the window is given the pointer found at that moment.
std::optional<QSize>& SizeOverride()
{
    static std::optional<QSize> size;
    return size;
}

std::map<int, QCursor>& Cursors()
{
    static std::map<int, QCursor> cursors;
    return cursors;
}

int& CurrentCursor()
{
    static int id = 0;
    return id;
}

QSize RealScreenSize()
{
    // Without an application object or a primary screen, the size falls back to 800 by 600.
    if (!qGuiApp) return QSize(800, 600);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

/** The hot spot of the first picture of a .cur file, when the file is one. */
std::optional<QPoint> CurHotSpot(const std::string& bytes)
{
    // A 6-byte header and one 16-byte directory entry make 22 bytes, enough for each word read
    // below.
    if (bytes.size() < 22) return std::nullopt;
    // Words are little-endian, and the unsigned casts keep bytes above 127 from turning negative:
    // 0x90, 0x01 gives 0x190 = 400.
    auto word = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at])) |
               (static_cast<int>(static_cast<unsigned char>(bytes[at + 1])) << 8);
    };
    if (word(0) != 0 || word(2) != 2 || word(4) < 1) return std::nullopt;
    // The first entry starts at byte 6 and holds its hot spot at its own offsets 4 and 6.
    return QPoint(word(10), word(12));
}

}  // namespace

int ScreenWidth()
{
    return SizeOverride() ? SizeOverride()->width() : RealScreenSize().width();
}

int ScreenHeight()
{
    return SizeOverride() ? SizeOverride()->height() : RealScreenSize().height();
}

void SetScreenSizeOverride(std::optional<QSize> size)
{
    SizeOverride() = size;
}

bool LoadCursorFromFile(int id, const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return false;
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()))) {
        return false;
    }
    const QPoint hotSpot = CurHotSpot(*bytes).value_or(QPoint(0, 0));
    SetCursorFor(id, QCursor(QPixmap::fromImage(picture), hotSpot.x(), hotSpot.y()));
    return true;
}

void SetCursorFor(int id, const QCursor& cursor)
{
    Cursors()[id] = cursor;
}

QCursor CursorFor(int id)
{
    const auto found = Cursors().find(id);
    return found == Cursors().end() ? QCursor(Qt::ArrowCursor) : found->second;
}

void SetScreenCursor(int id)
{
    if (CurrentCursor() == id) return;
    // The number is stored before looking for a window, so ScreenCursor reports it even when
    // nothing could be updated.
    CurrentCursor() = id;
    if (!qApp) return;
    if (QWidget* window = QApplication::activeWindow()) window->setCursor(CursorFor(id));
}

int ScreenCursor()
{
    return CurrentCursor();
}
