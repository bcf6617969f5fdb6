/*
 * Turns the graphics scene into text and an ordered list of controls. Top-level items are filtered
 * by visibility and by having something to say, then sorted into rows. The text of an item comes
 * from its override property or else from the text fields found anywhere beneath it. Every call
 * walks the scene afresh, so results follow its current state.
 */
#include "view/display/StageReading.h"

#include "view/display/Button.h"
#include "view/display/TextField.h"

#include <QGraphicsScene>

#include <algorithm>

namespace display::StageReading {
namespace {

// Within a part: the title, then the temperature, the description and the details.
const QStringList kFieldOrder {QStringLiteral("title_txt"), QStringLiteral("temp_txt"),
    QStringLiteral("type_txt"), QStringLiteral("description_txt")};
// Dynamic property that replaces the text gathered from an item's fields.
const char kSpokenText[] = "spokenText";

// Effective opacity includes the ancestors', so an item inside a faded-out parent is not seen.
bool seen(const QGraphicsItem &item)
{
    return item.isVisible() && item.effectiveOpacity() > 0;
}

// Rows of the layout are tens of units apart; parts of one row stand a few apart.
void sortByReadingOrder(QList<QGraphicsObject *> &items)
{
    // Heights 52 and 54 both round to row 5 and are ordered by x, while 56 falls in row 6.
    // Comparing rounded rows keeps the ordering consistent, which a "closer than" test between
    // pairs would not.
    const auto row = [](const QGraphicsObject *item) { return qRound(item->scenePos().y() / 10); };
    std::stable_sort(items.begin(), items.end(), [&row](const auto *a, const auto *b) {
        return row(a) != row(b) ? row(a) < row(b) : a->scenePos().x() < b->scenePos().x();
    });
}

// Collects fields at any depth, in child order; the search does not go below a field.
QList<const TextField *> fieldsOf(const QGraphicsItem &part)
{
    QList<const TextField *> fields;
    for (const QGraphicsItem *child : part.childItems()) {
        if (const auto *field = qobject_cast<const TextField *>(child->toGraphicsObject()))
            fields << field;
        else
            fields << fieldsOf(*child);
    }
    return fields;
}

qsizetype rank(const TextField *field)
{
    const auto at = kFieldOrder.indexOf(field->objectName());
    // Fields with other names rank after the listed ones, and the stable sort keeps them in child
    // order.
    return at < 0 ? kFieldOrder.size() : at;
}

// A text's lines as one phrase.
QString phrase(const QString &text)
{
    // "Ветер  5 м/с\n\nясно" becomes "Ветер 5 м/с, ясно": inner spaces are collapsed and blank
    // lines dropped.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.simplified();
    lines.removeAll(QString());
    return lines.join(QStringLiteral(", "));
}

} // namespace

QList<QGraphicsObject *> parts(const QGraphicsScene &scene)
{
    QList<QGraphicsObject *> found;
    for (QGraphicsItem *item : scene.items()) {
        QGraphicsObject *part = item->toGraphicsObject();
        // Only parentless items count, so a nested item is read once, within its top-level
        // ancestor.
        if (part && !item->parentItem() && seen(*item) && !text(*part).isEmpty())
            found << part;
    }
    sortByReadingOrder(found);
    return found;
}

QList<QGraphicsObject *> controls(const QGraphicsScene &scene)
{
    QList<QGraphicsObject *> found;
    for (QGraphicsItem *item : scene.items()) {
        const auto *button = qobject_cast<Button *>(item->toGraphicsObject());
        // Visibility alone is tested here, not opacity as for the parts.
        if (button && !button->spokenName().isEmpty() && item->isVisible())
            found << item->toGraphicsObject();
    }
    sortByReadingOrder(found);
    return found;
}

QString text(const QGraphicsObject &part)
{
    const QVariant spoken = part.property(kSpokenText);
    // A property set to an empty string still counts as valid; it silences the item, and parts()
    // then leaves it out.
    if (spoken.isValid())
        return spoken.toString();
    QList<const TextField *> fields = fieldsOf(part);
    std::stable_sort(fields.begin(), fields.end(),
        [](const TextField *a, const TextField *b) { return rank(a) < rank(b); });
    QStringList texts;
    for (const TextField *field : std::as_const(fields)) {
        // Lines cut off by the box are not read, as shownText() ends at the last drawn line.
        if (seen(*field))
            texts << phrase(field->shownText());
    }
    texts.removeAll(QString());
    return texts.join(QStringLiteral(", "));
}

QString place(const QGraphicsScene &scene)
{
    for (const QGraphicsItem *item : scene.items()) {
        const auto *field = qobject_cast<const TextField *>(item->toGraphicsObject());
        const QGraphicsObject *panel = item->parentObject();
        // Takes the first line of the full text, whether or not it is seen: "Омск\nсегодня" gives
        // "Омск".
        if (field && field->objectName() == u"title_txt" && panel
            && panel->objectName() == u"panelBig")
            return field->text().section(QLatin1Char('\n'), 0, 0).simplified();
    }
    return {};
}

} // namespace display::StageReading
