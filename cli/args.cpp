/*
 * Reads command-line arguments by using them up. Each call removes what it matches from m_args, so
 * options must be taken before positionals(), which turns any leftover "--" word into an error.
 * finish() then rejects anything still left. Every error is thrown as a one-line UsageError.
 */
#include "cli/args.h"

namespace orv::cli {

std::optional<QString> Args::take(const QString& name)
{
    // Only the first occurrence is taken. If "--name" is still in the list after its pair is
    // removed, the option was given twice: "--year 1 --year 2" throws.
    const int i = m_args.indexOf(name);
    if (i < 0)
        return std::nullopt;
    if (i + 1 >= m_args.size())
        throw UsageError(QStringLiteral("%1 needs a value").arg(name).toStdString());
    const QString v = m_args.at(i + 1);
    m_args.remove(i, 2);
    if (m_args.contains(name))
        throw UsageError(QStringLiteral("%1 given twice").arg(name).toStdString());
    return v;
}

bool Args::flag(const QString& name)
{
    // Every occurrence is removed, so a repeated flag is accepted and counts once.
    return m_args.removeAll(name) > 0;
}

std::optional<int> Args::integer(const QString& name, int lo, int hi)
{
    const auto v = take(name);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const int n = v->toInt(&ok);
    if (!ok || n < lo || n > hi)
        throw UsageError(QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                             .arg(name)
                             .arg(lo)
                             .arg(hi)
                             .arg(*v)
                             .toStdString());
    return n;
}

int Args::requiredInteger(const QString& name, int lo, int hi)
{
    const auto v = integer(name, lo, hi);
    if (!v)
        throw UsageError(QStringLiteral("%1 is required").arg(name).toStdString());
    return *v;
}

QStringList Args::positionals()
{
    QStringList out;
    for (const QString& a : m_args) {
        if (a.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("unknown option %1").arg(a).toStdString());
        out << a;
    }
    // Emptying the list lets a later finish() pass once the positionals are taken.
    m_args.clear();
    return out;
}

void Args::finish()
{
    if (!m_args.isEmpty())
        throw UsageError(QStringLiteral("unexpected argument %1").arg(m_args.first()).toStdString());
}

} // namespace orv::cli
