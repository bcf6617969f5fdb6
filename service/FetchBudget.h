#pragma once

#include <QtGlobal>

#include <chrono>
#include <deque>
#include <string>
#include <unordered_map>

namespace service {

// How many fetches of the weather source each client address may start in
// a minute: more than the program ever needs (it asks for one city), few
// enough that one client cannot spend everyone's share. Not thread-safe.
class FetchBudget {
public:
    static constexpr size_t MAX_ADDRESSES = 100'000;

    explicit FetchBudget(int perMinute) : m_perMinute(perMinute) { }

    // Spends one fetch of `address` at `nowMs`. Zero when granted, otherwise
    // how long until the address may start one again.
    std::chrono::seconds tryStart(const std::string &address, qint64 nowMs);

private:
    void forgetIdle(qint64 nowMs);

    const int m_perMinute;
    std::unordered_map<std::string, std::deque<qint64>> m_started; // ms, the last minute's
};

} // namespace service
