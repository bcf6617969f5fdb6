/*
 * Splits the target at its separators first and decodes the pieces afterwards, so an escaped '?',
 * '&' or '=' stays part of the name or value it stands in. One broken escape fails the whole
 * target.
 */
#include "service/http/RequestTarget.h"

namespace service {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decode(std::string_view text, bool plusIsSpace)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // Two characters must follow the '%'. "%4" fails, since 0 + 2 >= 2; "%41" passes and
            // gives 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += plusIsSpace && text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

} // namespace

std::optional<RequestTarget> RequestTarget::parse(std::string_view target)
{
    if (target.empty() || target.front() != '/')
        return std::nullopt;
    const size_t mark = target.find('?');
    RequestTarget parsed;
    // In a path '+' is an ordinary character; it means a space only in the query.
    const auto path = decode(target.substr(0, mark), false);
    if (!path)
        return std::nullopt;
    parsed.path = *path;
    std::string_view query = mark == std::string_view::npos ? "" : target.substr(mark + 1);
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        // Moved on before the pair is looked at, so that skipping an empty pair, as in "a=1&&b=2",
        // cannot loop on the same place.
        query = end == std::string_view::npos ? "" : query.substr(end + 1);
        if (pair.empty())
            continue;
        // Only the first '=' separates: "a=b=c" gives "a" and "b=c", and a bare "a" gets an empty
        // value.
        const size_t equals = pair.find('=');
        const auto key = decode(pair.substr(0, equals), true);
        const auto value = decode(
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
        if (!key || !value)
            return std::nullopt;
        parsed.params.emplace(*key, *value);
    }
    return parsed;
}

} // namespace service
