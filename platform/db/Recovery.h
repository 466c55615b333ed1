#pragma once
// The rollback journal of a commit cut short beside a database file: what
// it says of itself, and its rollback as the one step that changes the file.
// Reading a file for a check never plays a journal back (FileCheck.h).

#include <QString>

namespace db {

// The journal SQLite keeps beside a database file while it commits.
QString JournalPath(const QString& path);

struct Journal {
    // There with a header: a commit cut short, which SQLite rolls back at
    // the next open of the file.
    bool hot = false;
    // The super-journal its last bytes name (a commit over several files),
    // read as SQLite reads it: empty when there is none or its checksum
    // does not add up. After the rollback SQLite opens that file and
    // deletes it unless a journal it lists still names it.
    QString superJournal;
};

// Reads the journal beside path; false (error says why) when one is there
// and cannot be read.
bool ReadJournal(const QString& path, Journal* journal, QString* error);

// Lets SQLite roll the journal beside path back into the file, as it does
// at the first read of every connection that may write, and nothing more:
// one read of the file's header through a connection with the settings of
// every connection (defensive, untrusted schema), which runs nothing of the
// file's schema. True when the journal went; error says why otherwise.
bool RollBackJournal(const QString& path, QString* error);

}  // namespace db
