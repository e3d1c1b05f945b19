#pragma once
// The page options shared by the commands that build a page from settings:
// --layout N --paper letter|a4 --margins L,T,R,B --month M --year Y --week-start 1|2
// [--language NAME | --locale LL_CC] [--week-numbers] [--moon] [--reset-mini-fonts]
#include "calendar/names.h"
#include "cli/args.h"

#include <QLocale>

namespace orv {
class TCalendarPage;
}

namespace orv::cli {

// Applies the options present in args to a new page, through the page's setters.
void ApplyPageArgs(Args& args, TCalendarPage& page);

// The values of --language and --locale; a UsageError names what is accepted.
Language LanguageArgument(const QString& name);
QLocale LocaleArgument(const QString& name);

} // namespace orv::cli
