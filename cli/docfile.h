#pragma once
// Reading a calendar document or a style sheet for the command line: the page with its
// calendar part, and the object list both as stored records and, when an owner is given, as
// live objects on the page.
#include "calendar/calpanel32.h"
#include "surface/streamobjects.h"

#include <QString>
#include <memory>
#include <optional>

namespace orv::cli {

struct DocFile
{
    int version = 0;
    int kind = 0;
    bool styleSheet = false; // kind 2
    std::unique_ptr<TCalendarPanel32> page;
    QList<TRawComponent> objects;       // the records of the object list, as stored
    std::optional<QString> objectError; // why the object list ended early
};

// Throws EStreamError when the file cannot be opened or its calendar part or style cannot be
// read; the message names the file. No relayout runs, so every stored value stays as it was read.
DocFile ReadDocFile(const QString& path, QObject* objectOwner = nullptr);

} // namespace orv::cli
