/*
 * Fixes the CSV rules by example: how a record splits into values, how content splits into lines,
 * how the header is read and how a record is written. The reader accepts quotation marks in odd
 * places, while the writer adds them only where needed. The last test feeds written records back
 * to the reader to show that the values survive.
 */
#include "settings/CsvDialect.h"

#include "CsvFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace settings;
using csvfiles::strings;

TEST(CsvDialect, ReadsEachFieldOfARecord)
{
    const struct {
        const char *line;
        std::vector<const char *> values;
    } cases[] = {
        {"7,word,1", {"7", "word", "1"}},
        {"7,\"Nizhny, Novgorod\",1", {"7", "Nizhny, Novgorod", "1"}},
        {"7,\"say \"\"hi\"\"\",1", {"7", "say \"hi\"", "1"}},
        // A quotation mark anywhere in a field switches quoted mode.
        {"ab\"c,d\"e", {"abc,de"}},
        {"\"\"\"\"", {"\""}},
        // Outside quoted mode two marks in a row add nothing.
        {"a\"\"b,c", {"ab", "c"}},
        {" a , b ", {" a ", " b "}},
        {",,", {"", "", ""}},
        {"   ", {"   "}},
        // An unclosed quote runs to the end of the line.
        {"a,\"b,c", {"a", "b,c"}},
        {"Москва,\"Санкт-Петербург\"", {"Москва", "Санкт-Петербург"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(csv::recordValues(c.line), strings(c.values)) << c.line;
}

TEST(CsvDialect, NulCutsOnlyItsOwnValue)
{
    // The length, 15, is given because a QByteArray built from a plain C string stops at the first
    // NUL. The comma after the second NUL is still inside quotes, so it ends no value.
    const QByteArray line("12\0xyz,\"a\0,b\",3", 15);
    EXPECT_EQ(csv::recordValues(line), strings({"12", "a", "3"}));
}

TEST(CsvDialect, SplitsAtAnyLineEndAndDropsEmptyLines)
{
    const QByteArray content("h\r\n\r\na\nb\rc\r\r\n  \n\nd");
    // The line of two spaces stays, since only a line without characters is empty. The final d
    // counts without a line end.
    EXPECT_EQ(csv::splitLines(content), QList<QByteArray>({"h", "a", "b", "c", "  ", "d"}));
    EXPECT_TRUE(csv::splitLines("\r\n\n\r").isEmpty());
}

TEST(CsvDialect, HeaderKnowsNoQuoting)
{
    // The comma splits even between quotation marks, and the marks stay in the names.
    EXPECT_EQ(csv::headerNames("id,\"name,x\""), strings({"id", "\"name", "x\""}));
    EXPECT_EQ(csv::headerNames("a,b,"), strings({"a", "b", ""}));
}

TEST(CsvDialect, WrittenFormQuotesOnlyWhereNeeded)
{
    EXPECT_EQ(csv::recordLine(strings({"7", "Nizhny, Novgorod", "say \"hi\"", "", "plain"})),
              QByteArray("7,\"Nizhny, Novgorod\",\"say \"\"hi\"\"\",,plain"));
    for (const QStringList &values :
         {strings({"a,b", "\"", "\"\"", " x "}), strings({"Ёлки, палки"})})
        EXPECT_EQ(csv::recordValues(csv::recordLine(values)), values);
}

} // namespace
