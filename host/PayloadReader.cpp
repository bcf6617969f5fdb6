/*
 * Scans the payload in one pass, with m_pos moving only forward. items() picks the quoted or plain
 * reader by an item's first character, and each reader leaves m_pos just past its item, where the
 * separator is looked for.
 */
#include "host/PayloadReader.h"

namespace host {
namespace {

constexpr QChar kDelimiter = u',';
constexpr QChar kQuote = u'|';

bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

class PayloadScanner {
public:
    explicit PayloadScanner(const QString &text) : m_text(text) { }

    QStringList items()
    {
        QStringList result;
        skipBlanks();
        // Each round moves on: a plain item that meets a "," at once is empty, and the "," is then
        // consumed, so "a,,b" gives "a", "" and "b". Blanks alone also part items: "a b" gives
        // two.
        while (!atEnd()) {
            result << (current() == kQuote ? quotedItem() : plainItem());
            skipBlanks();
            if (!atEnd() && current() == kDelimiter) {
                // In "a, " the "," is not the last character, so no empty item is added.
                if (m_pos == m_text.size() - 1)
                    result << QString();
                ++m_pos;
                skipBlanks();
            }
        }
        return result;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar current() const { return m_text.at(m_pos); }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(current()))
            ++m_pos;
    }

    QString plainItem()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && current() != kDelimiter && !isBlank(current()))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    QString quotedItem()
    {
        QString item;
        ++m_pos; // the opening quote
        while (!atEnd()) {
            const QChar c = current();
            ++m_pos;
            if (c != kQuote) {
                item += c;
            } else if (!atEnd() && current() == kQuote) {
                item += kQuote;
                ++m_pos;
            } else {
                return item;
            }
        }
        item.chop(1); // unclosed: the last character is taken for the missing quote
        return item;
    }

    // A reference, so the scanner must not outlive the string it was given.
    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

QStringList readPayloadItems(const QString &payload)
{
    return PayloadScanner(payload).items();
}

} // namespace host
