#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// The reference picture lies beside this file. NIMBOLUX_UPDATE_GOLDEN=1 makes
// it afresh with the render tool; look at it before committing.
QString goldenPath(const QString &name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("golden/") + name);
}

const QString kMoment = QStringLiteral("2026-12-16T14:30");

// Parts of the window, in pixels of the unscaled picture.
const struct {
    const char *name;
    QRect rect;
} kRegions[] = {
    {"title", {340, 32, 117, 60}},
    {"temperature", {208, 92, 254, 62}},
    {"precipitation", {340, 155, 117, 13}},
    {"details", {224, 168, 232, 64}},
    {"description", {2, 182, 205, 54}},
    {"picture", {30, 20, 160, 160}},
    {"p1", {0, 228, 117, 116}},
    {"p2", {117, 228, 117, 116}},
    {"p3", {234, 228, 117, 116}},
    {"p4", {351, 228, 117, 116}},
    {"banner", {1, 346, 468, 60}},
    {"whole window", {0, 0, 470, 407}},
};

// A pixel whose channels differ by more than this is off (the small panels'
// grey texts stand only about twenty levels above their ground); only a few
// pixels of a region, at anti-aliased edges, may be off.
constexpr int kEdgeTolerance = 10;
constexpr double kOffShare = 0.002;

// The regions where `drawn` and `recorded` differ beyond anti-aliasing.
std::set<std::string> differingRegions(const QImage &drawn, const QImage &recorded)
{
    std::set<std::string> differing;
    for (const auto &region : kRegions) {
        int off = 0;
        for (int y = region.rect.top(); y <= region.rect.bottom(); ++y) {
            for (int x = region.rect.left(); x <= region.rect.right(); ++x) {
                const QRgb p = drawn.pixel(x, y), q = recorded.pixel(x, y);
                off += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                           std::abs(qBlue(p) - qBlue(q))})
                    > kEdgeTolerance;
            }
        }
        if (off > kOffShare * region.rect.width() * region.rect.height())
            differing.insert(region.name);
    }
    return differing;
}

// What nimbolux-render-view draws for `reply` at the sample moment.
QImage render(const QByteArray &reply, const QTemporaryDir &folder)
{
    const QString replyFile = folder.filePath(QStringLiteral("reply.xml"));
    const QString picture = folder.filePath(QStringLiteral("view.png"));
    QFile file(replyFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(reply) != reply.size())
        return {};
    file.close();
    QFile::remove(picture);
    QProcess tool;
    tool.start(QStringLiteral(NIMBOLUX_RENDER_VIEW), {replyFile, kMoment, picture});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << tool.readAllStandardError().toStdString();
        return {};
    }
    return QImage(picture).convertToFormat(QImage::Format_RGB32);
}

QByteArray sampleReply()
{
    QFile file(goldenPath(QStringLiteral("sample-reply.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DisplayGolden, TheWindowAfterASampleReplyLooksAsRecordedRegionByRegion)
{
    QTemporaryDir folder;
    const QImage drawn = render(sampleReply(), folder);
    ASSERT_EQ(drawn.size(), QSize(470, 407));
    const QString reference = goldenPath(QStringLiteral("view.png"));
    if (qEnvironmentVariableIntValue("NIMBOLUX_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(drawn.save(reference, "PNG", 0));
    }
    const QImage recorded = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(recorded.size(), drawn.size()) << reference.toStdString();
    EXPECT_EQ(differingRegions(drawn, recorded), std::set<std::string>());
}

TEST(DisplayGolden, APanelSwappedOrATextChangedIsCaught)
{
    QTemporaryDir folder;
    const QImage recorded = render(sampleReply(), folder);
    ASSERT_FALSE(recorded.isNull());
    const auto replaced = [](const char *from, const char *to) {
        return [=](QByteArray reply) { return reply.replace(from, to); };
    };
    const struct {
        const char *name;
        std::function<QByteArray(QByteArray)> change;
        std::set<std::string> differing;
    } cases[] = {
        {"p2 and p3 swapped",
            [](const QByteArray &reply) {
                QList<QByteArray> lines = reply.split('\n');
                lines.swapItemsAt(4, 5); // the second and third following periods
                return lines.join('\n');
            },
            {"p2", "p3"}},
        {"a degree colder now", replaced("temp=\"-3.4\"", "temp=\"-4.4\""), {"temperature"}},
        {"another word in p1", replaced("небольшой снег", "небольшой дождь"), {"p1"}},
        // The precipitation line comes and goes above the other details, which stay.
        {"rain likely now",
            replaced("precip_chance=\"10\" precip=\"0.0\"", "precip_chance=\"80\" precip=\"1.2\""),
            {"precipitation"}},
        {"a reply without precipitation", replaced(" precip_chance=\"10\" precip=\"0.0\"", ""),
            {"precipitation"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> differing
            = differingRegions(render(c.change(sampleReply()), folder), recorded);
        differing.erase("whole window");
        EXPECT_EQ(differing, c.differing);
    }
}

} // namespace
