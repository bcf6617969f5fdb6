#pragma once

#include "settings/CitySearchField.h"

class QDialog;
class QLabel;

namespace settings {

struct SettingsFormControls;

// The row "Найти город" above the location group: a label and the search
// field in the columns of the lists' labels and lists. The location group and
// the buttons move down by the row's height, keeping their sizes and their
// places relative to each other; the dialog grows by as much.
struct CitySearchRow {
    static constexpr int kHeight = 29;

    CitySearchRow(
        QDialog &form, const SettingsFormControls &controls, CitySearchField::Finder finder);

    QLabel *lblCitySearch;
    CitySearchField *edtCitySearch;
};

} // namespace settings
