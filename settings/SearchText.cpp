/*
 * Builds the two forms in which place names and queries are compared. fold evens out case, accents
 * and punctuation; soundKey then turns the folded text into a Latin key by transliteration,
 * replacement rules and the merging of repeated characters. soundKey relies on fold having run,
 * because its letter table holds lower-case letters only and the plain space is the one separator
 * it drops.
 */
#include "settings/SearchText.h"

#include <QHash>

#include <array>
#include <utility>

namespace settings::SearchText {
namespace {

// Lets fold keep such letters whole: "й" would otherwise decompose into "и" and a mark, and lose
// the mark.
bool isCyrillic(QChar c)
{
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
}

// Russian letters in the spelling that Latin names of Russian places mostly
// use; letters of other Cyrillic alphabets by their nearest sound.
const QHash<QChar, QString> &cyrillicSpellings()
{
    // Built on the first call and kept. The hard and soft signs map to an empty string, which
    // removes them; a character missing from the table would be kept.
    static const QHash<QChar, QString> spellings = [] {
        // clang-format off
        static constexpr std::pair<char16_t, const char *> kTable[] = {
            {u'а', "a"}, {u'б', "b"}, {u'в', "v"}, {u'г', "g"}, {u'д', "d"}, {u'е', "e"},
            {u'ж', "zh"}, {u'з', "z"}, {u'и', "i"}, {u'й', "y"}, {u'к', "k"}, {u'л', "l"},
            {u'м', "m"}, {u'н', "n"}, {u'о', "o"}, {u'п', "p"}, {u'р', "r"}, {u'с', "s"},
            {u'т', "t"}, {u'у', "u"}, {u'ф', "f"}, {u'х', "kh"}, {u'ц', "ts"}, {u'ч', "ch"},
            {u'ш', "sh"}, {u'щ', "shch"}, {u'ъ', ""}, {u'ы', "y"}, {u'ь', ""}, {u'э', "e"},
            {u'ю', "yu"}, {u'я', "ya"}, {u'і', "i"}, {u'ї', "yi"}, {u'є', "ye"}, {u'ґ', "g"},
            {u'ў', "u"}, {u'ј', "j"}, {u'љ', "lj"}, {u'њ', "nj"}, {u'ћ', "c"}, {u'ђ', "dj"},
            {u'џ', "dz"}, {u'ѓ', "g"}, {u'ќ', "k"}, {u'ѕ', "dz"}, {u'ә', "a"}, {u'ғ', "g"},
            {u'қ', "k"}, {u'ң', "n"}, {u'ө', "o"}, {u'ұ', "u"}, {u'ү', "u"}, {u'һ', "h"},
        };
        // clang-format on
        QHash<QChar, QString> table;
        for (const auto &[letter, latin] : kTable)
            table.insert(QChar(letter), QString::fromLatin1(latin));
        return table;
    }();
    return spellings;
}

// Latin spellings of one sound, longest first within each group of rules.
// clang-format off
constexpr std::pair<const char *, const char *> kSameSounds[] = {
    {"shch", "sch"}, {"kh", "h"}, {"ts", "c"}, {"tz", "c"}, {"ck", "k"}, {"ph", "f"},
    {"x", "ks"}, {"q", "k"}, {"w", "v"}, {"ie", "i"}, {"ye", "e"}, {"yo", "e"},
    {"j", "i"}, {"y", "i"},
};
// clang-format on

} // namespace

QString fold(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    bool space = true; // no leading space
    const auto put = [&](QChar c) {
        if (c.isLetterOrNumber()) {
            folded += c;
            // A combining mark is dropped without a space, so "ü", decomposed into "u" and its
            // mark, does not split the word. Other signs become one space however many follow each
            // other.
            space = false;
        } else if (!space && c.category() != QChar::Mark_NonSpacing) {
            folded += QLatin1Char(' ');
            space = true;
        }
    };
    for (const QChar original : text) {
        // Lowered before the tests, so "Ё" takes the "ё" branch too. Decomposed parts are lowered
        // again, as a sign such as "™" yields capitals.
        const QChar c = original.toLower();
        if (c == QChar(u'ё'))
            put(QChar(u'е'));
        else if (isCyrillic(c) || c.decompositionTag() == QChar::NoDecomposition)
            put(c);
        else
            for (const QChar part : c.decomposition())
                put(part.toLower());
    }
    // Runs of separators were already merged, so at most one space can be left at the end. A text
    // of punctuation alone gives an empty string.
    if (folded.endsWith(QLatin1Char(' ')))
        folded.chop(1);
    return folded;
}

QString soundKey(const QString &folded)
{
    QString latin;
    latin.reserve(folded.size() + folded.size() / 2);
    const QHash<QChar, QString> &spellings = cyrillicSpellings();
    for (const QChar c : folded) {
        // Spaces are left out of the key, so "new york" and "newyork" meet.
        const auto spelling = spellings.constFind(c);
        if (spelling != spellings.cend())
            latin += *spelling;
        else if (c != QLatin1Char(' '))
            latin += c;
    }
    // Each rule runs over the whole text and sees the result of the rules before it, so their
    // order matters. "yekaterinburg" becomes "ekaterinburg" by "ye"; were "y" replaced first, it
    // would become "iekaterinburg" and miss that rule.
    for (const auto &[from, to] : kSameSounds)
        latin.replace(QLatin1String(from), QLatin1String(to));
    QString key;
    key.reserve(latin.size());
    // Merged after the rules, so that doubles they produce go as well: "belyy" turns into "belii"
    // and then "beli", the same key as "bely".
    for (const QChar c : latin) {
        if (key.isEmpty() || key.back() != c)
            key += c;
    }
    return key;
}

int letterCount(const QString &text)
{
    int letters = 0;
    for (const QChar c : text)
        letters += c.isLetter() ? 1 : 0;
    return letters;
}

} // namespace settings::SearchText
