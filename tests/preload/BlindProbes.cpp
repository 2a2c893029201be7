// Loaded into a program before the C library, this makes the system unable to tell how many bytes a socket holds,
// as some kernels are.

#include <cerrno>
#include <cstdarg>

#include <dlfcn.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>

extern "C" [[gnu::visibility("default")]] int ioctl(int descriptor, unsigned long request, ...) {
    va_list rest;
    va_start(rest, request);
    void* argument = va_arg(rest, void*);
    va_end(rest);
    if (request == SIOCOUTQ || request == SIOCOUTQNSD || request == FIONREAD) {
        errno = EINVAL;
        return -1;
    }
    using Ioctl = int (*)(int, unsigned long, ...);
    static const auto system = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
    return system(descriptor, request, argument);
}
