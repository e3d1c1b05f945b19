#pragma once
// Standard error while a command runs. Libraries write notices there on their own (libpng
// prints "libpng error: ..." for a damaged picture without passing through Qt's message
// handler), so whatever reaches standard error is held back and shown only when the command
// fails: a successful run prints its JSON and nothing else. The first 64 KB are kept.
//
// Sanitizer reports, Qt's fatal messages and uncaught exceptions still reach the real
// standard error at once.

namespace orv::cli {

class HeldStandardError
{
public:
    HeldStandardError();
    ~HeldStandardError();
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    // Puts the real standard error back; what was held is written to it when `show` is set.
    // Later calls do nothing.
    static void Release(bool show);

    // The real standard error, or -1 when nothing is held.
    static int RealDescriptor();
};

} // namespace orv::cli
