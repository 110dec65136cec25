// Calls whose destination size the compiler knows and whose length it does
// not. Built with the release flags, _FORTIFY_SOURCE turns them into their
// checking twins (__memcpy_chk, __snprintf_chk); check_elf looks for those
// when the program itself makes no such call. Never run.
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    char buffer[16];
    std::memcpy(buffer, argv[0], std::strlen(argv[0]) + 1);
    std::snprintf(buffer, std::size_t(argc) + 8, "%s", argv[0]);
    std::puts(buffer);
    return 0;
}
