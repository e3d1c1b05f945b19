#pragma once
// An independent writer of stream bytes for tests: every value spelled out tag by tag, so
// that the codec under test is checked against the byte layout rather than against itself.
#include <QByteArray>
#include <initializer_list>

namespace orv::test {

class Bytes
{
public:
    Bytes& raw(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            m_b.append(char(b));
        return *this;
    }
    Bytes& raw(const QByteArray& bytes)
    {
        m_b.append(bytes);
        return *this;
    }
    // A length byte and the characters, no tag.
    Bytes& name(const QByteArray& s)
    {
        m_b.append(char(s.size()));
        m_b.append(s);
        return *this;
    }
    Bytes& i8(int v) { return raw({0x02, v & 0xFF}); }
    Bytes& i16(int v) { return raw({0x03, v & 0xFF, (v >> 8) & 0xFF}); }
    Bytes& i32(qint64 v)
    {
        return raw({0x04, int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF),
                    int((v >> 24) & 0xFF)});
    }
    // The shortest integer form, spelled out independently of the codec.
    Bytes& integer(qint64 v)
    {
        if (v >= -128 && v <= 127)
            return i8(int(v));
        if (v >= -32768 && v <= 32767)
            return i16(int(v));
        return i32(v);
    }
    Bytes& str(const QByteArray& s)
    {
        m_b.append(char(0x06));
        return name(s);
    }
    Bytes& ident(const QByteArray& s)
    {
        m_b.append(char(0x07));
        return name(s);
    }
    Bytes& boolean(bool v) { return raw({v ? 0x09 : 0x08}); }
    Bytes& length32(qint64 n)
    {
        return raw(
            {int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF), int((n >> 24) & 0xFF)});
    }
    Bytes& binary(const QByteArray& data)
    {
        raw({0x0A});
        length32(data.size());
        return raw(data);
    }
    Bytes& listBegin() { return raw({0x01}); }
    Bytes& end() { return raw({0x00}); }
    Bytes& signature() { return raw(QByteArrayLiteral("TPF0")); }

    const QByteArray& bytes() const { return m_b; }
    operator QByteArray() const { return m_b; }

private:
    QByteArray m_b;
};

} // namespace orv::test
