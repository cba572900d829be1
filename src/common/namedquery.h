#pragma once
// A read whose statement differs between the back ends, kept as one thing: its name,
// the SQLite text and the PostgreSQL text side by side, and values bound by name
// (":name"), so that each text places a value where it needs it and the two never
// depend on the order in which fragments fall. A data file builds the query once,
// both texts from the dialect of each back end; the read runs the text of its
// connection (boundFor), and a test runs either text on one data set (boundAs).
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "common/db.h"

// A statement with positional "?" marks and its values in their order.
struct BoundStatement {
    QString sql;
    QVariantList binds;
};

struct NamedQuery {
    QString name;
    QString sqlite;
    QString postgres;

    const QString& text(DbBackend backend) const { return backend == DbBackend::PostgreSQL ? postgres : sqlite; }
    // The text of the connection's back end, its names turned into marks.
    BoundStatement boundFor(const Db& db, const QVariantMap& values) const { return boundAs(db.backend(), values); }
    // The text written for `backend`, whatever the connection (a test of both texts).
    BoundStatement boundAs(DbBackend backend, const QVariantMap& values) const;
};

// A dialect's fragment (inIdList, inTextList, …) with its "?" marks named ":name",
// for a named query's text.
QString named(const QString& fragment, const QString& name);

// Turns each ":name" of a statement (ASCII letters, digits and "_", starting with a
// letter or "_") into "?" and lists the values in the order the marks fall; a name
// may stand several times. Quoted texts and names, comments and PostgreSQL's "::"
// casts are left alone. A name without a value, or a "?" of its own in the text, is a
// programming error and throws DbError naming the query. Values given but not used
// are allowed: a value one back end's text needs and the other's does not.
BoundStatement bindByName(const QString& sql, const QVariantMap& values, const QString& queryName = QString());
