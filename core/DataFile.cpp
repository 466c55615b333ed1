#include "core/DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <cerrno>

#include "core/Clock.h"
#include "core/CompanyInfo.h"
#include "core/MainMenu.h"
#include "core/ModMurv.h"
#include "core/MsgShow.h"
#include "core/Recovery.h"
#include "core/Schema.h"
#include "core/ScreenKit.h"
#include "platform/db/FileCheck.h"
#include "platform/disk/FileOps.h"
#include "platform/ui/Form.h"

Q_LOGGING_CATEGORY(lcDataFile, "murv.datafile")

namespace core {

namespace {

void ReloadSettings() {
    ModMurv::ResetCompanySettings();
    LoadCompanyInfo();
    ModMurv::TaxRate = ChooseTaxRate(Today());
    if (auto* menu = dynamic_cast<MainMenu*>(ui::Forms::Find(QStringLiteral("MainMenu")))) menu->ShowTitleAndPeriod();
}

// A replacement's new data file while it is checked, before it takes the data file's name.
QString StagedPath() { return QDir(WorkFolderPath()).filePath(kDataFileName + QStringLiteral(".new")); }

QString MarkPath() { return QDir(WorkFolderPath()).filePath(kWorkFolderMark); }

// The work folder itself (not a link to one elsewhere), with its mark.
bool IsOwnWorkFolder() {
    const QFileInfo folder(WorkFolderPath()), mark(MarkPath());
    return folder.isDir() && !folder.isSymLink() && mark.isFile() && !mark.isSymLink();
}

}  // namespace

QString WorkFolderPath() { return QDir(ModMurv::DataFolder).filePath(kWorkFolderName); }

bool EnsureWorkFolder(QString* error) {
    if (IsOwnWorkFolder()) return true;
    QString unsaid;
    if (!error) error = &unsaid;
    const QString path = WorkFolderPath();
    const QFileInfo folder(path);
    errno = 0;
    if (!folder.exists() && !folder.isSymLink() && !QDir().mkdir(path)) {
        *error = disk::FailureText(path, errno != 0 ? errno : EACCES);
        return false;
    }
    // Made just now, or left empty by a start cut short before its mark was written.
    if (!folder.isSymLink() && QFileInfo(path).isDir() &&
        QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Written in place: a mark cut short is still the mark of a folder the program made.
        QFile mark(MarkPath());
        errno = 0;
        if (!mark.open(QIODevice::WriteOnly) ||
            mark.write("MURV経費帳の作業フォルダです。中のファイルは次の起動時に削除されます。\n") < 0 ||
            !mark.flush()) {
            *error = disk::FailureText(MarkPath(), errno != 0 ? errno : ENOSPC);
            return false;
        }
        mark.close();
        return disk::SyncFile(MarkPath(), error) && disk::SyncFolder(path, error) &&
               disk::SyncFolder(ModMurv::DataFolder, error);
    }
    *error = QStringLiteral(
                 "データフォルダの「%1」は経費帳の作業フォルダではないため、使えません。"
                 "名前を変えるか、別の場所に移してください。\n%2: not the program's work folder")
                 .arg(kWorkFolderName, path);
    return false;
}

bool IsInWorkFolder(const QString& path) {
    const QString work = QDir::cleanPath(QFileInfo(WorkFolderPath()).absoluteFilePath());
    for (QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());; at = QFileInfo(at).absolutePath()) {
        if (at == work || disk::SameFile(at, work)) return true;
        if (QFileInfo(at).absolutePath() == at) return false;
    }
}

bool SnapshotDataFile(const QString& target, db::Failure* why) {
    if (!ModMurv::DbData.IsOpen()) {
        *why = {db::ErrorKind::Other, kNoBookOpen};
        return false;
    }
    if (ModMurv::DbData.SnapshotTo(target)) return true;
    *why = ModMurv::DbData.LastFailure();  // said and logged once by the caller
    return false;
}

