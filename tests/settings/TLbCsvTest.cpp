/*
 * Drives a CSV table through its whole life against real files in a temporary folder: naming,
 * opening, moving the cursor, editing, posting and closing. The fixture writes the input bytes,
 * the table reads them on opening, and closing a writable table puts its lines back, so many cases
 * end by comparing the file byte for byte. Failures are checked by their exact message text. A
 * table has to be open before its cursor or values are used, and values can be set only between an
 * edit, insert or append and the matching post or cancel.
 */
#include "settings/TLbCsv.h"

#include "platform/Error.h"

#include "CsvFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using settings::TLbCsv;
using csvfiles::strings;

class TLbCsvTest : public testing::Test {
protected:
    // Writes `content` to a file of the temporary folder and names it in the table.
    QString file(const QByteArray &content, const char *name = "table.csv")
    {
        // Setting the name closes an open table and writes it back to its old path, so a case that
        // switches files while open passes another name to keep the two contents apart.
        const QString path = dir.filePath(QString::fromLatin1(name));
        csvfiles::write(path, content);
        table.SetTableName(path);
        return path;
    }

    // The error text of `action`, empty when it succeeded.
    template <typename Action>
    static QString errorOf(Action action)
    {
        // Only platform::Error is turned into text; an exception of another type leaves the helper
        // and fails the test. An error with an empty message would look like success.
        try {
            action();
        } catch (const platform::Error &error) {
            return error.message();
        }
        return {};
    }

    // Every record's values, walking from the first to the end.
    QList<QStringList> walk()
    {
        // Restarts at the first record and leaves the cursor past the end, where Fields() still
        // reads the last record. FieldCount() sets the width of each row, whatever the line in the
        // file holds.
        QList<QStringList> rows;
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList row;
            for (int i = 0; i < table.FieldCount(); ++i)
                row << table.Fields(i).AsString();
            rows << row;
        }
        return rows;
    }

    // Members are destroyed in reverse order, so a table still open at the end of a test writes
    // back while its folder exists.
    QTemporaryDir dir;
    TLbCsv table{QStringLiteral("csvTest")};
};

TEST_F(TLbCsvTest, OpenFailuresNameTheirCauseAndLeaveTheTableClosed)
{
    // Content made only of line breaks has no header line and fails like an empty file. A trailing
    // comma counts as one more, nameless field. Name and NAME clash because case is ignored, and
    // the message quotes the later spelling.
    const struct {
        const char *content;
        const char *error;
    } cases[] = {
        {"", "List index out of bounds (0)"},
        {"\r\n\n\r", "List index out of bounds (0)"},
        {"id,,name\r\n", "csvTest: Field name missing"},
        {"id,name,\r\n1,a\r\n", "csvTest: Field name missing"},
        {"id,Name,NAME\r\n", "A component named NAME already exists"},
    };
    for (const auto &c : cases) {
        file(c.content);
        EXPECT_EQ(errorOf([&] { table.Open(); }), QString::fromLatin1(c.error)) << c.content;
        EXPECT_FALSE(table.Active());
    }
}

TEST_F(TLbCsvTest, LongTextsInMessagesAreCutToAReadableLength)
{
    // That is 1,048,576 digits; a message shows the first 80 characters followed by an ellipsis.
    const QByteArray longText(1 << 20, '7');
    const QString shown = QString(80, QLatin1Char('7')) + QChar(0x2026);
    file("id," + longText + "," + longText + "\r\n");
    EXPECT_EQ(errorOf([&] { table.Open(); }),
              QStringLiteral("A component named %1 already exists").arg(shown));

    // Eighty characters are shown whole.
    file("id,name\r\n1," + longText + "x\r\n" + "2," + QByteArray(79, '7') + "x\r\n");
    // The first value has 1,048,577 characters and is cut. The second is 79 digits and an x,
    // exactly 80, so it appears without an ellipsis.
    table.Open();
    EXPECT_EQ(errorOf([&] { table.Fields(1).AsInteger(); }),
              QStringLiteral("'%1' is not a valid integer value").arg(shown));
    table.Next();
    EXPECT_EQ(errorOf([&] { table.Fields(1).AsInteger(); }),
              QStringLiteral("'%1x' is not a valid integer value").arg(QString(79, QLatin1Char('7'))));
}

