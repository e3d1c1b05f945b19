/*
 * Works out the program's folders and picks where files are read from and written to.
 * CurrentProgramFolders detects the folders on first use and keeps them; SetProgramFolders
 * replaces what is kept, so every later lookup uses the folders given. Reads look in the program
 * folder, then the installed data folder; writes go to the program folder when a file can be
 * created there, else to the per-user settings or data folder.
 */
#include "shell/paths.h"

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

// Empty until CurrentProgramFolders or SetProgramFolders first fills it.
std::optional<ProgramFolders>& Override()
{
    static std::optional<ProgramFolders> folders;
    return folders;
}

QString WithSeparator(const QString& folder)
{
    // An empty folder stays empty rather than becoming the root.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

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

QStringList ReadFolders()
{
    const ProgramFolders& f = CurrentProgramFolders();
    QStringList folders;
    // Empty and repeated folders are dropped; the program folder is searched first.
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
    return {};
}

bool FolderIsWritable(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // Opening proves a file can be created in the folder; the probe is removed when it goes out of
    // scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".orvanel-probe-XXXXXX")));
    return probe.open();
}

QString WritableFileName(const QString& relative, WrittenFileKind kind)
{
    const ProgramFolders& f = CurrentProgramFolders();
    QString folder = f.program;
    if (!FolderIsWritable(folder)) {
        folder = kind == WrittenFileKind::Settings ? f.userConfig : f.userData;
        // The per-user folder is created, with its parents, before a name in it is returned.
        QDir().mkpath(folder);
    }
    return QDir(folder).filePath(relative);
}

QString PrefsFileName()
{
    // Falls back to the per-user settings folder when the program folder is not writable.
    return WritableFileName(QStringLiteral("QV.ini"), WrittenFileKind::Settings);
}

} // namespace orv
