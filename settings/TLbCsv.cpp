#include "settings/TLbCsv.h"

#include "settings/CsvDialect.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>

namespace settings {

namespace {

Q_LOGGING_CATEGORY(lcCatalogue, "nimbolux.catalogue")

using platform::Error;

// Far above any catalogue; keeps a wrong file from filling the memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
constexpr qint64 kReadChunk = 1024 * 1024;

Error indexError(int index)
{
    return Error(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

TLbCsv::TLbCsv(QString name) : m_name(std::move(name)) { }

TLbCsv::~TLbCsv()
{
    // A destructor is noexcept by default, so an Error escaping from the write-back in Close would
    // end the program.
    try {
        Close();
    } catch (const Error &error) {
        qCWarning(lcCatalogue).noquote() << error.message();
    }
}

void TLbCsv::SetTableName(const QString &tableName)
{
    if (tableName == m_tableName)
        return;
    // Must run before the name changes, since write errors quote m_tableName. If it throws, the
    // old name stays and the table is closed.
    Close();
    m_tableName = tableName;
}

void TLbCsv::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

QByteArray TLbCsv::readFile(const QString &path)
{
    QFile file(path);
    const auto openError = [&](const QString &reason) {
        return Error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
    };
    if (const QString reason = platform::openRegularFile(file); !reason.isEmpty())
        throw openError(reason);
    // The loop lets content pass the limit by at most one piece, which is how the size check below
    // recognises an oversized file; exactly 64 MiB is still accepted.
    QByteArray content;
    // In pieces, so that a huge file or a device without end stops at the limit.
    for (QByteArray piece; content.size() <= kMaxFileSize;) {
        piece = file.read(kReadChunk);
        if (piece.isEmpty())
            break;
        content += piece;
    }
    // An empty piece means either the end of the file or a failed read, and only the error state
    // tells them apart.
    if (file.error() != QFileDevice::NoError)
        throw openError(file.errorString());
    if (content.size() > kMaxFileSize)
        throw openError(QStringLiteral("File is too large"));
    return content;
}

void TLbCsv::Open()
{
    if (Active())
        return;
    const QByteArray content = readFile(m_tableName);
    QList<QByteArray> lines = csv::splitLines(content);
    if (lines.isEmpty())
        throw indexError(0);
    QStringList columns = csv::headerNames(lines.first());
    QSet<QString> seen;
    for (const QString &column : columns) {
        if (column.isEmpty()) {
            const QString prefix = m_name.isEmpty() ? QString() : m_name + QStringLiteral(": ");
            throw Error(prefix + QStringLiteral("Field name missing"));
        }
        // Names are compared without regard to case, so a header with both "Id" and "ID" is
        // refused.
        if (seen.contains(column.toCaseFolded()))
            throw Error(QStringLiteral("A component named %1 already exists")
                            .arg(platform::excerpt(column)));
        seen.insert(column.toCaseFolded());
    }

    m_lines = std::move(lines);
    m_columns = std::move(columns);
    // Kept absolute so that the write-back reaches the same file even if the working directory
    // changes while the table is open.
    m_openedPath = QFileInfo(m_tableName).absoluteFilePath();
    // Has to precede the lines below, because RecordCount returns 0 while the state is Inactive.
    m_state = State::Browse;
    m_current = RecordCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = RecordCount() == 0;
    fetch();
}

void TLbCsv::Close()
{
    if (!Active())
        return;
    try {
        // Writes m_lines and not m_buffer, which is why an unposted edit is lost here. It must
        // come before reset, which clears the lines.
        if (!m_readOnly)
            writeBack();
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

void TLbCsv::First()
{
    checkActive();
    checkBrowseMode();
    m_current = RecordCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = RecordCount() == 0;
    fetch();
}

void TLbCsv::Next()
{
    checkActive();
    checkBrowseMode();
    if (m_current < RecordCount() - 1) {
        ++m_current;
        m_bof = false;
        fetch();
    } else {
        // The cursor stays on the last record and only the flag changes, so a loop that runs until
        // Eof handles the last record before it stops. On an empty table m_current is -1 and this
        // branch is taken at once.
        m_eof = true;
    }
}

void TLbCsv::Prior()
{
    checkActive();
    checkBrowseMode();
    if (m_current > 0) {
        --m_current;
        m_eof = false;
        fetch();
    } else {
        m_bof = true;
    }
}

void TLbCsv::Last()
{
    checkActive();
    checkBrowseMode();
    m_current = RecordCount() - 1;
    m_eof = true;
    m_bof = RecordCount() == 0;
    fetch();
}

int TLbCsv::RecNo() const
{
    if (!Active())
        return -1;
    // The new record has no line yet, so its future position is reported: appending to two records
    // gives 3.
    if (m_state == State::Insert)
        return m_insertAt + 1;
    return m_current < 0 ? 1 : m_current + 1;
}

void TLbCsv::SetRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    if (recNo < 1 || recNo > RecordCount())
        return;
    m_current = recNo - 1;
    m_eof = m_bof = false;
    fetch();
}

TLbCsvField TLbCsv::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        throw indexError(index);
    return TLbCsvField(*this, index);
}

QString TLbCsv::FieldName(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw indexError(index);
    return m_columns[index];
}

void TLbCsv::Edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    checkCanModify();
    // With no record to edit, the call starts an insert at position 0, and a later Post adds the
    // first record.
    if (RecordCount() == 0) {
        startInsert(0);
        return;
    }
    m_state = State::Edit;
    m_modified = false;
}

void TLbCsv::Insert()
{
    checkActive();
    checkBrowseMode();
    checkCanModify();
    // The new record goes in front of the current one; on an empty table the cursor is -1 and is
    // raised to 0.
    startInsert(std::max(m_current, 0));
}

void TLbCsv::Append()
{
    checkActive();
    checkBrowseMode();
    checkCanModify();
    startInsert(RecordCount());
}

void TLbCsv::Delete()
{
    checkActive();
    if (m_state == State::Insert) {
        Cancel();
        return;
    }
    checkCanModify();
    if (RecordCount() == 0)
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    m_state = State::Browse;
    m_modified = false;
    m_lines.removeAt(m_current + 1);
    // RecordCount is already one lower here. Deleting the last of three records gives min(2, 1) =
    // 1, the new last record; deleting the only one gives min(0, -1) = -1, no record.
    m_current = std::min(m_current, RecordCount() - 1);
    m_eof = m_bof = RecordCount() == 0;
    fetch();
}

void TLbCsv::Post()
{
    checkActive();
    if (m_state == State::Edit) {
        m_lines[m_current + 1] = csv::recordLine(m_buffer);
    } else if (m_state == State::Insert) {
        // Appending to two records has m_insertAt = 2, so the line goes in at index 3, the end of
        // the list.
        m_lines.insert(m_insertAt + 1, csv::recordLine(m_buffer));
        m_current = m_insertAt;
        m_eof = m_bof = false;
    }
    m_state = State::Browse;
    m_modified = false;
    fetch();
}

void TLbCsv::Cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_state = State::Browse;
    m_modified = false;
    // Parses the stored line again, which discards the edited values. After a cancelled insert
    // this returns to the record that was current before, as startInsert leaves m_current alone.
    fetch();
}

QString TLbCsv::value(int column) const
{
    return m_buffer.value(column);
}

void TLbCsv::setValue(int column, const QString &text)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    // A record never spans lines, so a line break could not be read back.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        throw Error(
            QStringLiteral("'%1' holds a line break").arg(platform::excerpt(m_columns[column])));
    m_buffer[column] = text;
    // Set even when the text equals the old value, so the record will be posted, not cancelled,
    // when the cursor moves.
    m_modified = true;
}

