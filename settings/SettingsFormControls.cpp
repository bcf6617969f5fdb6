#include "settings/SettingsFormControls.h"

#include "settings/LabelledButtonAccessible.h"
#include "settings/LabelledChoiceAccessible.h"
#include "settings/SpokenChoiceChanges.h"
#include "settings/UpdateInterval.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace settings {

namespace {

// The desktop's dialog font at a pixel height, so the fixed layout fits.
QFont dialogFont(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    return font;
}

template <typename Widget>
Widget *place(QWidget *parent, const char *name, QRect geometry, const QString &text = {})
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    if constexpr (!std::is_same_v<Widget, QComboBox>) {
        if constexpr (std::is_same_v<Widget, QGroupBox>)
            widget->setTitle(text);
        else
            widget->setText(text);
    }
    return widget;
}

// A control keeps its designed place and at least its designed width; when
// the desktop's font is wider than the one the layout was drawn for, it grows
// into the free room to its right, and only then takes a smaller font, so no
// text is cut off.
void fitText(QWidget *widget, int rightEdge)
{
    constexpr int kSmallestPixelSize = 9;
    const int room = rightEdge - widget->x();
    QFont font = widget->font();
    while (widget->sizeHint().width() > room && font.pixelSize() > kSmallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        widget->setFont(font);
    }
    widget->resize(std::clamp(widget->sizeHint().width(), widget->width(), room), widget->height());
}

// A drop-down that opens as a scrolling list of at most 20 entries, never
// one that covers the screen.
QComboBox *dropDown(QWidget *parent, const char *name, QRect geometry)
{
    constexpr int kVisibleEntries = 20;
    auto *list = place<QComboBox>(parent, name, geometry);
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    list->setMaxVisibleItems(kVisibleEntries);
    return list;
}

QComboBox *locationList(QWidget *parent, const char *name, QRect geometry)
{
    auto *list = dropDown(parent, name, geometry);
    list->setFont(dialogFont(12));
    list->setEnabled(false);
    return list;
}

QRadioButton *modeButton(QWidget *parent, const char *name, QRect geometry, const QString &text)
{
    auto *button = place<QRadioButton>(parent, name, geometry, text);
    button->setFont(dialogFont(12));
    return button;
}

} // namespace

SettingsFormControls::SettingsFormControls(QDialog &form)
{
    form.setFont(dialogFont(11));
    TntButton1 = place<QPushButton>(&form, "TntButton1", {129, 276, 77, 28},
                                    QStringLiteral("Сохранить"));
    TntButton2 = place<QPushButton>(&form, "TntButton2", {211, 276, 77, 28},
                                    QStringLiteral("Отменить"));
    // No default button: Enter presses only the focused one (see keyPressEvent).
    for (QPushButton *button : {TntButton1, TntButton2})
        button->setAutoDefault(false);

    TntGroupBox1 = place<QGroupBox>(&form, "TntGroupBox1", {8, 8, 279, 145},
                                    QStringLiteral("Основные настройки"));
    TntLabel6 = place<QLabel>(TntGroupBox1, "TntLabel6", {15, 26, 59, 13},
                              QStringLiteral("Автозапуск"));
    chkAutorun = place<QCheckBox>(TntGroupBox1, "chkAutorun", {100, 25, 173, 17},
                                  QStringLiteral("Запускать вместе с системой"));
    TntLabel1 = place<QLabel>(TntGroupBox1, "TntLabel1", {15, 53, 62, 13},
                              QStringLiteral("Обновление"));
    cmbUpdate = dropDown(TntGroupBox1, "cmbUpdate", {100, 50, 164, 21});
    cmbUpdate->addItems(UpdateInterval::texts());
    TntLabel2 = place<QLabel>(TntGroupBox1, "TntLabel2", {15, 80, 69, 13},
                              QStringLiteral("Отображение"));
    rbWindowBig = modeButton(TntGroupBox1, "rbWindowBig", {107, 79, 113, 17},
                             QStringLiteral("Большое окно"));
    rbWindowSmall = modeButton(TntGroupBox1, "rbWindowSmall", {107, 97, 113, 17},
                               QStringLiteral("Маленькое окно"));
    rbWindowNone = modeButton(TntGroupBox1, "rbWindowNone", {107, 115, 113, 17},
                              QStringLiteral("Не отображать"));

    TntGroupBox2 = place<QGroupBox>(&form, "TntGroupBox2", {8, 161, 279, 103},
                                    QStringLiteral("Местоположение"));
    TntLabel3 = place<QLabel>(TntGroupBox2, "TntLabel3", {15, 22, 36, 13},
                              QStringLiteral("Страна"));
    cmbCountries = locationList(TntGroupBox2, "cmbCountries", {100, 19, 164, 21});
    TntLabel4 = place<QLabel>(TntGroupBox2, "TntLabel4", {15, 47, 43, 13},
                              QStringLiteral("Область"));
    cmbRegions = locationList(TntGroupBox2, "cmbRegions", {100, 43, 164, 21});
    TntLabel5 = place<QLabel>(TntGroupBox2, "TntLabel5", {15, 71, 30, 13},
                              QStringLiteral("Город"));
    cmbCities = locationList(TntGroupBox2, "cmbCities", {100, 67, 164, 21});

    // Labels may reach the lists' column; the rest the group box's inner edge.
    constexpr int kListColumn = 98;
    constexpr int kInnerEdge = 275;
    for (QLabel *label : {TntLabel1, TntLabel2, TntLabel3, TntLabel4, TntLabel5, TntLabel6})
        fitText(label, kListColumn);
    const std::initializer_list<QWidget *> buttons{chkAutorun, rbWindowBig, rbWindowSmall,
                                                   rbWindowNone};
    for (QWidget *button : buttons)
        fitText(button, kInnerEdge);

    // Screen readers read each control with the label of its row: a list with
    // its chosen entry, the check box and the radio buttons with their texts.
    const std::pair<QLabel *, QComboBox *> named[] = {{TntLabel1, cmbUpdate},
        {TntLabel3, cmbCountries}, {TntLabel4, cmbRegions}, {TntLabel5, cmbCities}};
    for (const auto &[label, list] : named) {
        label->setBuddy(list);
        readAsLabelledChoice(list);
    }
    new SpokenChoiceChanges(form, {cmbUpdate, cmbCountries, cmbRegions, cmbCities});
    TntLabel6->setBuddy(chkAutorun);
    TntLabel2->setBuddy(rbWindowBig);
    readAsLabelledButton(chkAutorun, TntLabel6);
    for (QRadioButton *mode : {rbWindowBig, rbWindowSmall, rbWindowNone})
        readAsLabelledButton(mode, TntLabel2);
}

} // namespace settings
