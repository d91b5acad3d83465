// libFuzzer driver: the settings and progress file reader (see FuzzTargets.h).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SaveFile(data, size);
    return 0;
}
