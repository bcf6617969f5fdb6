/*
 * Passes each call on to the table with the stored column index, so a field keeps no value of its
 * own and follows the cursor as it moves. It must not outlive its table, to which it holds a bare
 * pointer.
 */
#include "settings/TLbCsvField.h"

#include "settings/IntegerText.h"
#include "settings/TLbCsv.h"

#include "platform/Error.h"

namespace settings {

QString TLbCsvField::FieldName() const
{
    return m_table->FieldName(m_index);
}

QString TLbCsvField::AsString() const
{
    return m_table->value(m_index);
}

int TLbCsvField::AsInteger() const
{
    const QString text = AsString();
    const std::optional<qint32> number = parseInteger(text);
    if (!number)
        throw platform::Error(QStringLiteral("'%1' is not a valid integer value").arg(platform::excerpt(text)));
    return *number;
}

void TLbCsvField::SetAsString(const QString &text)
{
    m_table->setValue(m_index, text);
}

void TLbCsvField::SetAsInteger(int value)
{
    SetAsString(QString::number(value));
}

} // namespace settings