TEST_F(TLbCsvTest, MissingFileKeepsThePathAsWrittenAndIsNeverCreated)
{
    // A relative path must show up in the message unchanged, not made absolute.
    table.SetTableName(QStringLiteral("data/none.csv"));
    EXPECT_EQ(errorOf([&] { table.Open(); }),
              QStringLiteral("Cannot open file \"data/none.csv\". No such file or directory"));
    // Closing after a failed opening must neither raise nor write, or the missing file would come
    // into being here.
    table.Close();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("data/none.csv")));
}

TEST_F(TLbCsvTest, ReadsRecordsByPositionAsTextAndInteger)
{
    // The last value is four quote characters in the file: the outer two enclose it and the inner
    // two stand for one quote.
    file("id,name,flag\r\n7,word,1\r\n8,\"Nizhny, Novgorod\",\"\"\"\"\r\n");
    table.Open();
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.FieldName(1), QStringLiteral("name"));
    EXPECT_EQ(table.Fields(2).AsInteger(), 1);
    EXPECT_EQ(walk(), (QList<QStringList>{strings({"7", "word", "1"}),
                                          strings({"8", "Nizhny, Novgorod", "\""})}));
    // The walk ended past the last record, so this reads the flag of record 8, the single quote
    // character.
    EXPECT_EQ(errorOf([&] { table.Fields(2).AsInteger(); }),
              QStringLiteral("'\"' is not a valid integer value"));
    EXPECT_EQ(errorOf([&] { table.Fields(3); }), QStringLiteral("List index out of bounds (3)"));
    EXPECT_EQ(errorOf([&] { table.Fields(-1); }), QStringLiteral("List index out of bounds (-1)"));
}

TEST_F(TLbCsvTest, CursorStopsOnTheLastRecordPastTheEnd)
{
    file("n\r\n1\r\n2\r\n");
    table.Open();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.RecNo(), 1);
    table.Next();
    EXPECT_EQ(table.RecNo(), 2);
    // Stepping off the end sets Eof but keeps the position on record 2, so its values stay
    // readable.
    table.Next();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.Fields(0).AsString(), QStringLiteral("2"));
    // The cursor still stands on record 2, so one step back gives record 1 and clears Eof.
    table.Prior();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.Fields(0).AsString(), QStringLiteral("1"));
    table.SetRecNo(2);
    EXPECT_EQ(table.Fields(0).AsString(), QStringLiteral("2"));
    // A position beyond the count is brought back to the last record, here from 9 to 2.
    table.SetRecNo(9);
    EXPECT_EQ(table.RecNo(), 2);
}

TEST_F(TLbCsvTest, HeaderOnlyTableHasNoRecordAndNoValues)
{
    file("id,name");
    table.Open();
    EXPECT_EQ(table.RecordCount(), 0);
    table.First();
    EXPECT_TRUE(table.Eof());
    // The position reads 1 even with no records, so RecNo() cannot tell whether a table is empty;
    // RecordCount() or Eof() can.
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.Fields(1).AsString(), QString());
    EXPECT_EQ(errorOf([&] { table.Fields(0).AsInteger(); }),
              QStringLiteral("'' is not a valid integer value"));
}

TEST_F(TLbCsvTest, ShortRowsReadEmptyAndLongRowsKeepTheirSurplusInTheFile)
{
    // The header fixes three fields. The row with one value is padded with empty ones, and the
    // values 4 and 5 are out of reach through Fields() but survive because an unedited line is
    // written as it was read.
    const QString path = file("a,b,c\r\n1\r\n1,2,3,4,5\r\n");
    table.Open();
    EXPECT_EQ(walk(), (QList<QStringList>{strings({"1", "", ""}), strings({"1", "2", "3"})}));
    table.Close();
    EXPECT_EQ(csvfiles::read(path), QByteArray("a,b,c\r\n1\r\n1,2,3,4,5\r\n"));
}

TEST_F(TLbCsvTest, OpeningTwiceReadsTheFileOnce)
{
    const QString path = file("n\r\n1\r\n");
    table.Open();
    csvfiles::write(path, "n\r\n2\r\n");
    // Activating an open table does nothing: the value stays 1 although the file now holds 2.
    table.SetActive(true);
    EXPECT_EQ(table.Fields(0).AsString(), QStringLiteral("1"));
}

