#include "host/FormSettingsDialog.h"

#include "settings/TFormSettings.h"

namespace host {
namespace {

class FormSettingsDialog final : public SettingsDialog {
public:
    FormSettingsDialog(platform::Registry &registry, platform::Autostart &autostart,
        platform::MessageBox &messages)
        : m_form(registry, autostart, messages)
    { }
    bool run() override { return m_form.exec() == QDialog::Accepted; }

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
