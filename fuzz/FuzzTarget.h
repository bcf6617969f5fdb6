#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// What every fuzz target defines: libFuzzer calls it with each input it
// makes, the replay main of an ordinary build with each file of the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Called once before the first input: starts the one Qt application of the
// process, headless, quiet, in a fixed time zone and locale, as the tests run.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace fuzz {

// The input, not copied: valid while the call lasts.
QByteArray bytes(const uint8_t *data, size_t size);
// Aborts with `what` when `condition` fails: a broken promise of a reader
// counts as a crash.
void require(bool condition, const char *what);

} // namespace fuzz
