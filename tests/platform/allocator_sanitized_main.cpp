/**
 * @file The allocator's file built into a program under the address sanitizer. The sanitizer's
 * operator delete frees every block, so operator new must be the sanitizer's too: a block from
 * mimalloc ends the program with a report at its first delete, here or inside the standard
 * library.
 */
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/allocator.h"

int main()
{
    static_assert(HUSTINGS_SANITIZER_ALLOCATES, "this program is built under the address sanitizer");
    auto line = std::make_unique<std::string>(200, 'x');
    line.reset();
    std::vector<int> counts(1000, 1);
    // The standard library's own objects, made in one library and freed in another.
    const std::string temp = (std::filesystem::temp_directory_path() / "hustings-allocator").string();
    std::printf("%s %d\n", temp.c_str(), counts[999]);
    return temp.empty() ? 1 : 0;
}
