#include "settings/CitySearchField.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QStringListModel>

#include <algorithm>

namespace settings {

CitySearchField::CitySearchField(Finder finder, QWidget *parent)
    : QLineEdit(parent),
      m_find(std::move(finder)),
      m_model(new QStringListModel(this)),
      m_completer(new QCompleter(m_model, this))
{
    setPlaceholderText(QStringLiteral("Найти город"));
    setAccessibleName(QStringLiteral("Найти город"));
    setClearButtonEnabled(true);
    // The list is the search's own order; the completer only shows it.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(12);
    m_completer->setWidget(this);
    connect(this, &QLineEdit::textEdited, this, &CitySearchField::search);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
        [this](const QModelIndex &index) { choose(index.row()); });
}

QStringList CitySearchField::offered() const
{
    return m_model->stringList();
}

void CitySearchField::focusInEvent(QFocusEvent *event)
{
    // Qt tells a screen reader of the focus only once the field has taken it,
    // and the field's caret moves as it takes it: Orca then takes the caret's
    // move for the focus and names nothing. With a reader listening the field
    // takes the focus a moment later, after the reader has heard of it.
    if (!QAccessible::isActive())
        return QLineEdit::focusInEvent(event);
    QMetaObject::invokeMethod(
        this,
        [this, reason = event->reason()] {
            QFocusEvent focusIn(QEvent::FocusIn, reason);
            if (hasFocus())
                QLineEdit::focusInEvent(&focusIn);
        },
        Qt::QueuedConnection);
}

void CitySearchField::search(const QString &text)
{
    m_matches = m_find(text, kShownMatches);
    QStringList labels;
    for (const CityMatch &match : std::as_const(m_matches))
        labels << match.label;
    m_model->setStringList(labels);
    if (labels.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    // Wide enough for "Город, Область, Страна".
    QAbstractItemView *list = m_completer->popup();
    const int width = std::max(this->width(), list->sizeHintForColumn(0) + 32);
    m_completer->complete(QRect(0, 0, width, height()));
}

void CitySearchField::choose(int row)
{
    if (row < 0 || row >= m_matches.size())
        return;
    const CityMatch match = m_matches.at(row);
    m_completer->popup()->hide();
    setText(match.label);
    emit cityChosen(match.city);
}

} // namespace settings
