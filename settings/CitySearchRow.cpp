/*
 * Makes room for a search row by shifting the group and both buttons down 29 pixels, then puts the
 * label and the field where the group began. The form's own size is left alone here; the form owns
 * both new widgets as their parent.
 */
#include "settings/CitySearchRow.h"

#include "settings/SettingsFormControls.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace settings {

CitySearchRow::CitySearchRow(
    QDialog &form, const SettingsFormControls &controls, CitySearchField::Finder finder)
    : lblCitySearch(new QLabel(QStringLiteral("Найти город"), &form)),
      edtCitySearch(new CitySearchField(std::move(finder), &form))
{
    QGroupBox *group = controls.TntGroupBox2;
    // Read before the move, since the new row takes the group's old top.
    const int top = group->y();
    for (QWidget *below :
        {static_cast<QWidget *>(group), static_cast<QWidget *>(controls.TntButton1),
            static_cast<QWidget *>(controls.TntButton2)})
        below->move(below->x(), below->y() + kHeight);

    // The label's and the field's columns are those of the group's labels and lists.
    const QPoint column = group->pos();
    lblCitySearch->setObjectName(QStringLiteral("lblCitySearch"));
    // 13 pixels high and 4 below the top, the label is centred on the 21-pixel field.
    lblCitySearch->setGeometry(column.x() + 15, top + 4, 80, 13);
    lblCitySearch->setBuddy(edtCitySearch);
    edtCitySearch->setObjectName(QStringLiteral("edtCitySearch"));
    edtCitySearch->setGeometry(column.x() + 100, top, 164, 21);
}

} // namespace settings
