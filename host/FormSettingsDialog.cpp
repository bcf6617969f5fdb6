#include "host/FormSettingsDialog.h"

#include "settings/TFormSettings.h"

#include <QEventLoop>

namespace host {
namespace {

class FormSettingsDialog final : public SettingsDialog {
public:
    FormSettingsDialog(platform::Registry &registry, platform::Autostart &autostart,
        platform::MessageBox &messages)
        : m_form(registry, autostart, messages)
    { }
    bool run() override
    {
        // Modal to nothing: the tray icon and its menu stay usable while the
        // dialog is open (the host keeps it single).
        QEventLoop loop;
        QObject::connect(&m_form, &QDialog::finished, &loop, &QEventLoop::quit);
        m_form.show();
        loop.exec();
        return m_form.result() == QDialog::Accepted;
    }

private:
    settings::TFormSettings m_form;
};

} // namespace

SettingsDialogFactory formSettingsFactory(
    platform::Registry &registry, platform::Autostart &autostart, platform::MessageBox &messages)
{
    return [&registry, &autostart, &messages]() -> std::unique_ptr<SettingsDialog> {
        return std::make_unique<FormSettingsDialog>(registry, autostart, messages);
    };
}

} // namespace host
