#pragma once
// Whether a file is a sound database of ours before it is put in use: the
// SQLite header, a schema that is the program's own, and SQLite's integrity
// check.

#include <QString>
#include <QStringList>

#include "platform/db/StoredForms.h"

namespace db {

// How the schema of a file compares with the program's own.
enum class SchemaMatch { Same, Differs, Unreadable };

// The first way a file differs from the program's own, for the program to
// say in its words. Types of objects are SQLite's ("table", "view",
// "index", "trigger").
struct SchemaDifference {
    enum class Kind {
        None,
        MissingTables,     // tables: the program's tables the file lacks
        MissingColumn,     // table, column
        ColumnType,        // table, column, actual and expected declared types
        ExtraColumn,       // table, column
        TableDefinition,   // table: column order, constraints or options differ
        ExtraObject,       // objectType, name, table (of an index or trigger, else empty)
        ObjectDefinition,  // objectType, name
        MissingObject,     // objectType, name
        WrongKind,         // table, column, fieldType: a value not of the column's kind
        OutOfRange,        // table, column, fieldType: a number beyond what the field holds
    };
    Kind kind = Kind::None;
    QStringList tables;
    QString table, column, objectType, name, actual, expected;
    FieldType fieldType = FieldType::Unknown;
    explicit operator bool() const { return kind != Kind::None; }
};

// Compares the schema of the database at path with the one `statements`
// make (the program's own CREATE statements). The file must hold the same
// tables with the same columns (names, declared types, order, constraints:
// the definition as a whole), its indexes and triggers must be those of the
// statements, definition for definition, and it must hold nothing else: no
// view, and no table, index or trigger the statements do not make (SQLite's
// own statistics of ANALYZE, sqlite_stat1 and sqlite_stat4, excepted). Every
// value must be of its column's kind, as the program stores it: numbers in
// number fields, text in text fields, dates as "yyyy-mm-dd", -1 or 0 in
// yes/no fields, Null anywhere but there. Shapes the program itself wrote
// before stay accepted: text columns with the program's own collation
// (converted when the file is opened, see SchemaUpgrade.h), and fewer of
// its indexes. Numbers must be within what their fields hold: finite, whole
// numbers within kLongLimit or kShortLimit, amounts within ±kAmountLimit.
// On Differs, difference says what differs; error
// says why for the log (Differs or Unreadable).
//
// The file is read as it stands and never changed: a journal beside it is
// neither played back nor removed (see Recovery.h for the rollback of a
// commit cut short, which comes first).
SchemaMatch CompareSchema(const QString& path, const QString& statements, SchemaDifference* difference, QString* error);

// True when path is an SQLite database whose schema is the one `statements`
// make (see CompareSchema) and that passes the integrity check, read as it
// stands and never changed. error says what is wrong for the log; when the
// schema or a value differs, difference (when given) says how.
bool CheckDatabaseFile(const QString& path, const QString& statements, QString* error,
                       SchemaDifference* difference = nullptr);

}  // namespace db
