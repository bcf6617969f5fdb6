#pragma once

// How the program and its fetch program (nimbolux-fetch) speak: the program
// runs
//     nimbolux-fetch --max-bytes=<n> [--no-redirects] -- <http or https address>
// and reads the body of a successful reply from its standard output, the
// reason of a failure from the last line of its standard error, and the
// outcome from its exit status.
namespace platform::fetchprotocol {

enum Exit : int {
    Delivered = 0, // a successful reply; its whole body is on standard output
    ErrorStatus = 1, // the server answered with an error status
    NoAnswer = 2, // no connection, no answer in time, a refused redirect
    TooLarge = 3, // the body (or its announced length) passed the cap
    Usage = 64, // the arguments were not understood
};

inline constexpr char kMaxBytesOption[] = "--max-bytes=";
inline constexpr char kNoRedirectsOption[] = "--no-redirects";

} // namespace platform::fetchprotocol
