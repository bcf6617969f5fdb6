#include "platform/WidgetMessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace platform {
namespace {

void showBox(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
    // A box of fixed size: a title and a close button, nothing to maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.exec();
}

} // namespace

void WidgetMessageBox::information(const QString &text)
{
    showBox(QMessageBox::Information, text);
}

void WidgetMessageBox::error(const QString &text)
{
    showBox(QMessageBox::Critical, text);
}

} // namespace platform
