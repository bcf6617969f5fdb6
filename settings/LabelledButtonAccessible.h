#pragma once

class QAbstractButton;
class QLabel;

namespace settings {

// Lets screen readers read a check box or radio button with the label of its
// row ("Автозапуск", "Отображение") before its own text, as the label of the
// group it starts: the label becomes its only "labelled by" relation, in place
// of the group box around it, which the reader names once on entering.
void readAsLabelledButton(QAbstractButton *button, QLabel *rowLabel);

} // namespace settings
