/*
 * Splits the text in one forward pass; each next() resumes just behind the line break that ended
 * the record before.
 */
#include "service/CsvRecords.h"

namespace service {

bool CsvRecords::next(QList<QByteArray> *fields)
{
    fields->clear();
    if (m_pos >= m_text.size())
        return false;
    m_recordLine = m_line;
    QByteArray field;
    bool quoted = false;
    while (m_pos < m_text.size()) {
        const char c = m_text.at(m_pos++);
        if (quoted) {
            // Looks one byte ahead, so "a""b" gives a"b.
            if (c == '"' && m_pos < m_text.size() && m_text.at(m_pos) == '"') {
                field += '"';
                ++m_pos;
            } else if (c == '"') {
                quoted = false;
            } else {
                m_line += c == '\n' ? 1 : 0;
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields->append(field);
            field.clear();
        } else if (c == '\n') {
            ++m_line;
            break;
        } else if (c != '\r') {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here; a blank line gives one empty field.
    fields->append(field);
    return true;
}

} // namespace service
