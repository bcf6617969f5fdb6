// A catalogue table as the settings dialog reads it: the file opened as a
// read-only table and every value of every record read as text and number.
#include "FuzzTarget.h"

#include "platform/Error.h"
#include "settings/CsvDialect.h"
#include "settings/IntegerText.h"
#include "settings/TLbCsv.h"

#include <QFile>
#include <QTemporaryDir>

using settings::TLbCsv;
namespace csv = settings::csv;

namespace {

QString tablePath()
{
    static QTemporaryDir *const folder = new QTemporaryDir;
    return folder->filePath(QStringLiteral("table.csv"));
}

// Every value as text and as a number. Like the catalogue's walks, the ids
// are read until the first that is not a number, which throws.
void readRecords(TLbCsv &table)
{
    bool walking = true;
    for (table.First(); !table.Eof(); table.Next()) {
        for (int i = 0; i < table.FieldCount(); ++i)
            settings::parseInteger(table.Fields(i).AsString());
        try {
            if (walking)
                table.Fields(0).AsInteger();
        } catch (const platform::Error &) {
            walking = false;
        }
    }
}

// Every record's values are written so that they read back the same.
void checkLines(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines) {
        const QStringList values = csv::recordValues(line);
        fuzz::require(csv::recordValues(csv::recordLine(values)) == values,
            "a record's values change on their way back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(tablePath());
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(fuzz::bytes(data, size)) == qint64(size),
        "cannot write the table");
    file.close();
    TLbCsv table;
    table.SetTableName(file.fileName());
    table.SetReadOnly(true);
    try {
        table.Open();
    } catch (const platform::Error &) {
        return 0;
    }
    checkLines(table.Lines());
    readRecords(table);
    return 0;
}