TEST_F(TLbCsvTest, WriteBackDropsBlankLinesAndEndsEveryLineInCrLf)
{
    // A lone CR, a lone LF and a CR LF pair each end a line, so the text after "1,a" yields one
    // empty line, which is dropped. The line of two spaces is not blank and counts as a record,
    // making four. The last line gains the ending it lacked.
    const QString path = file("id,name\n\n1,a\r\r\n  \n2,\"odd\"\"quote\"x\r\n\n3,c");
    table.Open();
    EXPECT_EQ(table.RecordCount(), 4);
    table.Close();
    EXPECT_EQ(csvfiles::read(path),
              QByteArray("id,name\r\n1,a\r\n  \r\n2,\"odd\"\"quote\"x\r\n3,c\r\n"));
}

TEST_F(TLbCsvTest, ReadOnlyTableLeavesTheFileUntouchedAndRefusesEdits)
{
    // Mixed line endings and a blank line would be normalised by a write-back, so an identical
    // file shows that closing skipped it.
    const QByteArray content("id,name\n\n1,a\r2,b");
    const QString path = file(content);
    table.SetReadOnly(true);
    table.Open();
    const QString refused = QStringLiteral("Cannot modify a read-only dataset");
    EXPECT_EQ(errorOf([&] { table.Edit(); }), refused);
    EXPECT_EQ(errorOf([&] { table.Append(); }), refused);
    EXPECT_EQ(errorOf([&] { table.Delete(); }), refused);
    table.Close();
    EXPECT_EQ(csvfiles::read(path), content);
}

TEST_F(TLbCsvTest, PostedRecordsAreWrittenInTheirWrittenFormOtherLinesExactly)
{
    const QString path = file("id,name\r\n1,\"odd\"\" one\r\n2,a\"b\"c\r\n3,b\r\n4,\"x\"\r\n");
    table.Open();
    // A posted edit writes the record anew, changed or not.
    for (int record = 0; record < 2; ++record) {
        // Posting rebuilds the line from its values. The unclosed quote in record 1 is read as
        // odd" one and gets its closing quote; the quotes inside a"b"c are not part of the value,
        // so abc needs none.
        table.Edit();
        table.Post();
        table.Next();
    }
    table.Edit();
    // The comma inside the value makes the written form quoted.
    table.Fields(1).SetAsString(QStringLiteral("Nizhny, Novgorod"));
    table.Post();
    EXPECT_EQ(table.Fields(1).AsString(), QStringLiteral("Nizhny, Novgorod"));
    // Moving on from an unchanged edit cancels it: the line stays as read.
    table.Next();
    table.Edit();
    table.Next();
    table.Close();
    EXPECT_EQ(csvfiles::read(path), QByteArray("id,name\r\n1,\"odd\"\" one\"\r\n2,abc\r\n"
                                               "3,\"Nizhny, Novgorod\"\r\n4,\"x\"\r\n"));
}

TEST_F(TLbCsvTest, InsertAppendAndDeleteChangeTheLines)
{
    const QString path = file("id,name\r\n1,a\r\n2,b\r\n");
    table.Open();
    table.Next();
    // Inserting goes before the current record, so the new one takes position 2 and the old record
    // 2 moves to 3.
    table.Insert();
    table.Fields(0).SetAsInteger(15);
    table.Fields(1).SetAsString(QStringLiteral("\"q\""));
    table.Post();
    EXPECT_EQ(table.RecNo(), 2);
    table.Append();
    table.Fields(0).SetAsString(QStringLiteral("3"));
    table.Next(); // moving on posts a changed record
    EXPECT_EQ(table.RecordCount(), 4);
    table.First();
    // Deleting record 1 leaves the cursor at the same position, now held by the inserted 15.
    table.Delete();
    EXPECT_EQ(table.Fields(0).AsString(), QStringLiteral("15"));
    table.Append();
    table.Cancel(); // an unchanged new record is dropped
    table.Close();
    EXPECT_EQ(csvfiles::read(path), QByteArray("id,name\r\n15,\"\"\"q\"\"\"\r\n2,b\r\n3,\r\n"));
}

