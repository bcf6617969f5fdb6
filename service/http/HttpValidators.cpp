/*
 * Gives a reply its validators and checks a client's If-None-Match against such a tag. The tag
 * depends on the body alone, so equal bodies get equal tags even after a restart, and add must run
 * once the body is final.
 */
#include "service/http/HttpValidators.h"

#include <QCryptographicHash>
#include <QLocale>

namespace service::HttpValidators {
namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string_view withoutWeakMark(std::string_view tag)
{
    return tag.substr(0, 2) == "W/" ? tag.substr(2) : tag;
}

} // namespace

void add(HttpReply &reply, const QDateTime &lastModified)
{
    // Half of the 32-byte digest is kept, which makes 32 hex digits.
    const QByteArray digest
        = QCryptographicHash::hash(reply.body, QCryptographicHash::Sha256).left(16).toHex();
    reply.headers.emplace_back("ETag", '"' + digest.toStdString() + '"');
    if (lastModified.isValid())
        reply.headers.emplace_back("Last-Modified", date(lastModified));
}

std::string date(const QDateTime &time)
{
    // The format writes GMT as fixed text, so the time must be turned to UTC first; the C locale
    // keeps the names English.
    return QLocale::c()
        .toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toStdString();
}

bool matches(std::string_view ifNoneMatch, std::string_view etag)
{
    if (trimmed(ifNoneMatch) == "*")
        return !etag.empty();
    // One listed tag is taken per round: for W/"a", "b" against "b" the first differs and the
    // second matches.
    while (!ifNoneMatch.empty()) {
        const size_t comma = ifNoneMatch.find(',');
        const std::string_view tag = trimmed(ifNoneMatch.substr(0, comma));
        if (!etag.empty() && withoutWeakMark(tag) == withoutWeakMark(etag))
            return true;
        ifNoneMatch = comma == std::string_view::npos ? "" : ifNoneMatch.substr(comma + 1);
    }
    return false;
}

} // namespace service::HttpValidators