void TLbCsv::checkActive() const
{
    if (!Active())
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TLbCsv::checkCanModify() const
{
    if (m_readOnly)
        throw Error(QStringLiteral("Cannot modify a read-only dataset"));
}

// Lets navigation and inserts start from Browse. An inserted record that was given no value is
// dropped here and leaves no empty line behind.
void TLbCsv::checkBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (m_modified)
        Post();
    else
        Cancel();
}

void TLbCsv::fetch()
{
    const bool onRecord = m_current >= 0 && m_current < RecordCount();
    m_buffer = onRecord ? csv::recordValues(m_lines[m_current + 1]) : QStringList();
    // Missing values read empty; values beyond the header are ignored.
    m_buffer.resize(m_columns.size());
}

void TLbCsv::startInsert(int position)
{
    m_state = State::Insert;
    m_insertAt = position;
    m_modified = false;
    m_buffer = QStringList(m_columns.size());
}

void TLbCsv::writeBack() const
{
    QSaveFile file(m_openedPath);
    bool written = file.open(QIODevice::WriteOnly);
    // Stops at the first failed write. Without a commit, QSaveFile discards its temporary file and
    // the target keeps its old content.
    for (qsizetype i = 0; written && i < m_lines.size(); ++i)
        written = file.write(m_lines[i]) >= 0 && file.write("\r\n", 2) == 2;
    if (!written || !file.commit())
        throw Error(
            QStringLiteral("Cannot create file \"%1\". %2").arg(m_tableName, file.errorString()));
}

void TLbCsv::reset()
{
    m_state = State::Inactive;
    m_lines.clear();
    m_columns.clear();
    m_buffer.clear();
    m_current = m_insertAt = -1;
    m_eof = m_bof = true;
    m_modified = false;
}

} // namespace settings
