#pragma once
// orvanel-cli run as a user runs it: a process of its own, its exit status and both outputs.
// The including test target defines ORV_CLI_PATH, the program built with it.
#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <functional>

namespace orv::test {

struct CliResult
{
    int status = -1;
    QByteArray out;
    QByteArray err;
    bool finished = false; // ended by itself in time, not by a signal or the kill below
};

// Runs the program with `args`; `inChild` runs in the child process before the program starts
// (a resource limit, say). A run that has not ended after a minute is killed.
inline CliResult RunCli(const QStringList& args, const std::function<void()>& inChild = {})
{
    QProcess p;
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.start(QStringLiteral(ORV_CLI_PATH), args);
    const bool finished = p.waitForFinished(60000);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    return CliResult{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError(),
                     finished && p.exitStatus() == QProcess::NormalExit};
}

} // namespace orv::test
