#pragma once
// Argument reading for orvanel-cli. A wrong argument throws UsageError, which main() prints
// as one line on standard error before exiting with status 2.
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <optional>

namespace orv::cli {

struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class Args
{
public:
    explicit Args(const QStringList& args) : m_args(args) {}

    // Takes "--name VALUE" out of the list; nullopt when absent.
    std::optional<QString> take(const QString& name);
    // Takes a flag "--name"; true when present.
    bool flag(const QString& name);
    // Integer option within [lo, hi].
    std::optional<int> integer(const QString& name, int lo, int hi);
    int requiredInteger(const QString& name, int lo, int hi);
    // The remaining positional arguments; throws on a leftover option.
    QStringList positionals();
    // Throws when anything is left.
    void finish();

private:
    QStringList m_args;
};

} // namespace orv::cli
