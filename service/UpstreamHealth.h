#pragma once

#include <QtGlobal>

namespace service {

// Whether the weather source answers, and when to try it again while it does
// not. Calls go out freely while it answers. Once a call fails, one call a
// pause goes out (the probe, for whichever city is asked for first), for all
// cities together; the pause starts at a minute and doubles after each failed
// probe, up to five minutes. The first answer ends it. Not thread-safe.
class UpstreamHealth {
public:
    static constexpr qint64 FIRST_PAUSE_MS = 60'000;
    static constexpr qint64 LONGEST_PAUSE_MS = 5 * 60'000;

    // Whether a call may go out at `nowMs`. While failing, true once a pause:
    // the caller then makes the probe and reports how it ended.
    bool mayCall(qint64 nowMs);
    // A call was answered. True when that ends a failing period.
    bool answered();
    // A call failed. True when that starts a failing period.
    bool failed(qint64 nowMs);
    // The probe granted never reached the source (a budget refused it).
    void probeDropped() { m_probing = false; }
    bool failing() const { return m_failing; }

private:
    bool m_failing = false;
    bool m_probing = false;
    qint64 m_pauseMs = 0;
    qint64 m_nextProbeAt = 0;
};

} // namespace service
