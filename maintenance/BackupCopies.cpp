#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>

#include "core/DataFile.h"
#include "core/ModMurv.h"
#include "core/MsgShow.h"
#include "maintenance/Backup.h"
#include "maintenance/BackupBoxes.h"
#include "platform/disk/FileOps.h"
#include "platform/ui/FileDialogs.h"

namespace maintenance {

namespace {

const QString kFilter = QStringLiteral("MDB ファイル(*.mdb)|*.mdb|");
const QString kCopyTitle = QStringLiteral("コピーのエラー");

ui::FileDialogInfo DialogInfo(const QString& title) {
    ui::FileDialogInfo info;
    info.Filter = kFilter;
    info.FilterIndex = 1;
    info.Title = title;
    info.InitialDir = QDir::homePath();
    return info;
}

// The copy is written whole under a hidden name of this pattern
// (QTemporaryFile's six letters or digits) before it takes the name the user
// gave: in the program's work folder, which start-up empties, when that is on
// the same disk as the target; else beside the target, where a save cut short
// leaves it, as no file outside the work folder is removed for its name.
const QString kCopyPrefix = QStringLiteral(".murv-copy-");
const QString kCopySuffix = QStringLiteral(".mdb");

QString StagingFolderFor(const QString& targetFolder) {
    QString ignored;
    const QString work = core::WorkFolderPath();
    return core::EnsureWorkFolder(&ignored) && disk::SameDisk(work, targetFolder) ? work : targetFolder;
}

// A name for a new file in folder that no file has; empty (error says why)
// when the folder cannot take one.
QString FreshNameIn(const QString& folder, QString* error) {
    QTemporaryFile probe(folder + u'/' + kCopyPrefix + QStringLiteral("XXXXXX") + kCopySuffix);
    errno = 0;
    if (!probe.open()) {
        *error = disk::FailureText(folder, errno != 0 ? errno : EACCES);
        return QString();
    }
    const QString name = probe.fileName();
    probe.close();
    probe.remove();
    return name;
}

}  // namespace

void SaveDataFileToHdd(QWidget* owner) {
    ui::FileDialogInfo info = DialogInfo(QStringLiteral("ファイルの保存..."));
    info.DefaultName = QStringLiteral("Murvdata.mdb");
    if (ui::ShowSaveDialog(owner, info) == 0) return;
    const QString target = info.FileName;
    if (disk::SameFile(target, ModMurv::DataFilePath)) {
        TellFailure(
            kCopyTitle,
            QStringLiteral("使用中のデータファイルそのものにはコピーできません。別のファイルを指定してください。"),
            target);
        return;
    }
    // Start-up empties the work folder.
    if (core::IsInWorkFolder(target)) {
        TellFailure(
            kCopyTitle,
            QStringLiteral("プログラムの作業フォルダにはコピーできません（中のファイルは次の起動時に削除されます）。"
                           "別の場所を指定してください。"),
            target);
        return;
    }
    if (QFileInfo(target).isDir()) {
        TellFailure(kCopyTitle, QStringLiteral("フォルダにはコピーできません。ファイル名を指定してください。"), target);
        return;
    }
    if (QFileInfo::exists(target) && !AskReplace(target)) return;

    QString error;
    db::Failure why;
    const QString folder = QFileInfo(target).absolutePath();
    // The copy is whole on the disk before it takes its name, and the name is on the disk before it is said done.
    const QString temporary = FreshNameIn(StagingFolderFor(folder), &error);
    if (temporary.isEmpty() || !core::SnapshotDataFile(temporary, &why) || !disk::SyncFile(temporary, &error) ||
        !disk::RenameOver(temporary, target, &error) || !disk::SyncFolder(folder, &error)) {
        QString ignored;
        if (!temporary.isEmpty()) disk::RemoveFile(temporary, &ignored);
        // The copy's own failure is the database's; the others are the file system's.
        const QString notCopied = QStringLiteral("データファイルをコピーできませんでした。");
        if (why) TellFailure(kCopyTitle, notCopied, why);
        else TellFailure(kCopyTitle, notCopied, error);
        return;
    }
    core::MsgShow(QStringLiteral("その他"), QStringLiteral("コピー完了"), target + QStringLiteral(" に"));
}

bool ReadDataFileFromHdd(QWidget* owner) {
    ui::FileDialogInfo info = DialogInfo(QStringLiteral("ファイルの読込..."));
    if (ui::ShowOpenDialog(owner, info) == 0) return false;
    const QString source = info.FileName;
    if (disk::SameFile(source, ModMurv::DataFilePath)) {
        TellFailure(QStringLiteral("読込のエラー"),
                    QStringLiteral("使用中のデータファイルそのものは読み込めません。別のファイルを指定してください。"),
                    source);
        return false;
    }
    if (!AskReplace(ModMurv::DataFilePath)) return false;
    QString error;
    core::ReplaceFailure why = core::ReplaceFailure::None;
    if (!core::ReplaceDataFile(source, &error, &why)) {
        TellFailure(QStringLiteral("読込のエラー"), ReplaceFailureText(why, QStringLiteral("このファイル")), error);
        return false;
    }
    core::MsgShow(QStringLiteral("その他"), QStringLiteral("読込み完了"),
                  ModMurv::DataFilePath + QStringLiteral(" に"));
    return true;
}

}  // namespace maintenance