bool ReplaceDataFile(const QString& newFile, QString* error, ReplaceFailure* kind) {
    const QString live = ModMurv::DataFilePath;
    const QString folder = QFileInfo(live).absolutePath();
    const QString staged = StagedPath();
    const QString stagedJournal = staged + QStringLiteral("-journal");
    const QString safety = live + QStringLiteral(".old");
    ReplaceFailure ignoredKind = ReplaceFailure::None;
    if (!kind) kind = &ignoredKind;
    *kind = ReplaceFailure::None;
    auto fail = [&](ReplaceFailure what, const QString& why) {
        *kind = what;
        // Said and logged once by the caller, with the file it read.
        *error = why + QStringLiteral("\nthe data file was not replaced by ") + newFile;
        QString ignored;
        disk::RemoveFile(staged, &ignored);
        disk::RemoveFile(stagedJournal, &ignored);
        return false;
    };
    if (disk::SameFile(newFile, live))
        return fail(ReplaceFailure::NotDataFile, QStringLiteral("%1 is the data file in use").arg(newFile));

    // The new file, whole and checked in the work folder, before anything changes.
    QString why;
    bool unreadable = false;
    if (!EnsureWorkFolder(&why)) return fail(ReplaceFailure::CannotWrite, why);
    if (!disk::RemoveFile(staged, &why) || !disk::RemoveFile(stagedJournal, &why))
        return fail(ReplaceFailure::CannotWrite, why);
    if (!disk::CopyVerified(newFile, staged, &why, &unreadable))
        return fail(unreadable ? ReplaceFailure::CannotRead : ReplaceFailure::CannotWrite, why);
    // A commit cut short in newFile: its journal goes with the copy, which is rolled back before its check.
    const QString journal = newFile + QStringLiteral("-journal");
    if (QFileInfo(journal).isFile() && !disk::CopyVerified(journal, stagedJournal, &why, &unreadable))
        return fail(unreadable ? ReplaceFailure::CannotRead : ReplaceFailure::CannotWrite, why);
    const RecoveryOutcome recovery = RecoverCutCommit(staged, DataFileKind::Data);
    switch (recovery.result) {
    case Recovery::Nothing:
    case Recovery::RolledBack: break;
    case Recovery::NotOurs:
        return fail(ReplaceFailure::NotDataFile, QStringLiteral("このファイルの横にある") +
                                                     QString(recovery.reason).replace(stagedJournal, journal) + u'\n' +
                                                     recovery.detail);
    case Recovery::ReadOnly: return fail(ReplaceFailure::CannotWrite, recovery.detail);
    case Recovery::Failed:
        return fail(ReplaceFailure::NotDataFile,
                    QStringLiteral("途中で止まっていた前回の書き込みを取り消せませんでした。") + recovery.reason +
                        u'\n' + recovery.detail);
    }
    if (!CheckOwnFile(staged, DataFileKind::Data, &why)) return fail(ReplaceFailure::NotDataFile, why);
    if (!disk::SyncFile(staged, &why)) return fail(ReplaceFailure::CannotWrite, why);

    // A data file refused at start-up (or missing) is not opened again, and
    // has no safety copy to keep.
    const bool wasOpen = ModMurv::DbData.IsOpen();
    const bool hadFile = QFileInfo::exists(live);
    ModMurv::DbData.Close();
    auto reopenOld = [&] {
        if (wasOpen && !ModMurv::DbData.Open(live))
            qCWarning(lcDataFile) << "the old data file could not be opened again:" << ModMurv::DbData.LastError();
    };
    // The safety copy is a second name of the old file; then the new file
    // takes the data file's name in one step.
    if (!disk::RemoveFile(safety, &why) || (hadFile && !disk::KeepSecondName(live, safety, &why, WorkFolderPath())) ||
        !disk::SyncFolder(folder, &why) || !disk::RenameOver(staged, live, &why)) {
        reopenOld();
        return fail(ReplaceFailure::CannotWrite, why);
    }
    if (!disk::SyncFolder(folder, &why)) qCWarning(lcDataFile) << "the data folder was not synced:" << why;
    if (!ModMurv::DbData.Open(live)) {
        why = ModMurv::DbData.LastError();
        QString ignored;
        if (hadFile) disk::RenameOver(safety, live, &ignored);
        reopenOld();
        return fail(ReplaceFailure::CannotWrite, why);
    }
    ReloadSettings();
    qCInfo(lcDataFile) << "the data file was replaced by a copy of" << newFile << "; the old one is kept as" << safety;
    return true;
}

