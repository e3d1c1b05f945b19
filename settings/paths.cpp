#include "settings/paths.h"

#include "core/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <optional>

#ifndef ORV_INSTALL_DATADIR
#define ORV_INSTALL_DATADIR "/usr/local/share/orvanel"
#endif

namespace orv {

namespace {

std::optional<ProgramFolders>& Override()
{
    static std::optional<ProgramFolders> folders;
    return folders;
}

QString WithSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

// Larger than any settings file or store a user keeps.
constexpr qint64 kMaxAdoptedFileBytes = 64 * 1024 * 1024;

} // namespace

ProgramFolders DetectProgramFolders()
{
    ProgramFolders f;
    f.program = QCoreApplication::applicationDirPath();
    // An installed program finds its data beside its bin folder, wherever the prefix was moved;
    // the configured prefix is the fallback.
    const QString beside = QDir::cleanPath(f.program + QStringLiteral("/../share/orvanel"));
    f.installedData = QFileInfo(beside).isDir() ? beside : QString::fromUtf8(ORV_INSTALL_DATADIR);
    f.userConfig =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/orvanel";
    f.userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/orvanel";
    // The XDG state folder (Qt 6.4 has no standard location for it).
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    f.userState = state + QStringLiteral("/orvanel");
    return f;
}

const ProgramFolders& CurrentProgramFolders()
{
    if (!Override())
        Override() = DetectProgramFolders();
    return *Override();
}

void SetProgramFolders(const ProgramFolders& folders)
{
    Override() = folders;
}

QString ProgramDir()
{
    return WithSeparator(CurrentProgramFolders().program);
}

QString FirstDocumentFolder()
{
    const QString program = CurrentProgramFolders().program;
    if (!program.isEmpty() && FolderIsWritable(program))
        return ProgramDir();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return WithSeparator(documents);
    return WithSeparator(QDir::homePath());
}

QStringList ReadFolders()
{
    const ProgramFolders& f = CurrentProgramFolders();
    QStringList folders;
    for (const QString& folder : {f.program, f.installedData})
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    return folders;
}

QString FindReadFile(const QString& relative)
{
    for (const QString& folder : ReadFolders()) {
        const QString candidate = QDir(folder).filePath(relative);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // The program's files are named in mixed case ("MISC1.ICL", "Misc1.icl", "misc1.icl"
    // mean one file): a file name that differs only in case is found as well.
    const QFileInfo wanted(relative);
    for (const QString& folder : ReadFolders()) {
        const QDir dir(QDir::cleanPath(QDir(folder).filePath(wanted.path())));
        const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString& name : names)
            if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
                return dir.filePath(name);
    }
    return {};
}

bool FolderIsWritable(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".orvanel-probe-XXXXXX")));
    return probe.open();
}

QString WritableFileName(const QString& relative, WrittenFileKind kind)
{
    const ProgramFolders& f = CurrentProgramFolders();
    const QString folder = kind == WrittenFileKind::Settings ? f.userConfig : f.userData;
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(relative);
    // Settings and recurring dates are each user's own, even where the program's folder is
    // writable (a build folder, a shared copy). A copy an earlier version kept beside the
    // program becomes the user's first copy, once.
    static const QStringList adopted{QStringLiteral("QV.ini"), QStringLiteral("QVRECUR.DAX")};
    const QString old = QDir(f.program).filePath(relative);
    if (adopted.contains(relative, Qt::CaseInsensitive) && !f.program.isEmpty() &&
        QFileInfo(old).absoluteFilePath() != QFileInfo(target).absoluteFilePath() &&
        !QFileInfo::exists(target) && QFileInfo(old).isFile()) {
        QByteArray bytes;
        if (ReadFileBounded(old, kMaxAdoptedFileBytes, &bytes))
            WriteFileSafely(target, bytes);
    }
    return target;
}

QString PrefsFileName()
{
    return WritableFileName(QStringLiteral("QV.ini"), WrittenFileKind::Settings);
}

QString RecoveryFolderName()
{
    const ProgramFolders& f = CurrentProgramFolders();
    return QDir(f.userState.isEmpty() ? f.userData : f.userState)
        .filePath(QStringLiteral("recovery"));
}

} // namespace orv
