#pragma once

#include <boost/asio/ip/address.hpp>

#include <string>

namespace service {

// The key a client's limits are kept under: its IPv4 address, or the /64
// network of an IPv6 one, since a single IPv6 host commonly owns a whole /64.
// IPv4 addresses mapped into IPv6 count as IPv4.
std::string clientKey(const boost::asio::ip::address &address);

} // namespace service