bool MakeFileAfresh(const QString& path, DataFileKind kind, QString* error,
                    const std::function<bool(db::Database& fresh)>& fill) {
    const QString folder = QFileInfo(path).absolutePath();
    // Made in the work folder, which is on the same disk; a file elsewhere (a
    // copy of the work file in a temporary folder) beside itself.
    QString stage = folder;
    if (disk::SameFile(folder, ModMurv::DataFolder)) {
        if (!EnsureWorkFolder(error)) return false;
        stage = WorkFolderPath();
    }
    QString fresh;
    {
        QTemporaryFile probe(QDir(stage).filePath(kFreshFilePattern));
        errno = 0;
        if (!probe.open()) {
            *error = disk::FailureText(stage, errno != 0 ? errno : EACCES);
            return false;
        }
        fresh = probe.fileName();
    }
    const auto filled = [&] {
        db::Database d;
        if (d.Open(fresh) && fill(d)) return true;
        *error = d.LastError();
        return false;
    };
    if (!CreateDatabaseFile(fresh, kind, error) || (fill && !filled()) || !disk::SyncFile(fresh, error) ||
        !disk::RenameOver(fresh, path, error)) {
        QString ignored;
        disk::RemoveFile(fresh, &ignored);
        return false;
    }
    QString why;
    if (!disk::SyncFolder(folder, &why)) qCWarning(lcDataFile) << "the data folder was not synced:" << why;
    return true;
}

void RecoverDataFolder() {
    const QString live = ModMurv::DataFilePath;
    const QString folder = QFileInfo(live).absolutePath();
    const QString staged = StagedPath();
    const QString safety = live + QStringLiteral(".old");
    const bool ownWorkFolder = IsOwnWorkFolder();
    QString why;
    if (!QFileInfo::exists(live)) {
        QString told;
        const QString name = QStringLiteral("「") + QDir::toNativeSeparators(live) + QStringLiteral("」");
        const auto recovered = [&] {
            const Recovery r = RecoverCutCommit(staged, DataFileKind::Data).result;
            return r == Recovery::Nothing || r == Recovery::RolledBack;
        };
        if (ownWorkFolder && QFileInfo(staged).isFile() && recovered() &&
            CheckOwnFile(staged, DataFileKind::Data, &why) && disk::RenameNoReplace(staged, live, &why)) {
            told = QStringLiteral("前回、データファイル") + name +
                   QStringLiteral("の置き換えが途中で止まっていました。置き換えを終え、読み込んだデータを使います。");
        } else if (QFileInfo(safety).isFile() &&
                   disk::KeepSecondName(safety, live, &why, ownWorkFolder ? WorkFolderPath() : QString())) {
            told = QStringLiteral("前回、データファイル") + name +
                   QStringLiteral("の置き換えが途中で止まっていました。置き換える前のデータに戻しました。");
        }
        if (!told.isEmpty()) {
            disk::SyncFolder(folder, &why);
            qCWarning(lcDataFile) << "a replacement of the data file that was cut short was finished:" << told;
            MsgShow(QStringLiteral("その他"), QStringLiteral("メッセージ"), told);
        }
    }
    // What operations that failed or were killed left in the work folder; its mark stays.
    if (!ownWorkFolder) {
        if (QFileInfo(WorkFolderPath()).exists() || QFileInfo(WorkFolderPath()).isSymLink())
            qCWarning(lcDataFile) << WorkFolderPath() << "is not the program's work folder: it was not emptied";
        return;
    }
    const QDir work(WorkFolderPath());
    for (const QFileInfo& entry :
         work.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == kWorkFolderMark) continue;
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                 : disk::RemoveFile(entry.filePath(), &why);
        if (removed) qCInfo(lcDataFile) << "left by an operation that did not finish, removed:" << entry.filePath();
        else qCWarning(lcDataFile) << "left by an operation that did not finish, not removed:" << entry.filePath();
    }
}

}  // namespace core
