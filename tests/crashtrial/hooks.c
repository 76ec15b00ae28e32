/* Write-type system calls of a crash trial's child.
 *
 * Linked into every test program ahead of the C library, so these definitions
 * stand in for the C library's ones for the program and every library it
 * loads (SQLite, Qt). Unarmed they only pass the call on. Armed, they count
 * the calls, and with a kill point the process kills itself with SIGKILL just
 * before making the call of that number: what the operation wrote so far stays
 * on disk, nothing after it.
 *
 * An open that may create or change a file (for writing, creating or
 * truncating) is counted too, and so are link, linkat and symlink: a kill
 * just before one leaves what a kill just before a write would.
 *
 * fsync and fdatasync are counted but not made: they guard against a power
 * cut, not a killed process (the kernel keeps what was written), and in test
 * programs they would only cost time. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <signal.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long armedAt = -1; /* -1 off, 0 count only, n kill before the n-th call */
static long calls = 0;

void crashtrial_arm(long killAt)
{
    calls = 0;
    armedAt = killAt;
}

long crashtrial_disarm(void)
{
    armedAt = -1;
    return calls;
}

static void step(void)
{
    if (armedAt < 0)
        return;
    ++calls;
    if (armedAt > 0 && calls >= armedAt)
        syscall(SYS_kill, getpid(), SIGKILL);
}

#define PASS_ON(name, ...)                                   \
    static __typeof__(&name) real;                           \
    if (!real)                                               \
        real = (__typeof__(&name))dlsym(RTLD_NEXT, #name);   \
    step();                                                  \
    return real(__VA_ARGS__)

ssize_t write(int fd, const void *buffer, size_t count) { PASS_ON(write, fd, buffer, count); }
ssize_t writev(int fd, const struct iovec *iov, int count) { PASS_ON(writev, fd, iov, count); }
ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset) { PASS_ON(pwrite, fd, buffer, count, offset); }
ssize_t pwrite64(int fd, const void *buffer, size_t count, off64_t offset) { PASS_ON(pwrite64, fd, buffer, count, offset); }
int fsync(int fd)
{
    (void)fd;
    step();
    return 0;
}

int fdatasync(int fd)
{
    (void)fd;
    step();
    return 0;
}
int ftruncate(int fd, off_t length) { PASS_ON(ftruncate, fd, length); }
int ftruncate64(int fd, off64_t length) { PASS_ON(ftruncate64, fd, length); }
int rename(const char *from, const char *to) { PASS_ON(rename, from, to); }
int renameat(int fromDir, const char *from, int toDir, const char *to) { PASS_ON(renameat, fromDir, from, toDir, to); }
int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags) { PASS_ON(renameat2, fromDir, from, toDir, to, flags); }
int unlink(const char *path) { PASS_ON(unlink, path); }
int unlinkat(int dir, const char *path, int flags) { PASS_ON(unlinkat, dir, path, flags); }

/* The mode argument is there only when the open may create the file. */
#define OPEN_MODE(flags)                                 \
    mode_t mode = 0;                                     \
    if ((flags) & (O_CREAT | __O_TMPFILE)) {             \
        va_list rest;                                    \
        va_start(rest, flags);                           \
        mode = va_arg(rest, mode_t);                     \
        va_end(rest);                                    \
    }

static int writes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | __O_TMPFILE)) != 0;
}

#define PASS_ON_OPEN(name, ...)                              \
    static __typeof__(&name) real;                           \
    if (!real)                                               \
        real = (__typeof__(&name))dlsym(RTLD_NEXT, #name);   \
    if (writes(flags))                                       \
        step();                                              \
    return real(__VA_ARGS__)

int open(const char *path, int flags, ...)
{
    OPEN_MODE(flags)
    PASS_ON_OPEN(open, path, flags, mode);
}
int open64(const char *path, int flags, ...)
{
    OPEN_MODE(flags)
    PASS_ON_OPEN(open64, path, flags, mode);
}
int openat(int dir, const char *path, int flags, ...)
{
    OPEN_MODE(flags)
    PASS_ON_OPEN(openat, dir, path, flags, mode);
}
int openat64(int dir, const char *path, int flags, ...)
{
    OPEN_MODE(flags)
    PASS_ON_OPEN(openat64, dir, path, flags, mode);
}
int link(const char *from, const char *to) { PASS_ON(link, from, to); }
int linkat(int fromDir, const char *from, int toDir, const char *to, int flags) { PASS_ON(linkat, fromDir, from, toDir, to, flags); }
int symlink(const char *target, const char *path) { PASS_ON(symlink, target, path); }
