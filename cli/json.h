#pragma once
// A small JSON writer that keeps keys in the order they are written: the command-line
// formats are documented with a fixed key order.
#include <QString>
#include <QStringList>

namespace orv::cli {

class Json
{
public:
    static QString str(const QString& s);
    static QString num(int v) { return QString::number(v); }
    static QString num(long long v) { return QString::number(v); }
    static QString num(double v);
    static QString boolean(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString rect(int l, int t, int r, int b);
    static QString array(const QStringList& items);

    // An object: add(key, raw JSON value) in order, then text().
    Json& add(const QString& key, const QString& rawValue);
    QString text() const;

private:
    QStringList m_items;
};

} // namespace orv::cli
