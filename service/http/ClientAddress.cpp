/*
 * Reduces a client's address to the text key its limits are counted under.
 */
#include "service/http/ClientAddress.h"

namespace service {

std::string clientKey(const boost::asio::ip::address &address)
{
    if (address.is_v4())
        return address.to_string();
    const boost::asio::ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, v6).to_string();
    boost::asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    // Keeps the first 8 of 16 bytes, the network half, so hosts in one /64 share a key.
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

std::string forwardedClientKey(std::string_view forwardedFor)
{
    // Without a comma the whole header is taken as the address; with several, what follows the
    // last one.
    const size_t comma = forwardedFor.rfind(',');
    std::string last(
        comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    std::erase(last, ' ');
    boost::system::error_code error;
    const boost::asio::ip::address address = boost::asio::ip::make_address(last, error);
    return error ? std::string() : clientKey(address);
}

} // namespace service
