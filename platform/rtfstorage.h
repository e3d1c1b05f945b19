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

private:
    QByteArray m_rtf;
};

} // namespace orv
