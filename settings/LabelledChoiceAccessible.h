#pragma once

class QComboBox;

namespace settings {

// Lets screen readers read a drop-down list as "label, combo box, chosen
// entry" and hear each new entry: it is labelled by the label whose buddy it
// is (and not by its group box), and named by the chosen entry, which is also
// its value and its text (where AT-SPI readers look for it). Qt's own reading
// gives it no text and adds the group box to every list's label.
void readAsLabelledChoice(QComboBox *list);

} // namespace settings
