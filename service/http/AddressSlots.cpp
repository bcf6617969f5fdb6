/*
 * Hands out counted places for connections, overall and per address. Each place is an object whose
 * destructor returns it.
 */
#include "service/http/AddressSlots.h"

namespace service {

// Shared by the counter and every Slot, so a Slot may outlive the AddressSlots that gave it.
struct AddressSlots::State {
    State(int perAddressLimit, int totalLimit) : perAddress(perAddressLimit), total(totalLimit) { }

    const int perAddress;
    const int total;
    std::mutex mutex;
    std::unordered_map<std::string, int> open;
    int openInAll = 0;
};

AddressSlots::AddressSlots(int perAddress, int total)
    : m_state(std::make_shared<State>(perAddress, total))
{ }

std::unique_ptr<AddressSlots::Slot> AddressSlots::take(const std::string &address, bool capped)
{
    {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->openInAll >= m_state->total)
            return nullptr;
        // An uncapped address skips only its own limit; it still counts here and towards the
        // total.
        int &count = m_state->open[address];
        if (capped && count >= m_state->perAddress)
            return nullptr;
        ++count;
        ++m_state->openInAll;
    }
    return std::make_unique<Slot>(m_state, address);
}

int AddressSlots::open() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->openInAll;
}

AddressSlots::Slot::Slot(std::shared_ptr<State> state, std::string address)
    : m_state(std::move(state)),
      m_address(std::move(address))
{ }

AddressSlots::Slot::~Slot()
{
    const std::lock_guard lock(m_state->mutex);
    --m_state->openInAll;
    // Every slot counts once under its address, so the address is there.
    const auto found = m_state->open.find(m_address);
    // Dropping an address at zero keeps the map from growing with clients that have left.
    if (found != m_state->open.end() && --found->second == 0)
        m_state->open.erase(found);
}

} // namespace service
