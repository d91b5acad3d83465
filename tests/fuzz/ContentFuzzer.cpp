// libFuzzer driver: the content loader's scenes, data assets and templates (see FuzzTargets.h).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::ContentFile(data, size);
    return 0;
}
