#include "platform/db/FileCheck.h"

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QUrl>
#include <vector>

#include "platform/db/Collation.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Log.h"
#include "platform/db/SchemaUpgrade.h"

namespace db {

namespace {

// A connection of the check: the file read as it stands (immutable: a
// journal beside it is neither played back nor removed), or (path empty) a
// new database in memory, with the settings of every connection.
class Handle {
public:
    explicit Handle(const QString& path) {
        const QString uri = path.isEmpty()
                                ? QStringLiteral(":memory:")
                                : QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
                                      QStringLiteral("?mode=ro&immutable=1");
        const int flags =
            path.isEmpty() ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // Indexes of text fields may name the Japanese order.
        ok_ = sqlite3_open_v2(uri.toUtf8().constData(), &h_, flags, nullptr) == SQLITE_OK && MakeDefensive(h_) &&
              RegisterJapaneseCollation(h_);
        if (ok_) sqlite3_busy_timeout(h_, 5000);
    }
    ~Handle() { sqlite3_close(h_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool ok() const { return ok_; }
    operator sqlite3*() const { return h_; }
    QString Message() const { return QString::fromUtf8(h_ ? sqlite3_errmsg(h_) : "cannot be opened"); }

private:
    sqlite3* h_ = nullptr;
    bool ok_ = false;
};

// The rows of a select, each column as text (a Null as a null text).
bool Rows(const Handle& h, const char* sql, const QString& parameter, std::vector<QStringList>* rows, QString* error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        *error = h.Message();
        return false;
    }
    const QByteArray bound = parameter.toUtf8();
    if (!parameter.isNull())
        sqlite3_bind_text(stmt, 1, bound.constData(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        rows->push_back(row);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) *error = h.Message();
    return rc == SQLITE_DONE;
}

// One object of a schema, its definition as SQLite keeps it.
struct Object {
    QString type, name, table, sql;
};

struct Schema {
    std::vector<Object> objects;
    QHash<QString, const Object*> byName;  // names compared as SQLite does

    static QString Key(const QString& name) { return name.toLower(); }
    const Object* Find(const QString& name, const QString& type) const {
        const Object* o = byName.value(Key(name));
        return o && o->type == type ? o : nullptr;
    }
    bool Read(const Handle& h, QString* error) {
        std::vector<QStringList> rows;
        if (!Rows(h, "select type, name, tbl_name, sql from sqlite_master", QString(), &rows, error)) return false;
        objects.reserve(rows.size());
        for (const QStringList& r : rows) objects.push_back({r[0], r[1], r[2], r[3]});
        for (const Object& o : objects) byName.insert(Key(o.name), &o);
        return true;
    }
};

// A definition as the program compares it: without the program's own
// collation of earlier files, blanks as one.
QString Normal(const QString& sql) { return WithoutOwnCollation(sql).simplified(); }

using Kind = SchemaDifference::Kind;

// Name and declared type of each column of a table, with the rest of what
// SQLite says of it.
bool Columns(const Handle& h, const QString& table, std::vector<QStringList>* columns, QString* error) {
    return Rows(h, "select name, type, \"notnull\", dflt_value, pk, hidden from pragma_table_xinfo(?1)", table, columns,
                error);
}

const QStringList* FindColumn(const std::vector<QStringList>& columns, const QString& name) {
    for (const QStringList& c : columns)
        if (c[0].compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// SQLite's own statistics, which ANALYZE writes in its own definitions: they
// only guide SQLite's choice of plans.
bool IsStatistics(const Object& o) {
    static const QStringList statistics{QStringLiteral("CREATE TABLE sqlite_stat1(tbl,idx,stat)"),
                                        QStringLiteral("CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)")};
    return o.type == u"table" && o.name.startsWith(u"sqlite_stat", Qt::CaseInsensitive) &&
           statistics.contains(Normal(o.sql));
}

// How a table of the file differs from the program's; none when it does not.
bool TableDifference(const Handle& file, const Object& theirs, const Handle& reference, const Object& own,
                     SchemaDifference* difference, QString* error) {
    std::vector<QStringList> want, have;
    if (!Columns(reference, own.name, &want, error) || !Columns(file, theirs.name, &have, error)) return false;
    difference->table = own.name;
    for (const QStringList& w : want) {
        const QStringList* h = FindColumn(have, w[0]);
        difference->column = w[0];
        if (!h) {
            difference->kind = Kind::MissingColumn;
            return true;
        }
        if ((*h)[1].compare(w[1], Qt::CaseInsensitive) != 0) {
            difference->kind = Kind::ColumnType;
            difference->actual = (*h)[1];
            difference->expected = w[1];
            return true;
        }
    }
    for (const QStringList& h : have) {
        if (!FindColumn(want, h[0])) {
            difference->kind = Kind::ExtraColumn;
            difference->column = h[0];
            return true;
        }
    }
    difference->column.clear();
    // The order of the columns, their constraints, the table's options.
    const auto body = [](const QString& sql) {
        const QString normal = Normal(sql);
        return normal.mid(normal.indexOf(u'('));
    };
    if (body(theirs.sql) != body(own.sql)) difference->kind = Kind::TableDefinition;
    return true;
}

// The first way the file's schema differs from the program's; none when it does not.
bool Difference(const Handle& file, const Schema& theirs, const Handle& reference, const Schema& own,
                SchemaDifference* difference, QString* error) {
    for (const Object& o : own.objects)
        if (o.type == u"table" && !theirs.Find(o.name, o.type)) difference->tables << o.name;
    if (!difference->tables.isEmpty()) {
        difference->kind = Kind::MissingTables;
        return true;
    }
    for (const Object& o : own.objects) {
        if (o.type != u"table") continue;
        if (!TableDifference(file, *theirs.Find(o.name, o.type), reference, o, difference, error)) return false;
        if (*difference) return true;
    }
    *difference = {};
    const auto found = [difference](Kind kind, const Object& o) {
        difference->kind = kind;
        difference->objectType = o.type;
        difference->name = o.name;
        return true;
    };
    for (const Object& t : theirs.objects) {
        if (IsStatistics(t)) continue;
        const Object* o = own.Find(t.name, t.type);
        if (!o) {
            if ((t.type == u"index" || t.type == u"trigger")) difference->table = t.table;
            return found(Kind::ExtraObject, t);
        }
        if (t.type != u"table" && Normal(t.sql) != Normal(o->sql)) return found(Kind::ObjectDefinition, t);
    }
    // Earlier files may lack an index; never a trigger.
    for (const Object& o : own.objects)
        if (o.type == u"trigger" && !theirs.Find(o.name, o.type)) return found(Kind::MissingObject, o);
    return true;
}

// A test of one row's value that is true when the column does not hold it
// as the program stores it, or holds a number beyond what its field holds
// (an infinity, a whole number beyond its field's range, an amount beyond
// what can be entered and totalled exactly). Comparisons, no function
// calls: in SQLite's order every number sorts before any text and every
// text before any blob, and a text field's affinity turns numbers into
// text. A date's text is tested once per distinct value (DateTest).
QString RowTest(FieldType type, const QString& column) {
    const QString c = QuoteIdent(column);
    const auto within = [&c](const QString& low, const QString& high) {
        return QStringLiteral("%1 NOT BETWEEN %2 AND %3").arg(c, low, high);  // text, a blob, or beyond
    };
    const auto whole = [&within](qint64 limit) { return within(QString::number(-limit - 1), QString::number(limit)); };
    const QString amount = QString::number(kAmountLimit, 'f', 0);
    switch (type) {
    case FieldType::YesNo: return QStringLiteral("(%1 IS NULL OR %1 NOT IN (0, -1))").arg(c);
    case FieldType::Long: return whole(kLongLimit);
    case FieldType::Short: return whole(kShortLimit);
    case FieldType::Double:
    case FieldType::Currency: return within(u'-' + amount, amount);
    case FieldType::Text:
    case FieldType::Memo: return c + QStringLiteral(" >= x''");  // a blob
    case FieldType::Date:
    case FieldType::Unknown: break;
    }
    return QString();
}

// Of a number field's value that RowTest refuses: 2 when it is no number.
bool IsNumberField(FieldType type) {
    return type == FieldType::Long || type == FieldType::Short || type == FieldType::Double ||
           type == FieldType::Currency;
}

// A select that gives 1 when a date field holds a value that is not a date
// as "yyyy-mm-dd": each distinct value tested once (an aggregate, so that
// the test is not pushed down to every row).
QString DateTest(const QString& table, const QString& column) {
    return QStringLiteral("select max(date(d, '+0 days') IS NOT d) from (select distinct %1 as d from %2)")
        .arg(QuoteIdent(column), QuoteIdent(table));
}

// The first column of the program's tables that holds a value not of its
// kind: one pass over each table that stops at the first such row, and one
// over the distinct values of each date field.
bool ValueDifference(const Handle& file, const Handle& reference, const Schema& own, SchemaDifference* difference,
                     QString* error) {
    const auto found = [&](const QString& table, const QString& column, FieldType type, Kind kind = Kind::WrongKind) {
        *difference = {};
        difference->kind = kind;
        difference->table = table;
        difference->column = column;
        difference->fieldType = type;
        return true;
    };
    for (const Object& o : own.objects) {
        if (o.type != u"table") continue;
        std::vector<QStringList> columns, rows;
        if (!Columns(reference, o.name, &columns, error)) return false;
        QStringList tests, shown, names;
        std::vector<FieldType> types;
        for (const QStringList& c : columns) {
            const FieldType type = FieldTypeFromDeclared(c[1]);
            if (type == FieldType::Date) {
                rows.clear();
                if (!Rows(file, DateTest(o.name, c[0]).toUtf8().constData(), QString(), &rows, error)) return false;
                if (!rows.empty() && rows[0].value(0) == u"1") return found(o.name, c[0], type);
            } else if (const QString test = RowTest(type, c[0]); !test.isEmpty()) {
                tests << test;
                // Told apart only for the row found: a value that is no number counts twice.
                shown << (IsNumberField(type) ? QStringLiteral("(%1) + (%2 >= '')").arg(test, QuoteIdent(c[0])) : test);
                names << c[0];
                types.push_back(type);
            }
        }
        if (tests.isEmpty()) continue;
        rows.clear();
        const QString sql = QStringLiteral("select ") + shown.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                            QuoteIdent(o.name) + QStringLiteral(" where ") + tests.join(QStringLiteral(" OR ")) +
                            QStringLiteral(" limit 1");
        if (!Rows(file, sql.toUtf8().constData(), QString(), &rows, error)) return false;
        for (qsizetype i = 0; !rows.empty() && i < names.size(); ++i) {
            const FieldType type = types[size_t(i)];
            if (rows[0].value(i) == u"1" && IsNumberField(type)) return found(o.name, names[i], type, Kind::OutOfRange);
            if (rows[0].value(i) != u"0" && !rows[0].value(i).isNull()) return found(o.name, names[i], type);
        }
    }
    return true;
}

}  // namespace

SchemaMatch CompareSchema(const QString& path, const QString& statements, SchemaDifference* difference,
                          QString* error) {
    *difference = {};
    const auto unreadable = [&](const QString& why) {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return SchemaMatch::Unreadable;
    };
    QString why;
    Handle file(path);
    Schema theirs;
    if (!file.ok()) return unreadable(file.Message());
    if (!theirs.Read(file, &why)) return unreadable(why);

    Handle reference{QString()};
    Schema own;
    if (!reference.ok() ||
        sqlite3_exec(reference, statements.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        !own.Read(reference, &why))
        return unreadable(QStringLiteral("the program's own schema cannot be made: ") +
                          (why.isEmpty() ? reference.Message() : why));

    if (!Difference(file, theirs, reference, own, difference, &why)) return unreadable(why);
    if (!*difference && !ValueDifference(file, reference, own, difference, &why)) return unreadable(why);
    if (!*difference) return SchemaMatch::Same;
    *error = QStringLiteral("%1: its schema or its values are not the program's own").arg(path);
    return SchemaMatch::Differs;
}

bool CheckDatabaseFile(const QString& path, const QString& statements, QString* error, SchemaDifference* difference) {
    QFile header(path);
    if (!header.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read (%2)").arg(path, header.errorString());
        return false;
    }
    if (header.read(16) != QByteArray("SQLite format 3", 16)) {
        *error = QStringLiteral("%1: not a database file").arg(path);
        return false;
    }
    header.close();

    SchemaDifference ignored;
    if (CompareSchema(path, statements, difference ? difference : &ignored, error) != SchemaMatch::Same) return false;

    Handle file(path);
    std::vector<QStringList> rows;
    QString why;
    if (!file.ok()) why = file.Message();
    else if (Rows(file, "PRAGMA integrity_check(1)", QString(), &rows, &why) &&
             (rows.empty() || rows[0].value(0) != u"ok"))
        why = QStringLiteral("the integrity check failed: ") + (rows.empty() ? QString() : rows[0].value(0));
    if (why.isEmpty()) return true;
    *error = QStringLiteral("%1: %2").arg(path, why);
    return false;
}

}  // namespace db
