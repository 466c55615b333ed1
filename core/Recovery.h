#pragma once
// What happens to a file of the program before it is checked and used: a
// commit cut short is rolled back in a copy inside the work folder, and the
// result takes the file's place only when it is sound; a journal the
// program did not write is never played back. And how the check's findings
// are said.

#include <QString>

#include "core/Schema.h"
#include "platform/db/FileCheck.h"

namespace core {

enum class Recovery {
    Nothing,     // no commit cut short beside the file
    RolledBack,  // the file is at its last commit again, the journal gone
    NotOurs,     // the journal names a super-journal the program never makes: untouched
    ReadOnly,    // the file or its folder cannot be written: untouched
    Failed,      // the rollback could not be made or its result is no sound file: untouched
};

struct RecoveryOutcome {
    Recovery result = Recovery::Nothing;
    QString journal;  // the journal's path
    QString reason;   // NotOurs, Failed: why, one sentence in Japanese
    QString detail;   // for the log
};

// Rolls a commit cut short in path (a file of the given kind) back: the file
// and its journal are copied into the work folder, SQLite rolls the copy
// back there, the copy is checked (schema, values, integrity), synced and
// renamed over the file, the folder synced, and only then the journal is
// removed. On anything but RolledBack the file and its journal keep every
// byte they had.
RecoveryOutcome RecoverCutCommit(const QString& path, DataFileKind kind);

// True when a super-journal of that name can be one the program's own
// commits make: SQLite's shape (a file's name, "-mj" and nine hex digits),
// beside one of the program's own files in the data folder, or in the work
// folder.
bool IsOwnSuperJournal(const QString& name);

// A difference the check found, said in Japanese (one sentence, the names in 「」).
QString DifferenceText(const db::SchemaDifference& difference);

// db::CheckDatabaseFile against the schema of the kind; when the schema or a
// value differs, the first line of error says how in Japanese.
bool CheckOwnFile(const QString& path, DataFileKind kind, QString* error);

}  // namespace core
