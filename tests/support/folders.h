#pragma once
// Every folder the program reads from or writes to set to one test folder, so a test's window
// or dialog never touches the user's files; recovery copies go to `state` when given.
#include "settings/paths.h"

namespace orv::test {

inline void UseProgramFoldersIn(const QString& folder, const QString& state = {})
{
    ProgramFolders f;
    f.program = f.installedData = f.userConfig = f.userData = folder;
    f.userState = state;
    SetProgramFolders(f);
}

} // namespace orv::test
