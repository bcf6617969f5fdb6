#pragma once

#include <boost/asio/ip/address.hpp>

#include <string>
#include <string_view>

namespace service {

// The key a client's limits are kept under: its IPv4 address, or the /64
// network of an IPv6 one, since a single IPv6 host commonly owns a whole /64.
// IPv4 addresses mapped into IPv6 count as IPv4.
std::string clientKey(const boost::asio::ip::address &address);
// The key of the last address in an X-Forwarded-For header (the one the
// trusted proxy itself added); empty when it is not an address.
std::string forwardedClientKey(std::string_view forwardedFor);

} // namespace service