TEST_F(TLbCsvTest, EditingAnEmptyTableInsertsAndValuesNeedEditMode)
{
    const QString path = file("id,name\r\n");
    table.Open();
    EXPECT_EQ(errorOf([&] { table.Fields(0).SetAsString(QStringLiteral("1")); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    EXPECT_EQ(errorOf([&] { table.Delete(); }),
              QStringLiteral("Cannot perform this operation on an empty dataset"));
    // With no record to edit, Edit() starts a new one instead.
    table.Edit();
    EXPECT_EQ(table.state(), TLbCsv::State::Insert);
    table.Fields(1).SetAsString(QStringLiteral("x"));
    // A line break in a value is refused and the earlier x stays, as the posted line shows.
    EXPECT_FALSE(errorOf([&] { table.Fields(1).SetAsString(QStringLiteral("a\nb")); }).isEmpty());
    table.Post();
    table.Close();
    EXPECT_EQ(csvfiles::read(path), QByteArray("id,name\r\n,x\r\n"));
    EXPECT_EQ(errorOf([&] { table.First(); }),
              QStringLiteral("Cannot perform this operation on a closed dataset"));
}

TEST_F(TLbCsvTest, ClosingDropsAnUnpostedEdit)
{
    const QString path = file("id\r\n1\r\n");
    table.Open();
    table.Edit();
    table.Fields(0).SetAsString(QStringLiteral("2"));
    // Closing discards the changed value, whereas Next() would have posted it.
    table.Close();
    EXPECT_EQ(csvfiles::read(path), QByteArray("id\r\n1\r\n"));
}

TEST_F(TLbCsvTest, NewTableNameClosesWithWriteBackFirst)
{
    const QString first = file("id\n1\n", "first.csv");
    table.Open();
    // Naming the second file closes the first, and its LF endings turning into CR LF prove the
    // write-back. The table then stays closed until opened again.
    const QString second = file("id\r\n2\r\n", "second.csv");
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(csvfiles::read(first), QByteArray("id\r\n1\r\n"));
    table.Open();
    EXPECT_EQ(table.Fields(0).AsString(), QStringLiteral("2"));
}

TEST_F(TLbCsvTest, FailedWriteBackRaisesLeavesNoFileBehindAndClosesTheTable)
{
    const QString folder = dir.filePath(QStringLiteral("catalogue"));
    const QString path = folder + QStringLiteral("/table.csv");
    csvfiles::write(path, "id\n1\n");
    table.SetTableName(path);
    table.Open();
    const QString moved = dir.filePath(QStringLiteral("moved"));
    // Moving the folder away while the table is open leaves the write-back without a directory for
    // its path.
    ASSERT_TRUE(QDir().rename(folder, moved));
    EXPECT_EQ(errorOf([&] { table.Close(); }),
              QStringLiteral("Cannot create file \"%1\". No such file or directory").arg(path));
    // The table must end up closed despite the error, so that its destruction has nothing left to
    // write.
    EXPECT_FALSE(table.Active());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(csvfiles::read(moved + QStringLiteral("/table.csv")), QByteArray("id\n1\n"));
}

TEST_F(TLbCsvTest, ReleasingAnOpenTableWritesItBack)
{
    const QString path = dir.filePath(QStringLiteral("released.csv"));
    csvfiles::write(path, "id\n1");
    {
        // No Close() is called; leaving the scope must do the writing.
        TLbCsv released;
        released.SetTableName(path);
        released.Open();
    }
    EXPECT_EQ(csvfiles::read(path), QByteArray("id\r\n1\r\n"));
}

TEST_F(TLbCsvTest, AHugeFileStopsAtTheSizeLimit)
{
    const QString path = dir.filePath(QStringLiteral("huge.csv"));
    QFile huge(path);
    // The size is 68,157,440 bytes. It has to stay above the table's limit if that is ever raised.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(65 * 1024 * 1024)); // sparse
    huge.close();
    table.SetTableName(path);
    EXPECT_EQ(errorOf([&] { table.Open(); }),
              QStringLiteral("Cannot open file \"%1\". File is too large").arg(path));
    EXPECT_FALSE(table.Active());
}

TEST_F(TLbCsvTest, AnythingButARegularFileFailsToOpenAtOnce)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    // Opening a FIFO for plain reading blocks until a writer appears, so a regression here shows
    // as a hang, not as a failed expectation.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Nothing ever writes into the FIFO, and the device never ends.
    for (const QString &path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        // A platform without /dev/zero skips that entry.
        if (!QFileInfo::exists(path))
            continue;
        table.SetTableName(path);
        EXPECT_EQ(errorOf([&] { table.Open(); }),
                  QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(path));
        EXPECT_FALSE(table.Active());
    }
}

} // namespace
