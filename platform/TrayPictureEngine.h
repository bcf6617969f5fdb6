#pragma once

#include <QIconEngine>

namespace platform {

// A tray picture as an icon that is drawn afresh at whatever size the tray
// asks for: an XEmbed tray paints it at its slot's size, a StatusNotifierItem
// host receives pixmaps at the sizes listed here, and HiDPI screens ask for
// the device pixels. Drawing is TrayPictureDrawing's.
class TrayPictureEngine final : public QIconEngine {
public:
    TrayPictureEngine(int picture, QString temperature);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    int m_picture;
    QString m_temperature;
};

} // namespace platform
