#include "platform/WindowManager.h"

#include "platform/DevicePixels.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {
namespace {

xcb_connection_t *x11Connection()
{
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Atoms live as long as the server, and the program keeps one connection:
// each name is asked once, not at every step of a slide.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    static QHash<QByteArray, xcb_atom_t> known;
    if (const auto it = known.constFind(name); it != known.cend())
        return *it;
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return XCB_ATOM_NONE;
    known.insert(name, reply->atom);
    return reply->atom;
}

int defaultScreenNumber()
{
    // The display name's screen part (":0.1" is screen 1); Qt opens the default.
    const QByteArray display = qgetenv("DISPLAY");
    const int dot = display.lastIndexOf('.');
    const int colon = display.lastIndexOf(':');
    return dot > colon ? display.mid(dot + 1).toInt() : 0;
}

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

PropertyReply property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
    xcb_atom_t type, uint32_t length)
{
    return {xcb_get_property_reply(connection,
                xcb_get_property(connection, 0, window, name, type, 0, length), nullptr),
        &std::free};
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    return tree ? tree->root : xcb_window_t {XCB_WINDOW_NONE};
}

// True when the manager lists `name` among what it supports.
bool supported(xcb_connection_t *connection, xcb_window_t root, const char *name)
{
    const xcb_atom_t wanted = atom(connection, name);
    const PropertyReply list
        = property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (!list || list->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The root of `window` when its manager lists `feature` among what it
// supports; XCB_WINDOW_NONE otherwise.
xcb_window_t managerOffering(xcb_connection_t *connection, xcb_window_t window, const char *feature)
{
    const xcb_window_t root = rootOf(connection, window);
    if (root == XCB_WINDOW_NONE || !supported(connection, root, feature))
        return XCB_WINDOW_NONE;
    return root;
}

// Sends the manager the request `type` about `window`, as EWMH has clients do.
void askManager(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window,
    const char *type, const std::array<uint32_t, 5> &data = {})
{
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(connection, type);
    std::copy(data.begin(), data.end(), request.data.data32);
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
}

// _NET_FRAME_EXTENTS on `window`: left, right, top, bottom.
std::optional<QMargins> frameExtents(xcb_connection_t *connection, xcb_window_t window)
{
    const PropertyReply extents = property(
        connection, window, atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
        return std::nullopt;
    const auto *side = static_cast<const uint32_t *>(xcb_get_property_value(extents.get()));
    const auto px = [](uint32_t value) { return static_cast<int>(std::min(value, 1024u)); };
    return QMargins(px(side[0]), px(side[2]), px(side[1]), px(side[3]));
}

// The frame in Qt's pixels; a part of one counts whole, so that nothing of
// the frame is left out of the window's outer size.
QMargins inLogicalPixels(const QMargins &device, qreal ratio)
{
    const auto logical = [ratio](int side) { return static_cast<int>(std::ceil(side / ratio)); };
    return {logical(device.left()), logical(device.top()), logical(device.right()),
        logical(device.bottom())};
}

// The manager answers at once; this bounds the wait for one that does not.
constexpr int kFrameAnswerMs = 200;

} // namespace

QMargins WindowManager::expectedFrame(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return {};
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = managerOffering(connection, id, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE)
        return {};
    // What an earlier frame left there is no answer.
    xcb_delete_property(connection, id, atom(connection, "_NET_FRAME_EXTENTS"));
    askManager(connection, root, id, "_NET_REQUEST_FRAME_EXTENTS");
    const QDeadlineTimer deadline(kFrameAnswerMs);
    while (!deadline.hasExpired()) {
        if (const auto answered = frameExtents(connection, id))
            return inLogicalPixels(*answered, window.devicePixelRatioF());
        QThread::msleep(5);
    }
    return {};
}

void WindowManager::moveFrame(QWidget &window, const QRect &frame)
{
    xcb_connection_t *connection = x11Connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = connection ? managerOffering(connection, id, "_NET_MOVERESIZE_WINDOW")
                                         : xcb_window_t {XCB_WINDOW_NONE};
    if (root == XCB_WINDOW_NONE) {
        window.move(frame.topLeft());
        return;
    }
    constexpr uint32_t kNorthWestGravity = 1; // x, y are the frame's top-left
    constexpr uint32_t kXAndY = 0x3 << 8;
    constexpr uint32_t kFromPager = 2 << 12;
    // The manager places in the server's pixels, Qt in its own.
    const QMargins extents = frameExtents(connection, id).value_or(QMargins());
    const QSize outer = window.size() * window.devicePixelRatioF()
        + QSize(extents.left() + extents.right(), extents.top() + extents.bottom());
    const QPoint device
        = DevicePixels::toDevice(frame.topLeft() + QPoint(frame.width(), frame.height()))
        - QPoint(outer.width(), outer.height());
    askManager(connection, root, id, "_NET_MOVERESIZE_WINDOW",
        {kNorthWestGravity | kXAndY | kFromPager, static_cast<uint32_t>(device.x()),
            static_cast<uint32_t>(device.y())});
}

void WindowManager::prepareToMap(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    // The manager drops the states when a window is withdrawn, and Qt adds
    // its own to what stands on the window when it maps it.
    const std::array<xcb_atom_t, 2> states {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
        atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
        static_cast<xcb_window_t>(window.winId()), atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM,
        32, static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

bool WindowManager::underXWayland()
{
    return QGuiApplication::platformName() == u"xcb"
        && (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
            || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland");
}

std::optional<QRect> WindowManager::deviceWorkArea()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = defaultScreenNumber(); i > 0 && roots.rem > 1; --i)
        xcb_screen_next(&roots);
    const xcb_window_t root = roots.data->root;
    const PropertyReply current = property(
        connection, root, atom(connection, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    const uint32_t desktop
        = current && current->format == 32 && xcb_get_property_value_length(current.get()) == 4
        ? *static_cast<const uint32_t *>(xcb_get_property_value(current.get()))
        : 0;
    // Four numbers a desktop; a desktop number past a sane count is garbage.
    constexpr uint32_t kMostDesktops = 64;
    const PropertyReply areas = property(
        connection, root, atom(connection, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 4 * kMostDesktops);
    if (!areas || areas->format != 32 || desktop >= kMostDesktops
        || xcb_get_property_value_length(areas.get()) < int(16 * (desktop + 1)))
        return std::nullopt;
    const auto *area
        = static_cast<const uint32_t *>(xcb_get_property_value(areas.get())) + 4 * desktop;
    const auto px = [](uint32_t value) { return static_cast<int>(std::min(value, 1u << 16)); };
    const QRect rect(px(area[0]), px(area[1]), px(area[2]), px(area[3]));
    return rect.isEmpty() ? std::nullopt : std::optional(rect);
}

bool WindowManager::compositing()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(u"wayland") || underXWayland())
        return true;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(defaultScreenNumber());
    const auto cookie
        = xcb_get_selection_owner(connection, atom(connection, selection.constData()));
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(connection, cookie, nullptr), &std::free);
    return reply && reply->owner != XCB_WINDOW_NONE;
}

} // namespace platform
