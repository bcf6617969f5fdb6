#pragma once

#include "service/ForecastSource.h"

#include "platform/Clock.h"

#include <QString>

#include <optional>
#include <vector>

namespace service {

// Replays answers of the live source stored as its own JSON, for tests and
// for showing the program without internet. A city gets the recording made
// nearest to its latitude (the first of equals, by file name), moved by
// whole days so that its first day is the city's today, in the city's zone;
// the hours of the day stay as recorded, so night stays night.
class RecordedSource final : public ForecastSource {
public:
    // Every *.json file in `folder`; nullopt with `error` set when one does
    // not parse or none is there.
    static std::optional<RecordedSource> load(
        const QString &folder, const platform::Clock &clock, QString *error);

    FetchResult fetch(const City &city) override;
    bool isRecording() const override { return true; }
    qsizetype size() const { return static_cast<qsizetype>(m_recordings.size()); }

private:
    RecordedSource(const platform::Clock &clock, std::vector<Forecast> recordings);
    const Forecast &nearest(double latitude) const;

    const platform::Clock *m_clock;
    std::vector<Forecast> m_recordings;
};

} // namespace service
