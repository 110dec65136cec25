// LeakSanitizer's leak check with a block of dynamic TLS that malloc placed
// 16 bytes past a page boundary, as happens at random (one chunk in 128 of
// its size) to the program under test. The runtime of GCC 12 takes such a
// block for a glibc 2.19 one with a header in front, reads a range from the
// allocator's own chunk header there, and the tracer dies scanning it:
// "Tracer caught signal 11", status 1, no report. The sanitizer suite's
// options must keep the leak check alive here. Prints "leak check
// survived" when it did.

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kHeaderSize = 16; // what the runtime expects in front
constexpr std::uintptr_t kChunk = 32;      // AddressSanitizer's chunk for a 4-byte block

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    void *module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "leakcheck_dtls: %s\n", dlerror());
        return 2;
    }
    auto useThreadLocal = reinterpret_cast<int *(*)()>(dlsym(module, "useThreadLocal"));
    // Blocks of one size come from consecutive chunks: take them until the
    // next lies 16 bytes past a page boundary, and let the TLS block have it.
    std::vector<void *> taken;
    taken.reserve(kPage);
    while (taken.size() < kPage) {
        taken.push_back(std::malloc(4));
        if ((reinterpret_cast<std::uintptr_t>(taken.back()) + kChunk) % kPage == kHeaderSize)
            break;
    }
    const auto block = reinterpret_cast<std::uintptr_t>(useThreadLocal());
    if (block % kPage != kHeaderSize) {
        std::fprintf(stderr, "leakcheck_dtls: the TLS block is at %#zx, not 16 bytes past a page\n", size_t(block));
        return 2;
    }
    __lsan_do_leak_check();
    for (void *p : taken)
        std::free(p);
    std::printf("leak check survived\n");
    return 0;
}
