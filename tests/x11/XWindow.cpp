/*
 * Asks the X command-line tools about one window and parses their text output, so a test sees what
 * an outside program would see. A title search yields an id, and each later question runs a tool
 * afresh with it. An empty id stands for no window and stops every question before a tool runs.
 */
#include "XWindow.h"

#include "X11Session.h"

#include <QRegularExpression>

namespace x11test {
namespace {

// A label that isn't found gives an empty capture and so 0, which is why frame() checks the output
// first.
int field(const QString &text, const char *label)
{
    const QRegularExpression line(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(text).captured(1).toInt();
}

} // namespace

XWindow XWindow::byTitle(const X11Session &session, const QString &title)
{
    // No match prints nothing, so the id comes out empty and exists() is false.
    const QString ids = session.run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--name"),
                                     QStringLiteral("^") + title + QStringLiteral("$")});
    return {session, ids.section(u'\n', 0, 0).trimmed()};
}

bool XWindow::viewable() const
{
    // The tools take a missing id as "let the user click a window" and wait.
    if (!exists())
        return false;
    return m_session->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), m_id})
        .contains(QStringLiteral("IsViewable"));
}

QRect XWindow::frame() const
{
    if (!exists())
        return {};
    const QString info = m_session->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), m_id});
    if (!info.contains(QStringLiteral("Absolute upper-left X")))
        return {}; // The tool failed or gave up.
    const QRect client(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"),
                       field(info, "Width"), field(info, "Height"));
    const QList<int> extents = frameExtents();
    if (extents.size() != 4)
        return client;
    // Extents come as left, right, top, bottom, but adjusted() takes left, top, right, bottom. A
    // client at 100,120 of 300x200 with extents 2, 2, 24, 2 gives 98,96 of 304x226.
    return client.adjusted(-extents[0], -extents[2], extents[1], extents[3]);
}

QList<int> XWindow::frameExtents() const
{
    QList<int> extents;
    const QString text = property("_NET_FRAME_EXTENTS");
    if (!text.contains(u'='))
        return extents;
    for (const QString &part : text.section(u'=', 1).split(u','))
        extents << part.trimmed().toInt();
    return extents;
}

QString XWindow::property(const char *name) const
{
    if (!exists())
        return {};
    return m_session->run(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), m_id, QString::fromLatin1(name)});
}

} // namespace x11test
