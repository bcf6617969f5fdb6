/*
 * Checks both directions of the text calls between the host and its view. Outgoing envelopes are
 * compared as whole strings, so a change of quoting or spacing fails. Incoming ones go through
 * BridgeCall::parse, whose kind and argument are compared with a table of good, unknown and broken
 * requests.
 */
#include "host/BridgeCall.h"

#include <gtest/gtest.h>

namespace {

using Kind = host::BridgeCall::Kind;

// The payload goes in as it is, without escaping, so a row that needs "&" or "<" in its argument
// has to write the entity itself.
QString weatherCall(const QString &payload)
{
    return QStringLiteral("<invoke name=\"weather\" returntype=\"xml\"><arguments><string>")
        + payload + QStringLiteral("</string></arguments></invoke>");
}

TEST(BridgeCall, EnvelopesToTheViewAreByteExact)
{
    EXPECT_EQ(host::appInitRequest(30334),
        QStringLiteral("<invoke name=\"appInit\" returntype=\"xml\"><arguments>"
                       "<string>30334</string></arguments></invoke>"));
    // The number is written as plain decimal text, so a negative one keeps its sign inside the
    // string element.
    EXPECT_EQ(host::appInitRequest(-1),
        QStringLiteral("<invoke name=\"appInit\" returntype=\"xml\"><arguments>"
                       "<string>-1</string></arguments></invoke>"));
    EXPECT_EQ(host::initAnswer(0), QStringLiteral("<string>0</string>"));
    EXPECT_EQ(host::initAnswer(-1), QStringLiteral("<string>-1</string>"));
}

TEST(BridgeCall, DispatchesOnTheNameAndTakesTheArgumentUnescaped)
{
    struct Case {
        QString request;
        Kind kind;
        QString argument;
    };
    const QString noArguments
        = QStringLiteral("\" returntype=\"xml\"><arguments></arguments></invoke>");
    const Case cases[] = {
        {QStringLiteral("<invoke name=\"init") + noArguments, Kind::Init, {}},
        {QStringLiteral("<invoke name=\"close") + noArguments, Kind::Close, {}},
        {QStringLiteral("<invoke name=\"weather") + noArguments, Kind::Weather, {}},
        {QStringLiteral("<invoke name=\"noForecast") + noArguments, Kind::NoForecast, {}},
        {weatherCall(QStringLiteral("|sun|,|+5°|,|Ясно|")), Kind::Weather,
            QStringLiteral("|sun|,|+5°|,|Ясно|")},
        // Words that name other calls inside the payload change nothing.
        {weatherCall(QStringLiteral("|cloud|,|0°|,|close init|")), Kind::Weather,
            QStringLiteral("|cloud|,|0°|,|close init|")},
        {weatherCall(QStringLiteral("|sun|,|1°|,|A &amp; B &lt;C&gt;|")), Kind::Weather,
            QStringLiteral("|sun|,|1°|,|A & B <C>|")},
        {QStringLiteral("<invoke name=\"initialize") + noArguments, Kind::Unknown, {}},
        {QStringLiteral("<invoke name=\"Close") + noArguments, Kind::Unknown, {}},
        {QString(), Kind::Unknown, {}},
        {QStringLiteral("init close weather"), Kind::Unknown, {}},
        {QStringLiteral("<invoke name=\"weather\"><arguments><string>|a|"), Kind::Unknown, {}},
    };
    for (const Case &c : cases) {
        const host::BridgeCall call = host::BridgeCall::parse(c.request);
        EXPECT_EQ(call.kind, c.kind) << c.request.toStdString();
        // An empty QString equals a null one, so the {} rows accept either form. For Unknown rows
        // this also requires that no part of the broken request is left in the argument.
        EXPECT_EQ(call.argument, c.argument) << c.request.toStdString();
    }
}

} // namespace
