#include "platform/db/Recovery.h"

#include <sqlite3.h>

#include <QFile>
#include <QtEndian>

#include "platform/db/Connection.h"
#include "platform/db/Log.h"

namespace db {

namespace {

// The eight bytes that start a journal's header and end its super-journal record.
constexpr unsigned char kJournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// The longest name SQLite reads there (its largest path, 512 bytes on Unix).
constexpr quint32 kLongestName = 512;

bool IsHot(const QString& path) {
    QFile journal(JournalPath(path));
    char first = 0;
    return journal.open(QIODevice::ReadOnly) && journal.getChar(&first) && first != 0;
}

}  // namespace

QString JournalPath(const QString& path) { return path + QStringLiteral("-journal"); }

bool ReadJournal(const QString& path, Journal* journal, QString* error) {
    *journal = {};
    QFile file(JournalPath(path));
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    char first = 0;
    journal->hot = file.getChar(&first) && first != 0;
    // The record at the end: the name, its length, its checksum and the magic.
    const qint64 size = file.size();
    if (!journal->hot || size < 16 || !file.seek(size - 16)) return true;
    const QByteArray tail = file.read(16);
    if (tail.size() != 16 || memcmp(tail.constData() + 8, kJournalMagic, 8) != 0) return true;
    const quint32 length = qFromBigEndian<quint32>(tail.constData());
    const quint32 checksum = qFromBigEndian<quint32>(tail.constData() + 4);
    if (length == 0 || length > kLongestName || qint64(length) > size - 16 || !file.seek(size - 16 - length))
        return true;
    const QByteArray name = file.read(length);
    if (name.size() != qsizetype(length)) {
        *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    // SQLite sums the name's bytes as signed characters.
    quint32 sum = 0;
    for (const char c : name) sum += quint32(qint32(static_cast<signed char>(c)));
    // SQLite reads the name up to its first zero byte.
    const qsizetype end = name.indexOf('\0');
    if (sum == checksum) journal->superJournal = QString::fromUtf8(end < 0 ? name : name.left(end));
    return true;
}

bool RollBackJournal(const QString& path, QString* error) {
    QString message;
    int code = SQLITE_OK;
    const std::shared_ptr<Connection> c = OpenConnection(path, SQLITE_OPEN_READWRITE, &message, &code);
    if (!c) {
        *error = QStringLiteral("%1: %2").arg(path, message);
        return false;
    }
    // Closed without a checkpoint: a write-ahead log beside the file stays as it is.
    sqlite3_db_config(c->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool read = sqlite3_exec(c->handle, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!read) message = c->Message();
    c->Close();
    if (read && IsHot(path)) message = QStringLiteral("the journal is still there after the rollback");
    else if (read) {
        qCInfo(lcDb).noquote() << "the journal of a commit cut short beside" << path << "was rolled back";
        return true;
    }
    *error = QStringLiteral("%1: %2").arg(path, message);
    return false;
}

}  // namespace db
