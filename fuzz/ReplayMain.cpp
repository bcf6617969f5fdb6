#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

// Where libFuzzer is not linked, a target replays the files it is given, and
// every file in the folders it is given, once each: its corpus becomes a
// regression test of the ordinary build.

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsNamed(int argc, char **argv)
{
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            files.emplace_back(argv[i]);
            continue;
        }
        for (const auto &entry : fs::recursive_directory_iterator(argv[i]))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<fs::path> files = inputsNamed(argc, argv);
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s <input file or folder>...: no input found\n", argv[0]);
        return 2;
    }
    for (const fs::path &file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 2;
        }
        const std::vector<char> content {std::istreambuf_iterator<char>(in), {}};
        // An exact-size copy, so that reading past the input's end is caught.
        const auto input = std::make_unique<uint8_t[]>(content.size());
        std::copy(content.begin(), content.end(), input.get());
        std::fprintf(stderr, "replaying %s\n", file.c_str());
        LLVMFuzzerTestOneInput(input.get(), content.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", files.size());
    return 0;
}
