/**
 * @file The whole-game run's camera: one process that stays up for the whole run and answers the
 * run's questions about the X screen, one command a line on standard input, its answer on standard
 * output, so the run never pays for a program start to look at the screen.
 *
 *   windows                         the viewable top-level windows, top of the stack first, one a
 *                                   line as `0x<id> <W>x<H>+<X>+<Y> "<title>"`, then a line `end`
 *   probe <spec>...                 one line: per spec, a pixel ("x,y") as RRGGBB, a rectangle
 *                                   ("x,y,w,h") as a digest of its pixels, or `none`
 *   shot <file.png>                 saves the screen; `ok` or `failed`
 *   change <seconds> <rect> <digest>  waits until the rectangle's digest is another: the new one,
 *                                   or `timeout`
 *   still <seconds> <rect> [<ms>]   waits until the rectangle has shown the same pixels for the
 *                                   given milliseconds (a settling time by default): its digest,
 *                                   or `timeout`
 *   idle <id> <seconds>             waits until the program that owns the window has gone back to
 *                                   waiting for input: `idle`, or `timeout`
 *
 * The waits look at the screen once a frame. `idle` asks the program twice, one after the other,
 * whether it is there (the desktop's ping, which Qt answers from its event loop): by the second
 * answer it has handled every event sent before, and what those events posted in turn; a window
 * it opened on the way is mapped by then, since the server handles its requests in order.
 */
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto frame = std::chrono::milliseconds(20);
// A screen counts as drawn once it has held still this long: longer than the gap between two
// steps of any of the game's own animations.
constexpr auto settlingTime = std::chrono::milliseconds(400);

template <typename T>
struct TFree {
    void operator()(T* p) const { std::free(p); }
};
template <typename T>
using TReply = std::unique_ptr<T, TFree<T>>;

struct TRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class TCamera {
public:
    TCamera()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        screenWidth_ = screen->width_in_pixels;
        screenHeight_ = screen->height_in_pixels;
        utf8_ = Atom("UTF8_STRING");
        netWmName_ = Atom("_NET_WM_NAME");
        protocols_ = Atom("WM_PROTOCOLS");
        ping_ = Atom("_NET_WM_PING");
        // The answers to pings are sent to the root window, to whoever listens to its structure.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~TCamera() { xcb_disconnect(connection_); }

    bool Ready() const { return root_ != 0; }
    int Width() const { return screenWidth_; }
    int Height() const { return screenHeight_; }

    /** The pixels of a rectangle of the screen, cut to the screen; empty when none is left. */
    QImage Grab(TRect r) const
    {
        if (r.x < 0) r.width += r.x, r.x = 0;
        if (r.y < 0) r.height += r.y, r.y = 0;
        if (r.x + r.width > screenWidth_) r.width = screenWidth_ - r.x;
        if (r.y + r.height > screenHeight_) r.height = screenHeight_ - r.y;
        if (r.width <= 0 || r.height <= 0) return {};
        const auto cookie = xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(r.x),
                                          static_cast<int16_t>(r.y), static_cast<uint16_t>(r.width),
                                          static_cast<uint16_t>(r.height), ~0u);
        const TReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection_, cookie, nullptr));
        // The virtual display is 24 bits deep, stored as 32-bit pixels: Qt's RGB32 layout.
        if (!reply || reply->depth != 24) return {};
        const int length = xcb_get_image_data_length(reply.get());
        if (length < r.width * r.height * 4) return {};
        return QImage(xcb_get_image_data(reply.get()), r.width, r.height, r.width * 4, QImage::Format_RGB32).copy();
    }

    /** The viewable windows on the root, top of the stack first. */
    std::vector<std::string> Windows() const
    {
        std::vector<std::string> lines;
        const TReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree) return lines;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        // The tree lists the root's children from the bottom of the stack up.
        for (int i = count - 1; i >= 0; --i) {
            const xcb_window_t id = children[i];
            const TReply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id), nullptr));
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            const TReply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
            if (!geometry || (geometry->width == 1 && geometry->height == 1)) continue;
            const std::string title = Title(id);
            if (title.find("Qt Selection Owner") != std::string::npos) continue;
            char line[128];
            std::snprintf(line, sizeof line, "0x%x %dx%d+%d+%d ", id, geometry->width, geometry->height, geometry->x,
                          geometry->y);
            lines.push_back(line + ("\"" + title + "\""));
        }
        return lines;
    }

    /** Pings the window's program and waits for its answer until the deadline. */
    bool Ping(xcb_window_t id, Clock::time_point deadline)
    {
        const uint32_t token = ++pings_;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = protocols_;
        message.data.data32[0] = ping_;
        message.data.data32[1] = token;
        message.data.data32[2] = id;
        xcb_send_event(connection_, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const TReply<xcb_generic_event_t> owned(event);
                if ((event->response_type & 0x7F) == 0) return false;  // no such window
                if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
                const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (answer->type == protocols_ && answer->data.data32[0] == ping_ && answer->data.data32[1] == token)
                    return true;
            }
            if (xcb_connection_has_error(connection_)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    xcb_atom_t Atom(const char* name) const
    {
        const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::string(name).size()), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::string Property(xcb_window_t id, xcb_atom_t property, xcb_atom_t type) const
    {
        const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, id, property, type, 0, 1024), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

    std::string Title(xcb_window_t id) const
    {
        std::string title = Property(id, netWmName_, utf8_);
        if (title.empty()) title = Property(id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        for (char& c : title) {
            if (c == '\n' || c == '"') c = ' ';
        }
        return title;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t ping_ = XCB_ATOM_NONE;
    uint32_t pings_ = 0;
};

std::optional<TRect> ParseRect(const std::string& text)
{
    TRect r;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.width, &r.height) != 4) return std::nullopt;
    return r;
}

/** A digest of a picture's pixels: equal pictures, equal digests. */
std::string Digest(const QImage& picture)
{
    const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(qHash(bytes)));
    return text;
}

