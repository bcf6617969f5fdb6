#pragma once

#include "settings/CitySearchIndex.h"

#include <QLineEdit>

#include <functional>

class QCompleter;
class QStringListModel;

namespace settings {

// The "Найти город" field: every edit with two or more letters offers the
// matching cities in a list under the field; picking one reports its record.
class CitySearchField final : public QLineEdit {
    Q_OBJECT
public:
    using Finder = std::function<QList<CityMatch>(const QString &query, int limit)>;
    static constexpr int kShownMatches = 30;

    CitySearchField(Finder finder, QWidget *parent = nullptr);

    // The labels now offered, best first.
    QStringList offered() const;
    QCompleter *completer() const { return m_completer; }
    // Picks the offered match at `row`, as a click in the list does.
    void choose(int row);

signals:
    void cityChosen(const settings::TCity &city);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void search(const QString &text);

    Finder m_find;
    QList<CityMatch> m_matches;
    QStringListModel *m_model;
    QCompleter *m_completer;
};

} // namespace settings
