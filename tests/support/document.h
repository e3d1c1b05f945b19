#pragma once
// A page's document as bytes in memory: what Save writes, and reading such bytes back.
#include "calendar/calpanel32.h"

#include <QBuffer>
#include <QByteArray>

namespace orv::test {

inline QByteArray DocumentBytes(const TCalendarPanel32& page)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    page.WriteDocument(&out);
    return out.data();
}

// Reads `bytes` into the page, its objects owned by `owner`; returns why objects are missing
// (empty when none are).
inline QString ReadDocumentBytes(TCalendarPanel32& page, const QByteArray& bytes, QObject* owner)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return page.ReadDocument(&in, owner);
}

} // namespace orv::test
