#pragma once

#include <QList>
#include <QString>

class QGraphicsObject;
class QGraphicsScene;

namespace display {

// The stage as it is read aloud: its parts in the order they are drawn, from
// the top row down and from the left, each as one unit of text, and its
// keyboard controls. A part is an item of the scene's top level that shows
// text fields; one with a "spokenText" property says that instead.
namespace StageReading {

// The parts that have something to say now.
QList<QGraphicsObject *> parts(const QGraphicsScene &scene);
// The buttons with a spoken name, shown now.
QList<QGraphicsObject *> controls(const QGraphicsScene &scene);
// The part's texts, in the order the eye takes them: title, temperature,
// description, details; lines and texts apart by ", ".
QString text(const QGraphicsObject &part);
// The place named by the big panel's title, empty before the first forecast.
QString place(const QGraphicsScene &scene);

} // namespace StageReading
} // namespace display
