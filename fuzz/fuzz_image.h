#pragma once
// Shared by the image decoder fuzz targets: a GUI application for fonts and painting, and the
// check that a refused input says why.
#include <QGuiApplication>
#include <QString>
#include <cstdlib>

namespace orv::fuzz {

inline void EnsureApplication()
{
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_image";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A decoder either gives a picture or a message, never neither.
template <class T> void ExpectResultOrMessage(const T& result, const QString& error)
{
    if (result.isNull() && error.isEmpty())
        std::abort();
}

} // namespace orv::fuzz

// The platform's font configuration keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
