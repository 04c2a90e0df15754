// One libFuzzer entry point for every target; FUZZ_TARGET names the target at compile time.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target target = fuzz::ByName(FUZZ_TARGET);
    target(data, size);
    return 0;
}
