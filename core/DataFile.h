#pragma once
// Putting another file in place of the data file in use, and copying the
// data file while it is open. Both keep the shared connection DbData sound:
// the copy is taken through the connection, and a replacement closes it,
// swaps the files and opens it again.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/Schema.h"
#include "platform/db/Database.h"

namespace core {

// The files of a backup set, built in the work folder (below) before they
// go onto the disks, and the set's data file a restore unpacks there.
inline const QString kSetDataFileName = QStringLiteral("Murvdata.mdb");
inline const QString kSetArchiveName = QStringLiteral("murvdata.lzh");
inline const QString kSetControlName = QStringLiteral("Murvctl");
// A piece of a set of several disks: this and the disk number in three digits.
inline const QString kSetPiecePrefix = QStringLiteral("murv_d");
// Names in the work folder (XXXXXX: QTemporaryFile's and QTemporaryDir's six
// letters or digits): the year-end archive while it is made, a file made
// afresh (MakeFileAfresh) before it takes its name, the folder a restore
// unpacks the set's data file into.
inline const QString kYearEndWorkPattern = QStringLiteral(".year-end-XXXXXX.tmp");
inline const QString kFreshFilePattern = QStringLiteral(".fresh-XXXXXX.mdb");
inline const QString kRestoreWorkFolderPattern = QStringLiteral(".restore-XXXXXX");

// The program's own folder for the transient files of its operations, inside
// the data folder (ModMurv::DataFolder + kWorkFolderName): a backup's set,
// a restore's unpacked file, a replacement's staged copy, the year-end
// archive while it is made, files made afresh. Only the program makes it,
// and marks it as its own (kWorkFolderMark inside); start-up empties a marked
// one, and nothing outside it is ever removed for its name.
inline const QString kWorkFolderName = QStringLiteral(".murv-work");
inline const QString kWorkFolderMark = QStringLiteral(".murv-work-folder");
QString WorkFolderPath();
// Makes the work folder with its mark when it is missing (an empty folder of
// that name is taken over); error says why it could not, or that a file or
// folder of that name is not the program's (it is then left as it is).
bool EnsureWorkFolder(QString* error);
// True when path is the work folder or lies inside it.
bool IsInWorkFolder(const QString& path);

// Why a replacement of the data file failed.
enum class ReplaceFailure { None, NotDataFile, CannotRead, CannotWrite };

// Replaces the data file in use (ModMurv::DataFilePath) by a copy of
// newFile. The copy is staged in the work folder (kDataFileName + ".new",
// with a copy of the journal of a commit cut short beside newFile, rolled
// back first, see RecoverCutCommit: a journal the program did not write
// refuses the file), synced and verified (a database whose schema is the program's own, see
// db::CompareSchema, and that passes the integrity check) before the connection is closed; the old file
// keeps a second name as a safety copy (DataFilePath + ".old", a hard link
// or a copy), and the staged one is renamed over the data file in one step,
// so a data file is under its name at every moment; the connection is
// opened again and the company settings, the tax rate in force and the
// main menu's title and period are reloaded. Any failure leaves the old file
// in use; error then says why and kind (when given) what kind of failure it
// was (when newFile is no data file because its schema differs, the first
// line of error says how, in Japanese). newFile itself is never changed;
// naming the data file itself fails.
bool ReplaceDataFile(const QString& newFile, QString* error, ReplaceFailure* kind = nullptr);

// At start-up, before the data file is opened: a replacement that was cut
// short is finished (a missing data file is put back from a sound staged
// ".new" in the work folder, else from the ".old" beside it, and the user is
// told once), and then the work folder, when it is the program's own, is
// emptied of what failed or killed operations left. Nothing else is removed.
void RecoverDataFolder();

// Puts a file of the given kind made afresh from the program's own
// statements in the place of the file at path, in one step: made in the
// work folder (beside path when path is not in the data folder) under a
// work name (and given what `fill`, when set, writes into it), then
// renamed over it, the folder synced. On failure (error says why) the file
// at path is as it was.
bool MakeFileAfresh(const QString& path, DataFileKind kind, QString* error,
                    const std::function<bool(db::Database& fresh)>& fill = {});

// Writes a consistent copy of the open data file as a new file at target
// (which must not exist); why says why it failed.
bool SnapshotDataFile(const QString& target, db::Failure* why);

}  // namespace core
