// orvanel-cli: the command-line face of Orvanel's libraries. Each subcommand prints JSON on
// standard output and exits 0; wrong arguments give one line on standard error and exit 2.
#include "cli/command.h"
#include "cli/heldstderr.h"
#include "objects/flatcal/tgflatcalendar.h"
#include "objects/image/tgimage.h"
#include "objects/label/tgplabel.h"
#include "objects/richtext/tgprichbaselabel.h"
#include "objects/supertext/tgsupertext.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace orv::cli {

namespace {
std::vector<CommandInfo>& registry()
{
    static std::vector<CommandInfo> commands;
    return commands;
}
} // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFn fn)
{
    registry().push_back(CommandInfo{name, usage, std::move(fn)});
}

const std::vector<CommandInfo>& Commands()
{
    return registry();
}

} // namespace orv::cli

namespace {
// Standard error carries only the command's own one-line messages: the platform's notices
// (a missing runtime folder, font fallbacks) are dropped unless ORV_CLI_VERBOSE is set.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        const QByteArray line = message.toLocal8Bit() + '\n';
        const int real = orv::cli::HeldStandardError::RealDescriptor();
        if (::write(real >= 0 ? real : 2, line.constData(), size_t(line.size())) < 0)
            return;
    } else if (qEnvironmentVariableIsSet("ORV_CLI_VERBOSE")) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}
} // namespace

namespace {

int runCommand(QStringList args)
{
    using namespace orv::cli;
    QTextStream err(stderr);
    QTextStream out(stdout);
    auto usage = [&] {
        QString text = QStringLiteral("usage: orvanel-cli COMMAND ... (commands:");
        for (const auto& c : Commands())
            text += QLatin1Char(' ') + QLatin1String(c.name);
        return text + QLatin1Char(')');
    };
    if (args.isEmpty()) {
        err << usage() << Qt::endl;
        return 2;
    }
    const QString name = args.takeFirst();
    for (const auto& c : Commands()) {
        if (name == QLatin1String(c.name)) {
            try {
                Args a(args);
                const int status = c.fn(a, out);
                out.flush();
                return status;
            } catch (const UsageError& e) {
                err << "orvanel-cli " << c.name << ": " << e.what() << " (usage: orvanel-cli "
                    << c.usage << ")" << Qt::endl;
                return 2;
            }
        }
    }
    err << "orvanel-cli: unknown command \"" << name << "\"; " << usage() << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace orv::cli;
    qInstallMessageHandler(quietMessages);
    // What libraries print on their own is shown only when the command fails (or with
    // ORV_CLI_VERBOSE set, as it comes).
    std::optional<HeldStandardError> held;
    if (!qEnvironmentVariableIsSet("ORV_CLI_VERBOSE"))
        held.emplace();
    // Fonts and images need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Documents may hold every object kind that is built.
    orv::RegisterLabelClasses();
    orv::RegisterFlatCalendarClasses();
    orv::RegisterRichTextClasses();
    orv::RegisterImageClasses();
    orv::RegisterSuperTextClasses();
    const int status = runCommand(app.arguments().mid(1));
    HeldStandardError::Release(status != 0);
    return status;
}
