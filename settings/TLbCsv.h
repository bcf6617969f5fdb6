#pragma once

#include "settings/TLbCsvField.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace settings {

// A table over one comma-separated file (dialect in CsvDialect.h). The whole
// file is read once per open and held as lines: line 0 names the columns,
// every further line is one record. Closing writes the lines back, each ending
// in CR LF, unless the table is read-only; lines never posted go back exactly as
// read, and the file is replaced atomically so a failed write leaves it whole.
// Every failure is a platform::Error with the user-facing text.
class TLbCsv {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // `name` is the component's name, shown in front of header errors.
    explicit TLbCsv(QString name = {});
    // Closes an open table; a failed write-back is logged, not raised.
    ~TLbCsv();
    TLbCsv(const TLbCsv &) = delete;
    TLbCsv &operator=(const TLbCsv &) = delete;

    const QString &Name() const { return m_name; }
    const QString &TableName() const { return m_tableName; }
    // A different name closes the table first (with its write-back).
    void SetTableName(const QString &tableName);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    bool Active() const { return m_state != State::Inactive; }
    void SetActive(bool active);
    // Does nothing on an open table: the file is read once per open.
    void Open();
    // The whole of the file at `path`, with the errors Open raises for it.
    static QByteArray readFile(const QString &path);
    // Drops an unposted edit, writes back unless read-only, then closes; the
    // table is closed even when the write fails.
    void Close();
    State state() const { return m_state; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecordCount() const { return Active() ? static_cast<int>(m_lines.size()) - 1 : 0; }
    // 1-based position of the current record; 1 on an empty table, -1 closed.
    int RecNo() const;
    // Ends an edit, then moves to record `recNo`; out-of-range numbers do nothing.
    void SetRecNo(int recNo);

    // The lines as read, line 0 the header: for a quick look over a large
    // table before its records are parsed.
    const QList<QByteArray> &Lines() const { return m_lines; }

    int FieldCount() const { return static_cast<int>(m_columns.size()); }
    // The column at `index` (from 0); "List index out of bounds (%d)" otherwise.
    TLbCsvField Fields(int index);
    QString FieldName(int index) const;

    void Edit();
    void Insert();
    void Append();
    void Delete();
    // Writes the record being edited or inserted into its line, in the written
    // form, also when no value changed.
    void Post();
    void Cancel();
    bool Modified() const { return m_modified; }

private:
    friend class TLbCsvField;

    QString value(int column) const;
    void setValue(int column, const QString &text);
    void checkActive() const;
    void checkCanModify() const;
    // Posts a changed edit, cancels an unchanged one.
    void checkBrowseMode();
    void fetch();
    void startInsert(int position);
    void writeBack() const;
    void reset();

    QString m_name;
    QString m_tableName;
    QString m_openedPath;
    bool m_readOnly = false;
    State m_state = State::Inactive;
    QList<QByteArray> m_lines;
    QStringList m_columns;
    // The record under the cursor (or being edited), one value per column.
    QStringList m_buffer;
    int m_current = -1;
    int m_insertAt = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_modified = false;
};

} // namespace settings
