#pragma once
// Where the program's own files are. The one rule: files the program only reads (help pages,
// icon libraries, textures) are looked for in the program folder and then in the installed
// data folder; files it writes (QV.ini, the recurring dates, the object clipboard) are the
// user's: they go to the user's configuration folder (settings) or data folder (everything
// else), whatever the program folder allows. A QV.ini or QVRECUR.DAX an earlier version wrote
// beside the program is taken as the user's first copy when the user has none.
#include <QString>
#include <QStringList>

namespace orv {

struct ProgramFolders
{
    QString program;        // folder of the program file
    QString installedData;  // <prefix>/share/orvanel
    QString userConfig;     // fallback for settings
    QString userData;       // fallback for other written files
    QString userState = {}; // recovery copies (userData when empty)
};

// The folders of this run. Tests replace them with SetProgramFolders.
const ProgramFolders& CurrentProgramFolders();
void SetProgramFolders(const ProgramFolders& folders);
// The folders as found from the running program and the system (what a fresh start uses).
ProgramFolders DetectProgramFolders();

// Folder of the program file, always ending in a separator.
QString ProgramDir();
// Where the file dialogs start before the user has chosen a folder: the program folder when
// files can be written there (a program run from where it was unpacked), else the user's
// documents folder, else the home folder; always ending in a separator.
QString FirstDocumentFolder();

// The first existing file or folder named `relative` in the program folder, then the installed
// data folder, then the same with the last part of the name in any case; empty when none has it.
QString FindReadFile(const QString& relative);
// The folders searched for read-only files, in order.
QStringList ReadFolders();

enum class WrittenFileKind { Settings, Data };
// Full name of a file the program writes, in the user's folder for its kind. The folder is
// created when it is missing.
QString WritableFileName(const QString& relative, WrittenFileKind kind);
// True when a file can be created in the folder (tried, not guessed from permissions).
bool FolderIsWritable(const QString& folder);

// The preferences file QV.ini.
QString PrefsFileName();
// The folder of the recovery copies: "recovery" in the user's state folder. Never the program
// folder: copies of several users must not meet.
QString RecoveryFolderName();

} // namespace orv
