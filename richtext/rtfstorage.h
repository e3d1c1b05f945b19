#pragma once
// One rich text document kept as its RTF bytes: what a day cell or a rich text object
// holds, and what goes into documents.
#include <QByteArray>

namespace orv {

class TWPRtfStorage
{
public:
    TWPRtfStorage() = default;

    bool IsEmpty() const { return m_rtf.isEmpty(); }
    void Assign(const TWPRtfStorage& other) { m_rtf = other.m_rtf; }
    void Clear() { m_rtf.clear(); }

    const QByteArray& Rtf() const { return m_rtf; }
    void SetRtf(const QByteArray& rtf) { m_rtf = rtf; }

    // The binary "Data" value that streams hold: the RTF followed by four zero bytes; empty for
    // an empty storage, which writes no value at all.
    QByteArray StreamData() const
    {
        return m_rtf.isEmpty() ? QByteArray() : m_rtf + QByteArray(kStreamTrailer, '\0');
    }
    // Takes a "Data" value: up to four trailing zero bytes are dropped, the rest is the RTF.
    void SetStreamData(const QByteArray& data)
    {
        qsizetype end = data.size();
        while (end > 0 && data.size() - end < kStreamTrailer && data.at(end - 1) == '\0')
            --end;
        m_rtf = data.left(end);
    }

    static constexpr int kStreamTrailer = 4;

private:
    QByteArray m_rtf;
};

} // namespace orv
