#pragma once

class QAbstractButton;
class QLabel;

namespace settings {

// Lets screen readers read a check box or radio button with the label of its
// row ("Автозапуск", "Отображение") before its own text: a radio button is
// labelled by it alone, as its group's label, in place of the group box
// around it (which the reader names once, on entering); a check box takes
// it into its name ("Автозапуск, Запускать вместе с системой").
void readAsLabelledButton(QAbstractButton *button, QLabel *rowLabel);

} // namespace settings
