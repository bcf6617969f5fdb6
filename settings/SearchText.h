#pragma once

#include <QString>

namespace settings::SearchText {

// The form in which a city name and a typed query are compared: lower case,
// "ё" as "е", Latin accents dropped ("Zürich" as "zurich"), dashes,
// apostrophes and other punctuation as single spaces.
QString fold(const QString &text);

// A Latin spelling of a folded text in which spellings that sound alike meet:
// Cyrillic is transliterated ("обручево" as "obrucevo") and Latin spellings are
// folded the same way ("Obruchevo" too; "kh" as "h", "ts" as "c", "y" as "i",
// doubled letters as one), so that a name typed in one script finds the other.
QString soundKey(const QString &folded);

// The number of letters in a text.
int letterCount(const QString &text);

} // namespace settings::SearchText
