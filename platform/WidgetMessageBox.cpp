#include "platform/WidgetMessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace platform {

void WidgetMessageBox::information(const QString &text)
{
    QMessageBox::information(nullptr, QGuiApplication::applicationDisplayName(), text);
}

void WidgetMessageBox::error(const QString &text)
{
    QMessageBox::critical(nullptr, QGuiApplication::applicationDisplayName(), text);
}

} // namespace platform
