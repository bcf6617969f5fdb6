#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace settings {

// The settings dialog's controls, placed at fixed pixel positions on a fixed
// 295 x 312 client area, each named, with their texts and screen reading. The
// dialog owns them (Qt parent); this only keeps the pointers.
struct SettingsFormControls {
    explicit SettingsFormControls(QDialog &form);

    QPushButton *TntButton1;
    QPushButton *TntButton2;
    QGroupBox *TntGroupBox1;
    QLabel *TntLabel6;
    QCheckBox *chkAutorun;
    QLabel *TntLabel1;
    QComboBox *cmbUpdate;
    QLabel *TntLabel2;
    QRadioButton *rbWindowBig;
    QRadioButton *rbWindowSmall;
    QRadioButton *rbWindowNone;
    QGroupBox *TntGroupBox2;
    QLabel *TntLabel3;
    QComboBox *cmbCountries;
    QLabel *TntLabel4;
    QComboBox *cmbRegions;
    QLabel *TntLabel5;
    QComboBox *cmbCities;
};

} // namespace settings
