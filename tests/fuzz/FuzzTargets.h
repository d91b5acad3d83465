#pragma once
// Fuzz targets for the readers of outside input: the player's save files and
// the content files. Each takes any bytes and must either accept them or
// refuse them with the reader's own one-line error; anything else (another
// exception, a crash, a sanitizer report, a hang) is a fault. They abort
// the process on a fault, as a fuzzer expects.
//
// Used by the libFuzzer driver (fuzz/ContentFuzzer.cpp, built with clang and
// STACKSLICE_FUZZ=ON) and by the seeded mutation test that CI runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fuzz {

// The bytes as the settings file and as the progress file: a file that is
// read is written again and must read back to the same values.
void SaveFile(const std::uint8_t* data, std::size_t size);
// The bytes as a scene file, then as a data asset file and as a template.
void ContentFile(const std::uint8_t* data, std::size_t size);

// Inputs to start from: the content's files and typical save files.
std::vector<std::string> SaveFileSeeds();
std::vector<std::string> ContentSeeds();

}  // namespace Fuzz
