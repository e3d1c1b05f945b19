// Replays every file of the given folders through a fuzz target (builds without libFuzzer).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>

// The fuzz target entry point this program drives; its return value is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        QDir dir(QString::fromLocal8Bit(argv[i]));
        // Only regular files directly in each folder, sorted by name, so the replay order repeats
        // between runs.
        const auto entries = dir.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& fi : entries) {
            QFile f(fi.absoluteFilePath());
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(fi.absoluteFilePath()));
                // A single unreadable file stops the whole run with exit status 1.
                return 1;
            }
            const QByteArray bytes = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                   size_t(bytes.size()));
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    // Finding no input at all also fails, so a wrong or empty folder is not reported as a pass.
    return files > 0 ? 0 : 1;
}
