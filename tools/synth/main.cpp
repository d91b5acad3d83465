// stackslice_synth OUTDIR: writes the game's sounds as WAV files into OUTDIR
// (content/audio/ in the repository: scripts/make-sounds.sh).

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/synth/Synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stackslice_synth OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // With `ec` this doesn't throw on a filesystem error; an unusable directory shows up below,
    // when the file can't be opened.
    std::filesystem::create_directories(dir, ec);
    std::uintmax_t total = 0;
    // The map is sorted by name, so Click comes first; files written before a failure stay on
    // disk.
    for (const auto& [name, sound] : Synth::GameSounds()) {
        const auto file = dir / (name + ".wav");
        const std::string bytes = Synth::WavBytes(sound);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed open leaves the stream failed through the write, so one check covers both.
        if (!out) {
            std::fprintf(stderr, "stackslice_synth: cannot write %s\n", file.string().c_str());
            return 1;
        }
        total += bytes.size();
        // Music, for example, has 176400 samples: 8.000 s and 352844 bytes, 44 of them header.
        std::printf("%-12s %7.3f s %8zu bytes\n", (name + ".wav").c_str(), double(sound.samples.size()) / Synth::Rate,
                    bytes.size());
    }
    std::printf("total        %18ju bytes\n", total);
    return 0;
}
