#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace service {

// Counts open connections per client address and in all. A connection holds
// its Slot while open; giving the Slot back frees its place. Thread-safe.
class AddressSlots {
public:
    class Slot;

    AddressSlots(int perAddress, int total);

    // Empty when the address (unless `capped` is false) or the whole
    // server already holds its most.
    std::unique_ptr<Slot> take(const std::string &address, bool capped = true);
    int open() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

class AddressSlots::Slot {
public:
    Slot(std::shared_ptr<State> state, std::string address);
    ~Slot();
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;

private:
    std::shared_ptr<State> m_state;
    std::string m_address;
};

} // namespace service
