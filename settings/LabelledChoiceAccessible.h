#pragma once

class QComboBox;

namespace settings {

// Lets screen readers read a drop-down list as "label, chosen entry": it is
// named by the label whose buddy it is and exposes the chosen entry as its
// value and its text (where AT-SPI readers look for it). Qt's own reading on
// Linux names a list by its chosen entry and gives it no text.
void readAsLabelledChoice(QComboBox *list);

} // namespace settings
