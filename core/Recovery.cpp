#include "core/Recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>

#include "core/DataFile.h"
#include "core/ModMurv.h"
#include "platform/db/Recovery.h"
#include "platform/disk/FileOps.h"

namespace core {

namespace {

QString Named(const QString& name) { return QStringLiteral("「") + name + QStringLiteral("」"); }

QString ObjectKind(const QString& type) {
    if (type == u"table") return QStringLiteral("表");
    if (type == u"view") return QStringLiteral("ビュー");
    if (type == u"index") return QStringLiteral("索引");
    if (type == u"trigger") return QStringLiteral("トリガー");
    return type;
}

// The kind of value a column of the type holds, as the program stores it.
QString ValueKind(db::FieldType type) {
    switch (type) {
    case db::FieldType::YesNo: return QStringLiteral("はい・いいえ（-1 か 0）");
    case db::FieldType::Date: return QStringLiteral("日付");
    case db::FieldType::Long:
    case db::FieldType::Short:
    case db::FieldType::Double:
    case db::FieldType::Currency: return QStringLiteral("数値");
    case db::FieldType::Text:
    case db::FieldType::Memo: return QStringLiteral("文字列");
    case db::FieldType::Unknown: break;
    }
    return QString();
}

bool SameFolder(const QString& a, const QString& b) {
    if (QDir::cleanPath(a) == QDir::cleanPath(b)) return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The names of the files a connection of the program opens first, in the data folder.
bool IsOwnFileName(const QString& name) {
    const QString some = QStringLiteral("[A-Za-z0-9]").repeated(6);
    for (const QString& pattern : {kYearEndWorkPattern, kFreshFilePattern}) {
        const QRegularExpression shape(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(pattern).replace(QStringLiteral("XXXXXX"), some)));
        if (shape.match(name).hasMatch()) return true;
    }
    return QStringList{kDataFileName, kWorkFileName, kTemplateFileName, kDataFileName + QStringLiteral(".new")}
        .contains(name);
}

}  // namespace

bool IsOwnSuperJournal(const QString& name) {
    // SQLite's own shape: the name of the connection's file, "-mj", six hex digits, a 9 and two more.
    static const QRegularExpression shape(QStringLiteral("^(.+)-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    if (!QDir::isAbsolutePath(name)) return false;
    const QFileInfo file(name);
    const QRegularExpressionMatch match = shape.match(file.fileName());
    if (!match.hasMatch()) return false;
    if (SameFolder(file.absolutePath(), WorkFolderPath())) return true;
    return SameFolder(file.absolutePath(), ModMurv::DataFolder) && IsOwnFileName(match.captured(1));
}

RecoveryOutcome RecoverCutCommit(const QString& path, DataFileKind kind) {
    RecoveryOutcome out;
    out.journal = db::JournalPath(path);
    db::Journal journal;
    const auto failed = [&](const QString& reason, const QString& detail) {
        out.result = Recovery::Failed;
        out.reason = reason;
        out.detail = detail;
        return out;
    };
    if (!db::ReadJournal(path, &journal, &out.detail))
        return failed(QStringLiteral("ジャーナル") + Named(QDir::toNativeSeparators(out.journal)) +
                          QStringLiteral("を読めません。"),
                      out.detail);
    if (!journal.hot) return out;
    if (!journal.superJournal.isEmpty() && !IsOwnSuperJournal(journal.superJournal)) {
        out.result = Recovery::NotOurs;
        out.reason = QStringLiteral("ジャーナル") + Named(QDir::toNativeSeparators(out.journal)) +
                     QStringLiteral("は経費帳が書いたものではありません。");
        out.detail = out.journal + QStringLiteral(" names the super-journal ") + journal.superJournal;
        return out;
    }
    if (!disk::CanWrite(path) || !disk::CanWrite(out.journal)) {
        out.result = Recovery::ReadOnly;
        out.detail = path + QStringLiteral(": a commit cut short cannot be rolled back in a read-only file or folder");
        return out;
    }

    // A copy of the file and its journal in the work folder, rolled back and checked there.
    QString why;
    if (!EnsureWorkFolder(&why)) return failed(why, WorkFolderPath());
    QString copy;
    {
        QTemporaryFile probe(QDir(WorkFolderPath()).filePath(QStringLiteral("recover-XXXXXX.mdb")));
        errno = 0;
        if (!probe.open()) {
            const QString text = disk::FailureText(WorkFolderPath(), errno != 0 ? errno : EACCES);
            return failed(text.section(u'\n', 0, 0), text);
        }
        probe.setAutoRemove(false);
        copy = probe.fileName();
    }
    const QString copyJournal = db::JournalPath(copy);
    const auto removeCopy = [&] {
        QString ignored;
        disk::RemoveFile(copyJournal, &ignored);
        disk::RemoveFile(copy, &ignored);
    };
    const QString folder = QFileInfo(path).absolutePath();
    db::SchemaDifference difference;
    if (!disk::CopyVerified(path, copy, &why) || !disk::CopyVerified(out.journal, copyJournal, &why) ||
        !QFile::setPermissions(copy, QFile::permissions(path))) {
        removeCopy();
        return failed(why.section(u'\n', 0, 0), why);
    }
    if (!db::RollBackJournal(copy, &why) || !db::CheckDatabaseFile(copy, SchemaStatements(kind), &why, &difference)) {
        removeCopy();
        return failed(QStringLiteral("書き込みを取り消した結果が経費帳のファイルとして正しくありません。") +
                          (difference ? DifferenceText(difference) : QString()),
                      why);
    }
    // In place in one step, durable before the journal goes.
    if (!disk::SyncFile(copy, &why) || !disk::RenameOver(copy, path, &why) || !disk::SyncFolder(folder, &why)) {
        removeCopy();
        return failed(why.section(u'\n', 0, 0), why);
    }
    out.result = Recovery::RolledBack;
    // The rolled-back file is in place: a journal still there rolls the same pages back again.
    if (!disk::RemoveFile(out.journal, &why) || !disk::SyncFolder(folder, &why)) out.detail = why;
    return out;
}

QString DifferenceText(const db::SchemaDifference& d) {
    using Kind = db::SchemaDifference::Kind;
    const QString table = QStringLiteral("表") + Named(d.table);
    const QString differs = QStringLiteral("の定義が経費帳のものと違います。");
    switch (d.kind) {
    case Kind::None: break;
    case Kind::MissingTables: {
        QString names;
        for (const QString& t : d.tables) names += Named(t);
        return QStringLiteral("表") + names + QStringLiteral("がありません。");
    }
    case Kind::MissingColumn:
        return table + QStringLiteral("に列") + Named(d.column) + QStringLiteral("がありません。");
    case Kind::ColumnType:
        return table + QStringLiteral("の列") + Named(d.column) + QStringLiteral("の型が") + Named(d.actual) +
               QStringLiteral("です（経費帳では") + Named(d.expected) + QStringLiteral("）。");
    case Kind::ExtraColumn:
        return table + QStringLiteral("に経費帳にない列") + Named(d.column) + QStringLiteral("があります。");
    case Kind::TableDefinition: return table + differs;
    case Kind::ExtraObject:
        return (d.table.isEmpty() ? QString() : table + u'に') + QStringLiteral("経費帳にない") +
               ObjectKind(d.objectType) + Named(d.name) + QStringLiteral("があります。");
    case Kind::ObjectDefinition: return ObjectKind(d.objectType) + Named(d.name) + differs;
    case Kind::MissingObject: return ObjectKind(d.objectType) + Named(d.name) + QStringLiteral("がありません。");
    case Kind::WrongKind:
        return table + QStringLiteral("の列") + Named(d.column) + QStringLiteral("に") + ValueKind(d.fieldType) +
               QStringLiteral("でない値があります。");
    case Kind::OutOfRange:
        return table + QStringLiteral("の列") + Named(d.column) +
               QStringLiteral("に経費帳で扱える範囲を超える数値があります。");
    }
    return QString();
}

bool CheckOwnFile(const QString& path, DataFileKind kind, QString* error) {
    db::SchemaDifference difference;
    if (db::CheckDatabaseFile(path, SchemaStatements(kind), error, &difference)) return true;
    if (difference) *error = DifferenceText(difference) + u'\n' + *error;
    return false;
}

}  // namespace core
