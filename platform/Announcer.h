#pragma once

#include <QWidget>

namespace platform {

// Says a short text to screen readers without taking the keyboard: an unseen
// notification among the window's parts that appears anew with each text,
// as screen readers speak a notification when it appears.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget &window);

    void announce(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace platform
