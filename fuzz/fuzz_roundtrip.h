#pragma once
// The round trip every object-kind fuzz target checks: any bytes read as an object list; what
// reads without error is written again, and that writing must read back and write the same
// bytes.
#include "surface/stream.h"
#include "surface/streamobjects.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdlib>
#include <functional>

namespace orv::fuzz {

// The application object the drawing needs, made once, with the object kinds registered.
inline void startOnce(const char* name, const std::function<void()>& registerClasses)
{
    static bool done = [&] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static QByteArray program(name);
        static char* argv[] = {program.data(), nullptr};
        new QGuiApplication(argc, argv);
        registerClasses();
        return true;
    }();
    (void)done;
}

inline QByteArray writeList(const QList<TGGraphicControl*>& objects)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TStreamWriter w(&out);
    WriteObjectList(w, objects);
    return out.data();
}

inline TObjectListResult readList(const QByteArray& bytes, QObject* owner)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    TStreamReader r(&in);
    return ReadObjectList(r, owner, nullptr);
}

// The objects read from the bytes (owned by `owner`), after checking that they write back
// stably; aborts when they do not.
inline QList<TGGraphicControl*> readCheckedList(const QByteArray& bytes, QObject* owner)
{
    const TObjectListResult first = readList(bytes, owner);
    if (first.error && first.error->isEmpty())
        std::abort();
    const QByteArray written = writeList(first.objects);

    QObject owner2;
    const TObjectListResult second = readList(written, &owner2);
    if (second.error || second.objects.size() != first.objects.size())
        std::abort();
    if (writeList(second.objects) != written)
        std::abort();
    return first.objects;
}

} // namespace orv::fuzz
