#pragma once

#include "view/weather/SingleDownload.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace platform {
class HttpClient;
}

namespace host {

class WeekReply;

// Where the week comes from: the service at `serviceUrl` (ending in "/").
struct WeekSource {
    platform::HttpClient &http;
    platform::Clock &clock;
    QString serviceUrl;
};

// The week's window for one place: the next hours as a chart and the days as
// rows, with the source and time of the data. While a reply is awaited it says
// so, and when none comes it says that and offers to ask again; nothing of an
// earlier place or request stays in sight. It is deleted when closed, its
// request with it.
class WeekWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 MAX_BODY_BYTES = 1 << 20;

    explicit WeekWindow(WeekSource source, QWidget *parent = nullptr);

    // Asks for the week of `city`, putting away what is shown.
    void load(int city);
    int city() const { return m_city; }

signals:
    // The window is closing, at this place and size (without the frame).
    void closing(const QRect &geometry);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onLoaded(const QByteArray &body);
    void onFailed();
    void showReply(const WeekReply &reply);
    void setContent(QWidget *content);
    void setTitle(const QString &place);

    WeekSource m_source;
    weather::SingleDownload m_download;
    int m_city = -1;
    QVBoxLayout *m_layout;
    QLabel *m_status;
    QPushButton *m_retry;
    QWidget *m_content = nullptr;
};

} // namespace host
