#pragma once
// Subcommands of orvanel-cli register themselves with a static CommandRegistration in their
// own source file. A command prints JSON (or writes a file) and returns the exit status.
#include "cli/args.h"

#include <QTextStream>
#include <functional>

namespace orv::cli {

using CommandFn = std::function<int(Args& args, QTextStream& out)>;

struct CommandRegistration
{
    CommandRegistration(const char* name, const char* usage, CommandFn fn);
};

struct CommandInfo
{
    const char* name;
    const char* usage;
    CommandFn fn;
};

const std::vector<CommandInfo>& Commands();

} // namespace orv::cli
