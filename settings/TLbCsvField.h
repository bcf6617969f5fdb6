#pragma once

#include <QString>

namespace settings {

class TLbCsv;

// One column of the current record of a TLbCsv, by position.
class TLbCsvField {
public:
    TLbCsvField(TLbCsv &table, int index) : m_table(&table), m_index(index) {}

    int Index() const { return m_index; }
    QString FieldName() const;
    // The value's text; empty when there is no current record.
    QString AsString() const;
    // Throws "'%s' is not a valid integer value" when the text is not one.
    int AsInteger() const;
    // Only while the table is being edited or a record inserted.
    void SetAsString(const QString &text);
    void SetAsInteger(int value);

private:
    TLbCsv *m_table;
    int m_index;
};

} // namespace settings
