// Reading the settings file at the largest size the program reads (1 MiB),
// filled with distinct keys: every settings read parses the whole file.

#include "platform/RegistryDocument.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray fileOfKeys(qsizetype size)
{
    QByteArray text = "Nimbolux registry 1\n";
    for (int key = 0; text.size() < size - 16; ++key)
        text += "[Key" + QByteArray::number(key, 16) + "]\n";
    return text;
}

void SettingsFileOfKeys(benchmark::State &state)
{
    const QByteArray text = fileOfKeys(1 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::RegistryDocument::parse(text));
}
BENCHMARK(SettingsFileOfKeys)->Unit(benchmark::kMillisecond);

} // namespace