std::string Probe(const TCamera& camera, const std::string& spec)
{
    if (const auto rect = ParseRect(spec)) {
        const QImage part = camera.Grab(*rect);
        return part.isNull() ? "none" : Digest(part);
    }
    int x = 0, y = 0;
    if (std::sscanf(spec.c_str(), "%d,%d", &x, &y) == 2) {
        const QImage pixel = camera.Grab({x, y, 1, 1});
        if (pixel.isNull()) return "none";
        char text[7];
        std::snprintf(text, sizeof text, "%06X", pixel.pixel(0, 0) & 0xFFFFFF);
        return text;
    }
    return "none";
}

Clock::time_point Deadline(const std::string& seconds)
{
    return Clock::now() + std::chrono::milliseconds(static_cast<long long>(std::atof(seconds.c_str()) * 1000));
}

std::string Answer(TCamera& camera, const std::vector<std::string>& words)
{
    const std::string& command = words[0];
    if (command == "windows") {
        std::string lines;
        for (const std::string& line : camera.Windows()) lines += line + "\n";
        return lines + "end";
    }
    if (command == "probe") {
        std::string line;
        for (std::size_t i = 1; i < words.size(); ++i) line += (i > 1 ? " " : "") + Probe(camera, words[i]);
        return line;
    }
    if (command == "shot" && words.size() == 2) {
        const QImage screen = camera.Grab({0, 0, camera.Width(), camera.Height()});
        return !screen.isNull() && screen.save(QString::fromStdString(words[1]), "PNG") ? "ok" : "failed";
    }
    if (command == "change" && words.size() == 4) {
        const auto deadline = Deadline(words[1]);
        while (true) {
            const std::string now = Probe(camera, words[2]);
            if (now != words[3]) return now;
            if (Clock::now() >= deadline) return "timeout";
            std::this_thread::sleep_for(frame);
        }
    }
    if (command == "still" && (words.size() == 3 || words.size() == 4)) {
        const auto deadline = Deadline(words[1]);
        const auto hold = words.size() == 4 ? std::chrono::milliseconds(std::atoi(words[3].c_str())) : settlingTime;
        std::string last = Probe(camera, words[2]);
        auto since = Clock::now();
        while (true) {
            std::this_thread::sleep_for(frame);
            const std::string now = Probe(camera, words[2]);
            if (now != last) {
                last = now;
                since = Clock::now();
            } else if (Clock::now() - since >= hold) {
                return now;
            }
            if (Clock::now() >= deadline) return "timeout";
        }
    }
    if (command == "idle" && words.size() == 3) {
        const auto deadline = Deadline(words[2]);
        const auto id = static_cast<xcb_window_t>(std::strtoul(words[1].c_str(), nullptr, 16));
        return camera.Ping(id, deadline) && camera.Ping(id, deadline) ? "idle" : "timeout";
    }
    return "unknown command: " + command;
}

}  // namespace

int main()
{
    TCamera camera;
    if (!camera.Ready()) {
        std::fprintf(stderr, "camera: no X display to look at\n");
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        // A file name may hold spaces: it is the rest of the line.
        if (words[0] == "shot") words = {"shot", line.substr(line.find("shot") + 5)};
        std::cout << Answer(camera, words) << std::endl;
    }
    return 0;
}
