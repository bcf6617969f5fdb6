// The floor any Qt tray program pays, which the tray program's start-up,
// memory and idle figures are compared with: a QApplication, a tray icon with
// a three-item menu, and a hidden 470 x 407 view of a shadowed card with three
// texts. A click on the icon shows the view or hides it again. It says
// "Start-up complete" on stderr once its event loop first waits.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

QIcon trayPicture()
{
    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xf2, 0xb7, 0x05));
    painter.drawEllipse(3, 3, 16, 16);
    return QIcon(picture);
}

void addCard(QGraphicsScene &scene)
{
    auto *card = scene.addRect(10, 10, 450, 210, Qt::NoPen, QColor(0x1c, 0x9a, 0xc4));
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(10);
    shadow->setOffset(1, 1);
    card->setGraphicsEffect(shadow);
    const char *texts[] = {"Москва", "+21°", "ясно, ветер 3 м/с"};
    int y = 20;
    for (const char *text : texts) {
        auto *item = new QGraphicsSimpleTextItem(QString::fromUtf8(text), card);
        item->setBrush(Qt::white);
        item->setPos(20, y);
        y += 50;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QMenu menu;
    menu.addAction(QStringLiteral("Показать"));
    menu.addAction(QStringLiteral("Настройки"));
    menu.addAction(QStringLiteral("Выход"), &application, &QCoreApplication::quit);

    QGraphicsScene scene(0, 0, 470, 407);
    addCard(scene);
    QGraphicsView view(&scene);
    view.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    view.setFixedSize(470, 407);

    QSystemTrayIcon tray(trayPicture());
    tray.setContextMenu(&menu);
    tray.setToolTip(QStringLiteral("Прогноз погоды"));
    QObject::connect(&tray, &QSystemTrayIcon::activated, [&view](auto reason) {
        if (reason != QSystemTrayIcon::Trigger)
            return;
        if (view.isVisible())
            return view.hide();
        const QRect screen = view.screen()->availableGeometry();
        view.move(screen.right() - view.width(), screen.bottom() - view.height());
        view.show();
    });
    tray.show();

    auto *dispatcher = QAbstractEventDispatcher::instance();
    QMetaObject::Connection waiting;
    waiting = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&waiting] {
        QObject::disconnect(waiting);
        std::fputs("Start-up complete\n", stderr);
    });
    return application.exec();
}
