// What C++ code needs from its runtime when it has no heap and no
// exceptions.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" void __cxa_pure_virtual()
{
    fputs("Pure virtual function called\n", stderr);
    abort();
}

// A virtual destructor refers to its class's operator delete; nothing here
// is ever allocated, so nothing is ever deleted.
void operator delete(void*) noexcept
{
    abort();
}

void operator delete(void*, size_t) noexcept
{
    abort();
}
