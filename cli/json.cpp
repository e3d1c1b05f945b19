/*
 * Builds JSON text as plain strings: the static helpers give one value in JSON form, and add
 * collects key:value pairs in call order until text wraps them in braces.
 */
#include "cli/json.h"

namespace orv::cli {

QString Json::str(const QString& s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString Json::num(double v)
{
    // Seventeen significant digits let a double read back exactly, so 0.1 prints as
    // 0.10000000000000001.
    return QString::number(v, 'g', 17);
}

QString Json::rect(int l, int t, int r, int b)
{
    return QStringLiteral("[%1,%2,%3,%4]").arg(l).arg(t).arg(r).arg(b);
}

QString Json::array(const QStringList& items)
{
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

Json& Json::add(const QString& key, const QString& rawValue)
{
    m_items << str(key) + QLatin1Char(':') + rawValue;
    return *this;
}

QString Json::text() const
{
    return QLatin1Char('{') + m_items.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace orv::cli
