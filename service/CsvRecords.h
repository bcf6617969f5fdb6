#pragma once

#include <QByteArray>
#include <QList>

namespace service {

// Reads CSV text record by record: fields separated by commas, a field in
// double quotes may hold commas, line breaks and doubled quotes. Line breaks
// are \n or \r\n.
class CsvRecords {
public:
    explicit CsvRecords(const QByteArray &text) : m_text(text) { }

    // The next record's fields; false at the end of the text.
    bool next(QList<QByteArray> *fields);
    // The line on which the record last read began, from 1.
    int line() const { return m_recordLine; }

private:
    const QByteArray &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_recordLine = 0;
};

} // namespace service
