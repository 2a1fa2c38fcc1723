#include "quillmix_version.h"

#include <cstdio>

int main()
{
    std::printf("Quillmix %s\n", QUILLMIX_VERSION);
    return 0;
}
