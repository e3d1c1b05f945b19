/*
 * Holds back standard error: descriptor 2 is pointed into a pipe whose bytes a background thread
 * collects, while the real stream is kept on a duplicate descriptor. Release restores descriptor
 * 2, joins the thread and writes what was held only when asked to; the terminate handler asks, so
 * held output shows before the crash message. All state sits in globals, so only one hold can be
 * active at a time.
 */
#include "cli/heldstderr.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// Present in sanitizer builds only.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace orv::cli {

namespace {

// Later bytes are still read and dropped, so writers never block on a full pipe.
constexpr qsizetype kKeptBytes = 64 * 1024;

int g_real = -1;
int g_readEnd = -1;
QByteArray g_held;
std::thread g_reader;
bool g_active = false;

void writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0)
            return;
        data += n;
        size -= n;
    }
}

void readHeld()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(g_readEnd, buffer, sizeof buffer);
        if (n == 0)
            return;
        if (n < 0)
            continue; // EINTR
        if (g_held.size() < kKeptBytes)
            g_held.append(buffer, std::min<qsizetype>(n, kKeptBytes - g_held.size()));
    }
}

} // namespace

HeldStandardError::HeldStandardError()
{
    int pipeEnds[2];
    g_real = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (g_real < 0 || ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        g_real = -1;
        return;
    }
    // Flushed first so text already buffered reaches the real stream.
    std::fflush(stderr);
    ::dup2(pipeEnds[1], 2);
    ::close(pipeEnds[1]);
    g_readEnd = pipeEnds[0];
    g_reader = std::thread(readHeld);
    g_active = true;
    // The weak symbol is null outside sanitizer builds; inside them, reports go straight to the
    // real descriptor.
    if (__sanitizer_set_report_fd)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(std::intptr_t(g_real)));
    std::set_terminate([] {
        Release(true);
        try {
            if (const std::exception_ptr e = std::current_exception())
                std::rethrow_exception(e);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "orvanel-cli: uncaught exception: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "orvanel-cli: uncaught exception\n");
        }
        std::abort();
    });
}

HeldStandardError::~HeldStandardError()
{
    Release(false);
}

void HeldStandardError::Release(bool show)
{
    if (!g_active)
        return;
    g_active = false;
    std::fflush(stderr);
    // The pipe's last write end closes with this; the reader sees its end.
    ::dup2(g_real, 2);
    // Joined before the read end is closed, because the thread is still reading from it.
    g_reader.join();
    ::close(g_readEnd);
    if (show)
        writeAll(2, g_held.constData(), g_held.size());
    g_held.clear();
    ::close(g_real);
    g_real = -1;
    if (__sanitizer_set_report_fd)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(std::intptr_t(2)));
}

int HeldStandardError::RealDescriptor()
{
    return g_active ? g_real : -1;
}

} // namespace orv::cli
