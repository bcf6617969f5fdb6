/*
 * Checks how text fields lay out their text by painting them into transparent images and measuring
 * where the ink lies. Most fields are taken from the stage by path, given a text and drawn without
 * a scene at a chosen zoom. Row runs then give the number of lines and their distance, and the
 * outermost inked columns give alignment, clipping and letter spacing. Expected positions are in
 * the field's own units, so measurements from a zoomed image are divided by the zoom first.
 */
#include "DisplayFixture.h"
#include "view/display/TextField.h"

#include <QImage>
#include <QPainter>

namespace {

using display::TextField;
using display::TextStyle;

// The field drawn `zoom` times larger onto a transparent image of its box.
QImage render(TextField &field, qreal zoom)
{
    // The scaled size is rounded to whole pixels: a box of 253.1 x 107 at zoom 1 gives an image of
    // 253 x 107.
    QImage image((field.boxSize() * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom, zoom);
    // paint() is called directly with neither option nor widget, so a field that came to need
    // either would break every test that renders here.
    field.paint(&painter, nullptr, nullptr);
    return image;
}

// The rows that hold painted pixels, as runs [first, last].
QList<QPair<int, int>> paintedRuns(const QImage &image)
{
    // Painted rows 3, 4, 5 and 9 give the runs [3, 5] and [9, 9]. One empty row is enough to start
    // a new run, so a detached accent or dot counts as a line of its own unless another letter
    // bridges the gap.
    QList<QPair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        bool painted = false;
        for (int x = 0; x < image.width() && !painted; ++x)
            painted = qAlpha(image.pixel(x, y)) > 96;
        if (painted && !runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else if (painted)
            runs.append({y, y});
    }
    return runs;
}

// Searches from the right and returns -1 for an image without ink. The alpha threshold is lower
// than the one for rows, so that the faint edge of a glyph still counts.
int lastPaintedColumn(const QImage &image)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 32)
                return x;
    return -1;
}

class DisplayTextField : public DisplayTest {
protected:
    // The result of the search is dereferenced at once, so the path must name an existing text
    // field.
    TextField &field(const char *path) { return *find<TextField>(QString::fromUtf8(path)); }
};

TEST_F(DisplayTextField, LinesLieTheStylesLineHeightPlusTheLeadingApart)
{
    TextField &details = field("panelBig/description_txt");
    details.setText(QStringLiteral("ТТТ\nТТТ\nТТТ"));
    // A qreal, so that the divisions below keep their fractions; at this zoom one image row is a
    // tenth of a unit.
    const qreal zoom = 10;
    const auto runs = paintedRuns(render(details, zoom));
    ASSERT_EQ(runs.size(), 3);
    // 11 * 1.075 + 2 = 13.825 units, or about 138 image rows between the tops of two lines.
    const qreal step = 11 * (0.851 + 0.224) + 2;
    EXPECT_NEAR((runs[1].first - runs[0].first) / zoom, step, 0.2);
    EXPECT_NEAR((runs[2].first - runs[0].first) / zoom, 2 * step, 0.2);
    // The capitals stand on the first baseline, one gutter and the ascent down.
    EXPECT_NEAR(runs[0].second / zoom, 2 + 11 * 0.851, 0.5);
}

TEST_F(DisplayTextField, TextThatDoesNotFitIsCutAtTheBox)
{
    struct Case {
        const char *path;
        const char *text;
        int lines;
    };
    const Case cases[] = {
        // Wider than the small title's 112 pixels: it wraps, one line shows.
        {"p1/title_txt", "воскресенье, вечер, +25° и снег", 1},
        {"p1/type_txt", "сильная гроза с градом и снегом и ливнем", 2},
        {"panelBig/description_txt", "1\n2\n3\n4\n5\n6", 4},
        {"panelBig/title_txt", "1\n2\n3\n4\n5\n6", 4},
        {"panelBig/type_txt", "1\n2\n3\n4", 2},
        {"panelBig/temp_txt", "+1°\n+2°", 1},
        {"banner/fault_txt", "Отсутствует связь с сервером", 1},
    };
    // The field's own count is checked against the lines really painted; the zoom of 4 keeps the
    // gaps between lines wide enough to be seen as empty rows.
    for (const Case &c : cases) {
        TextField &text = field(c.path);
        text.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(text.shownLineCount(), c.lines) << c.path;
        EXPECT_EQ(paintedRuns(render(text, 4)).size(), c.lines) << c.path;
    }
}

TEST_F(DisplayTextField, TheTemperatureStaysOnOneLineCutAtTheRightEdge)
{
    TextField &temp = field("panelBig/temp_txt");
    temp.setText(QStringLiteral("+1234567°"));
    const QImage wide = render(temp, 1);
    EXPECT_EQ(paintedRuns(wide).size(), 1);
    // Ink in the very last column shows that the text runs on past the edge.
    EXPECT_EQ(lastPaintedColumn(wide), wide.width() - 1); // cut, not wrapped
    EXPECT_EQ(temp.boxSize(), QSizeF(253.1, 107));
}

TEST_F(DisplayTextField, TheTemperatureIsSetTwoPixelsTighter)
{
    TextField &temp = field("panelBig/temp_txt");
    temp.setText(QStringLiteral("+88°"));
    const int tight = lastPaintedColumn(render(temp, 1));
    // Same style, box and text as the stage's field, to serve as the measure for text without the
    // tighter spacing.
    TextField plain(
        QStringLiteral("plain"), TextStyle::TemperatureBig, {2, 2}, temp.boxSize(), nullptr);
    plain.setText(temp.text());
    const int loose = lastPaintedColumn(render(plain, 1));
    // Three advances precede the last glyph, each 2 pixels shorter.
    EXPECT_NEAR(loose - tight, 6, 1);
}

TEST_F(DisplayTextField, AlignmentFollowsTheStyle)
{
    TextField &right = field("panelBig/description_txt");
    right.setText(QStringLiteral("ветер"));
    const QImage image = render(right, 1);
    // Right-aligned text ends one gutter of 2 before the edge of the box.
    EXPECT_NEAR(lastPaintedColumn(image), right.boxSize().width() - 2, 1.5);

    TextField &centred = field("p1/title_txt");
    centred.setText(QStringLiteral("среда"));
    const QImage middle = render(centred, 1);
    // The width stands for "not found yet" and keeps the outer loop going until a column with ink
    // is met.
    int first = middle.width();
    for (int x = 0; x < middle.width() && first == middle.width(); ++x)
        for (int y = 0; y < middle.height(); ++y)
            if (qAlpha(middle.pixel(x, y)) > 32)
                first = x;
    // The middle between the first and last inked columns must lie at half the box width, which
    // tests centring without knowing how wide the word is.
    EXPECT_NEAR((first + lastPaintedColumn(middle)) / 2.0, centred.boxSize().width() / 2, 1.5);
}

} // namespace
