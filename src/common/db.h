#pragma once
// The program's database access: one shared connection (DbConnection), two back
// ends (SQLite file, PostgreSQL server) behind Qt SQL, and the small dialect layer
// that holds every difference between them.
//
// All values reach SQL as bound parameters (positional "?"). Failures throw DbError,
// which screens catch in their handlers and show through the message service.
#include <QDate>
#include <QHash>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/decimal.h"

enum class DbBackend { SQLite, PostgreSQL };

struct DbParams {
    DbBackend backend = DbBackend::SQLite;
    QString sqliteFile; // SQLite: the database file (created when missing)
    QString server;     // PostgreSQL: host, optionally "host:port"
    QString user;
    QString password; // never logged or shown; empty: PostgreSQL's password file (or the service's)
    QString database;
    // PostgreSQL: a service of PostgreSQL's service file, whose settings fill what the
    // others leave empty; the TLS mode (disable, allow, prefer, require, verify-ca,
    // verify-full; empty: the client library's default) and the root certificate file
    // the server's certificate is verified against (empty: the library's default).
    QString service;
    QString sslMode;
    QString sslRootCert;
};

// The kinds of database failure a user meets and can act on, each told by a plain
// sentence before the database's own code and words.
enum class DbFault {
    None,              // any other failure: the database's words alone
    ConnectionLost,    // the server closed the connection (restart, terminated backend, network)
    ServerUnreachable, // no connection could be made to the server
    LoginRefused,      // the server refused the login or password
    DiskFull,          // the disk of the database is full
    ReadOnlyFile,      // the database (file) cannot be written
    Locked,            // another window holds the lock past the waiting time
    Damaged,           // the database file is damaged or no database at all
    FileError,         // the database file cannot be read or written (disk fault)
};

class DbError : public std::runtime_error {
public:
    DbError(const QString& text, const QString& nativeCode = QString(), const QString& sql = QString());
    // The failure of a statement or of a connection (`connecting`) as the driver reports
    // it, with its kind found from the code (SQLite's result code, PostgreSQL's
    // SQLSTATE), the driver's kind of error and, where the client library gives no code,
    // its words.
    static DbError fromDriver(const QSqlError& e, const QString& sql = QString(), bool connecting = false);
    // What the user reads. A refusal and a failure of no known kind: the text as it
    // stands. A known kind: its plain sentence, then "错误代码：… 错误描述：…" with the
    // database's code and words.
    QString text() const { return m_text; }
    // The database's own words (a refusal's or an unknown failure's text: text()).
    QString description() const { return m_description; }
    // The plain sentence of a known kind and a line break, to put before a message of
    // a screen's own that gives the code and description(); empty otherwise.
    QString plainLead() const;
    QString nativeCode() const { return m_native; }
    QString sql() const { return m_sql; }
    DbFault fault() const { return m_fault; }
    bool isConnectionLost() const { return m_fault == DbFault::ConnectionLost; }
    // True when the error is a broken unique key (a number or code already taken).
    bool isUniqueViolation() const;
    // True for a save refused for a reason the user can mend (a taken number, text
    // or an amount the database cannot hold): text() is the message to show as it stands.
    bool isRefusal() const { return m_refusal; }
    static DbError refusal(const QString& message);
    // The refusal that ends a save whose connection was lost: nothing of it was kept
    // (or, lost during the commit, that cannot be told), with the database's code and
    // words after the sentence.
    static DbError connectionLostInSave(const QString& nativeCode, const QString& description, bool duringCommit);
    // The plain sentence of a kind (empty for None).
    static QString plainSentence(DbFault fault);
    // A write refused because a companion file of the embedded database (its -wal or
    // -shm) cannot be written while the database file can: the sentence names it.
    static DbError unwritableCompanion(const QString& companion, const QString& description, const QString& nativeCode,
                                       const QString& sql);
    static QString unwritableCompanionSentence(const QString& companion);

private:
    DbError(DbFault fault, const QString& sentence, const QString& description, const QString& nativeCode, const QString& sql);
    QString m_text;
    QString m_description;
    QString m_sentence;
    QString m_native;
    QString m_sql;
    DbFault m_fault = DbFault::None;
    bool m_refusal = false;
};

// A value beyond the range of Decimal (common/decimal.h), met building one from an
// integer, a text, a double or a database value, or computing one: a refusal whose
// text names the value, so that the guarded call or a run's row shows it as it stands.
class DecimalOverflow : public DbError {
public:
    explicit DecimalOverflow(const QString& value);
    QString value() const { return m_value; } // the value as read, or the exact result

private:
    QString m_value;
};

// Why a text cannot be stored, or empty when it can: a NUL character or half of a
// UTF-16 surrogate pair, which one database refuses and the other stores changed.
QString unstorableTextReason(const QString& text);

// What differs between the back ends. SQL text keeps the table and column names
// unquoted; PostgreSQL folds the ASCII ones to lower case and Qt's record lookups
// ignore case.
class Dialect {
public:
    explicit Dialect(DbBackend b) : m_backend(b) {}
    DbBackend backend() const { return m_backend; }
    bool isPostgres() const { return m_backend == DbBackend::PostgreSQL; }

    // Column types for CREATE TABLE, also reachable as {id} {bigid} {text} {int} {bigint}
    // {money} {dec} {date} {datetime} {bool} {blob} placeholders (see expandTypes);
    // {bigid} is a 64-bit identity key for tables that outgrow 32-bit ids.
    QString identityPrimaryKey() const;
    QString bigIdentityPrimaryKey() const;
    QString typeName(const QString& placeholder) const;
    QString expandTypes(QString sql) const;

    // Expression giving the yyyymmdd text of a date or date-time expression.
    QString dateKey(const QString& expr) const;
    // A date-time column as the text the database keeps it in ("yyyy-MM-dd HH:mm:ss"),
    // for a long read that converts it with toDateTime instead of the driver.
    QString dateTimeText(const QString& expr) const;
    // Expression giving the yyyymm text of a date or date-time expression.
    QString monthKey(const QString& expr) const;
    // The server's date and date-time.
    QString serverDate() const;
    // "LIMIT n" (both back ends speak it; kept here so a third one can differ).
    QString limit(int n) const;
    // CREATE TEMPORARY TABLE prefix.
    QString createTempTable() const { return QStringLiteral("CREATE TEMPORARY TABLE "); }
    // Rows one INSERT statement carries in a bulk write: PostgreSQL pays a round trip
    // per statement, so many; Qt's SQLite driver looks up every bound value of a
    // statement by a linear search, so one row per run of a prepared statement.
    int rowsPerInsert() const { return isPostgres() ? 200 : 1; }
    // A case-insensitive LIKE.
    QString likeNoCase() const { return isPostgres() ? QStringLiteral("ILIKE") : QStringLiteral("LIKE"); }
    // A condition "expr is one of these ids" whose ids are bound as one value
    // (idListParam): one statement text and one bind whatever the list's length, so a
    // read of many records is one prepared statement instead of one per record.
    QString inIdList(const QString& expr) const;
    QVariant idListParam(const QList<qint64>& ids) const;
    // The same condition for a long list (hundreds of ids and more), bound the same way:
    // PostgreSQL takes the list as a value it learns only when the statement runs, so
    // its planner does not weigh the ids one by one (milliseconds for a long list) and
    // still searches an index with the whole list. SQLite reads it as inIdList does.
    QString inLongIdList(const QString& expr) const;
    // The same for texts (codes, numbers): "expr is one of these texts", bound as one
    // value (textListParam).
    QString inTextList(const QString& expr) const;
    QVariant textListParam(const QStringList& texts) const;
    // The statement texts that release the save point of a run's previous row (when
    // there is one) and open the next row's under the same name: one text on PostgreSQL,
    // which runs several statements of a text in one round trip, one text a statement
    // on SQLite, whose driver runs the first statement of a text alone.
    QStringList nextRowSavepoint(const QString& name, bool releasePrevious) const;
    // Aggregates of a grouped read that hand a group's rows back as one value each, so
    // that a read of many rows in a few groups fetches a few values: idListAggregate
    // gives the group's ids as an idListParam value, to bind as it stands;
    // textListAggregate the group's texts as a list textsOfList reads. Within one
    // statement both take the group's rows in the same order, so the n-th id and the
    // n-th text are of one row.
    QString idListAggregate(const QString& expr) const;
    // "JOIN table alias ON condition", made so that each outer row looks its rows up
    // through an index of the condition's columns: given a long list of outer rows,
    // PostgreSQL plans the plain join as a hash over the whole table, a read of every
    // row of a table that only grows; a lateral subquery is probed row by row. SQLite
    // probes by index anyway.
    QString joinEachByIndex(const QString& table, const QString& alias, const QString& condition) const;
    // The same as a LEFT JOIN: an outer row without a match keeps its place, the alias's
    // columns NULL. It also spares the planner weighing the join against the rest of a
    // large statement's conditions.
    QString leftJoinEachByIndex(const QString& table, const QString& alias, const QString& condition) const;
    QString textListAggregate(const QString& expr) const;
    // Rows of texts bound as values (textRowsParams): a FROM item named `alias`, its
    // columns named as given. PostgreSQL takes a list a column, SQLite one list of rows.
    QString textRows(const QString& alias, const QStringList& columns) const;
    // The values textRows binds, in order, for rows given as one list of texts a column
    // (all of one length).
    QVariantList textRowsParams(const QList<QStringList>& columns) const;
    static QList<qint64> idsOfList(const QVariant& idList);
    static QStringList textsOfList(const QVariant& textList);

    // Exact money in a statement. Amounts ({money}) keep four decimals: the server holds
    // them as NUMERIC, SQLite as doubles, whose sums drift in the last digits.
    // exactAmount gives an amount in a form that adds exactly: NUMERIC on the server
    // (rounded half away from zero to `places` below four), on SQLite whole units of its
    // last place (ten-thousandths at four places) in integers, rounded the same way.
    // exactTotal hands a sum of such values over as the read takes it (text on the
    // server, so the driver does not turn it into a double), and exactValue reads that
    // value back exactly; NULL (nothing added) reads as 0.
    // exactSum(expr, places) is exactTotal("SUM(" + exactAmount(expr, places) + ")").
    QString exactAmount(const QString& expr, int places = 4) const;
    QString exactTotal(const QString& sumOfExactAmounts) const;
    QString exactSum(const QString& expr, int places = 4) const;
    Decimal exactValue(const QVariant& v, int places = 4) const;
    // The exact sum of amounts (four decimals) as Decimal's raw units (millionths) in a
    // BIGINT, for a read that hands integers through a UNION with other integer columns.
    QString exactRawUnitsSum(const QString& expr) const;
    // Whether a stored number compared with a bound value is best bound as it was read
    // (SQLite compares a stored number with a bound number directly, where a decimal
    // text would be turned into a number again for every row) rather than as an exact
    // decimal (the server's NUMERIC, compared exactly).
    bool bindsHeldNumbersAsRead() const { return !isPostgres(); }
    // Whether a grouped read's bare columns (neither grouped nor aggregated) come from
    // the row that holds the group's only MAX: SQLite's documented rule; the server
    // refuses bare columns.
    bool bareColumnsOfOnlyMax() const { return !isPostgres(); }
    // The statements that open and close a read that may change nothing: the server's
    // read-only transaction; on SQLite the connection made query-only around a plain
    // transaction. The end rolls back; each of its statements is run even when one
    // before it fails, so the connection is put back.
    QStringList readOnlyBegin() const;
    QStringList readOnlyEnd() const;

private:
    DbBackend m_backend;
};

// A table or column name that code puts into SQL text: letters, digits and "_"
// only. Names come from the calling code, never from input; anything else is a
// programming error and throws DbError before it reaches the database.
QString checkedSqlName(const QString& name);

// Escapes %, _ and \ in typed text so that it matches literally in LIKE ... ESCAPE '\'.
QString likeEscape(const QString& typed);

// Bind forms of dates: ISO text, which both back ends read into their date columns.
QVariant dateParam(const QDate& d);
QVariant dateTimeParam(const QDateTime& dt);
// Reading dates back: SQLite gives text, PostgreSQL date values.
QDate toDate(const QVariant& v);
// The day of a stored date or date-time as a list shows it, "yyyy-MM-dd" (empty for
// none): what userDateText(toDate(v)) gives, taken straight from a stored
// "yyyy-MM-dd[ HH:mm:ss]" text, for a long read that shows days only.
QString storedDayText(const QVariant& v);
QDateTime toDateTime(const QVariant& v);
// The same date and time of day without the local zone (Qt::UTC, so that making it
// needs no zone conversion): for a long read whose rows are compared and shown by
// day and time of day only.
QDateTime toNaiveDateTime(const QVariant& v);
// A date as "yyyy-MM-dd" (empty for an invalid one), without a format parser.
QString isoDateText(const QDate& d);
// yyyymmdd / yyyymm keys of a date, as the program compares dates.
QString dateKeyOf(const QDate& d);
QString monthKeyOf(const QDate& d);
// Whether a text is a month key as the program stores months (年月, ZJ_CNY, ZJ_NY):
// exactly six ASCII digits YYYYMM, the year at least 1, the month 01 to 12. Every
// data function that stores a month text checks it with this.
bool isMonthKey(const QString& text);
// Null for an empty text (the program stores empty boxes as no value).
QVariant textOrNull(const QString& s);
// The text as it stands, an empty one as empty text, never as no value: for the
// columns that keep what a cell or a name held even when it was empty.
QVariant textAsIs(const QString& s);
// n bind marks for an IN list: "?, ?, ?".
QString bindMarks(qsizetype n);
// A column that may hold no value, read as text: empty for NULL.
QString nullableText(const QVariant& v);
// An amount column that may hold no value, as text with two decimals: empty for NULL.
QString nullableMoneyText(const QVariant& v);
// A stored 0/1 flag: NULL and 0 are false.
bool storedFlag(const QVariant& v);

class Db {
public:
    explicit Db(const QString& connectionName);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // The one shared connection of the program.
    static Db& shared();

    // Opens a new connection with these parameters, replacing the old one.
    // On failure returns false and sets *error to what the user reads (the plain
    // sentence of a known kind first, then the driver's code and description).
    // An embedded file that is damaged or no database fails here; one that cannot be
    // written opens for reading (readOnlyReason says so).
    bool open(const DbParams& params, QString* error = nullptr);
    // Closes and opens the connection again with the stored parameters; throws DbError.
    void reopen();
    void close();
    bool isOpen() const;
    // Why the embedded database cannot be written, as the user reads it; empty when it
    // can (and always on the server). Once the file can be written again the connection
    // is opened anew before its next statement, with no restart.
    QString readOnlyReason() const;

    // A lost connection (a server restart, a terminated backend, a broken network) is
    // found by every statement in one place (DbError::isConnectionLost). Outside a
    // transaction the connection is opened again and the statement run once more.
    // Inside one the connection's transaction state is reset as close() does, and the
    // save ends in the refusal "nothing was saved" (DbError::connectionLostInSave): each
    // statement, commit and nested begin of that save gives it, and each level it
    // leaves is let go without a word to the server, so that the next save, once the
    // last level is left, runs on a connection opened again. Statements kept prepared
    // (runKept, PreparedStatement) are prepared anew on the new connection.
    const DbParams& params() const { return m_params; }
    DbBackend backend() const { return m_params.backend; }
    const Dialect& dialect() const { return m_dialect; }
    QSqlDatabase handle() const;
    QString connectionName() const { return m_name; }

    // Runs a statement with positional "?" parameters; throws DbError on failure.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    // Runs a statement and returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& binds = {});
    // Runs a statement kept prepared on this connection while it stays open, for one a
    // screen runs again and again with new values (a master's lines on each click, the
    // mark of each save): its first run prepares it, later runs only execute it, so
    // PostgreSQL neither parses nor plans it anew once it has settled on a plan for any
    // value. `read` takes the rows; the statement is reset after it, so `read` must not
    // run the same statement again. Returns the rows changed.
    int runKept(const QString& sql, const QVariantList& binds, const std::function<void(QSqlQuery&)>& read = {});
    // runKept on one plan for any values, made at the first run: PostgreSQL would plan
    // the statement anew for each run's values while a made plan looks dearer than
    // they, which costs a read with many joins more than running it does. For a read
    // whose indexes serve any value alike (a department's pending rows). The plan
    // setting holds for this statement only, set and reset in the statement's own
    // round trip.
    int runKeptOnOnePlan(const QString& sql, const QVariantList& binds, const std::function<void(QSqlQuery&)>& read = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    bool exists(const QString& sql, const QVariantList& binds = {});
    // Runs an INSERT and returns the identity the database gave the new row.
    qint64 insert(const QString& sql, const QVariantList& binds, const QString& idColumn = QStringLiteral("ID"));

    // Inserts many rows of one table (one value per column each) the way the back end
    // takes them fastest (Dialect::rowsPerInsert). Names come from code; throws DbError.
    void insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);
    // The same, giving the identity the database gave each new row, in the order of the
    // rows, without a read afterwards: PostgreSQL hands them back from the inserts
    // (RETURNING), SQLite's prepared insert after each row. `keep`: PostgreSQL's
    // multi-row inserts stay prepared on the connection (as runKept), for a save run
    // again and again with rows of a few sizes.
    enum class Keep { No, Prepared };
    QList<qint64> insertRowsReturningIds(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                                         const QString& idColumn = QStringLiteral("ID"), Keep keep = Keep::No);
    // The rows of one table as multi-row INSERT statements of as many rows as the back
    // end takes (Dialect::rowsPerInsert, one at least), `tail` after each (a RETURNING
    // clause): `run` gets each statement, its values and its number of rows, for a
    // caller that runs them its own way (kept on the connection, with the commit).
    void forEachInsertChunk(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                            const std::function<void(const QString& sql, const QVariantList& binds, qsizetype rowCount)>& run,
                            const QString& tail = QString()) const;

    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);

    // Transactions, nested through save points; used by Transaction below. The
    // outermost one takes the write lock when it begins (SQLite: BEGIN IMMEDIATE),
    // so a writer waits the busy time-out for another writer instead of failing
    // when it first writes.
    void begin();
    void commit();
    void rollback();
    // A write kept prepared (as runKept keeps one) run as the last statement of the
    // innermost transaction, then commit(): on PostgreSQL both go to the server as one
    // text, one round trip instead of two, the write's values formatted by the driver
    // as beginLocked formats a read's. A write that fails stops the text before the
    // commit: the level is rolled back and DbError thrown with the write's error; a
    // commit that fails throws as commit() does.
    void commitAfter(const QString& sql, const QVariantList& binds);
    int transactionDepth() const { return m_depth; }
    // The save points of a RowRun's rows: beginRow opens one a level deeper, as begin
    // does, releasing the previous row's in the same round trip; endRow leaves the
    // row's save point standing, to be released by the next row or with the run.
    // A failed row is undone by rollback().
    void beginRow();
    void endRow();
    // Inside a transaction: waits until no other connection holds the lock of this
    // name, and holds it until the outermost transaction ends. Serialises a choice
    // made from what is stored (the next running number). SQLite needs none: its
    // write transaction already excludes every other writer.
    void lockUntilCommit(const QString& name);
    // A read given as a value: a statement kept prepared on the connection, as runKept
    // keeps one, its values and what takes its rows. A save runs one first under its
    // lock (beginLocked); runKeptOnOnePlan runs several in one round trip.
    struct KeptRead {
        QString sql;
        QVariantList binds;
        std::function<void(QSqlQuery&)> read;
    };
    // runKeptOnOnePlan of several reads in turn, each with its reader, in one round trip
    // on PostgreSQL (the plan setting, the reads, the reset). Returns the last one's
    // rows changed.
    int runKeptOnOnePlan(const QList<KeptRead>& reads);
    // runKept of a report's grouped read with room for its sorts and hashes: PostgreSQL
    // counts the groups of values worked out per row (the months of dates) as a share of
    // the rows, and once that guess outgrows the session's work_mem it sorts every row
    // on disk where the real groups fit a small hash. The setting holds for this
    // statement only, set and reset in the statement's own round trip.
    int runKeptWithRoom(const QString& sql, const QVariantList& binds, const std::function<void(QSqlQuery&)>& read);
    // begin() followed by lockUntilCommit(name) and, when given, runKept of `then`, for
    // a save that takes its lock and then reads what it decides on: on PostgreSQL the
    // BEGIN (or the save point), the lock and the read go to the server as one text,
    // one round trip instead of three. Each is a statement of its own, the read after
    // the lock, so it sees what the lock's previous holder committed. The read's values
    // go as Qt's driver sends every bound value, as literals it formats itself. When
    // the lock or the read fails (a time-out, a deadlock) the level just opened is
    // rolled back and DbError thrown with that statement's own error.
    void beginLocked(const QString& name, const KeptRead& then = {});

    // Gathers the planner's statistics of these tables after a large load (a demo
    // installation, an import, a generation of many rows), so that the next reads are
    // planned for the rows now there: ANALYZE of each table (of the whole database
    // when none is named). PostgreSQL's own background analysis comes too late for
    // the reads right after the load, and SQLite gathers none by itself. Outside a
    // transaction; names come from code.
    void refreshStatistics(const QStringList& tables = {});

    // A run that wrote this many rows or more (a generation, an import, a billing of
    // many receivables) leaves the planner's statistics of the tables it wrote
    // gathered again (statisticsAfterLargeWrite). A thousand rows is where the tables'
    // shape can change enough to turn a plan: PostgreSQL's own background analysis
    // waits for 50 rows plus a tenth of the table, a thousand rows on a table of ten
    // thousand; and it is where gathering (an ANALYZE samples at most some thirty
    // thousand rows; SQLite's optimize is usually a no-op) costs little beside the
    // write itself. Smaller runs, the everyday saves, never pay for it.
    static constexpr qint64 kLargeWriteRows = 1000;
    // Called by a run that wrote `rows` rows into these tables. Below kLargeWriteRows it
    // does nothing. Otherwise, once the outermost transaction has committed (at once
    // when none is open; nothing when it rolls back), PostgreSQL analyses each table
    // and SQLite runs PRAGMA optimize, its advised way to gather statistics (it
    // analyses the tables the connection used that were never analysed or have grown
    // or shrunk a lot, within an analysis limit). Never throws: a failure to gather is
    // logged and the committed run stands.
    void statisticsAfterLargeWrite(qint64 rows, const QStringList& tables);

    // Statements run on this connection since it was made (exec and every run of a
    // PreparedStatement): a test reads it to see that a read's statement count does
    // not grow with its rows.
    qint64 statementCount() const { return m_statements; }

private:
    friend class PreparedStatement;
    friend class PreparedInsert;
    // The connection to run a statement on: the refusal of a save whose connection was
    // lost, or (outside a transaction) the connection opened again when it was lost or
    // its embedded file has become writable; throws when it is not open.
    QSqlDatabase ready(const QString& sql);
    // The failure of a statement as DbError: a lost connection is closed here, and
    // inside a transaction the error is the save's refusal.
    DbError failed(const QSqlError& e, const QString& sql);
    DbError failed(const DbError& e);
    // A read-only failure of the embedded database whose file can be written, but not
    // its -wal or -shm: told with that file named.
    DbError companionNamed(const DbError& e) const;
    // Runs `run` and, when it fails for a lost connection outside a transaction, once
    // more on the connection opened again.
    template <class Run>
    auto retryingOnce(Run&& run) -> decltype(run());
    std::optional<DbError> openWith(); // the failure, none when open
    // The reads in turn between a setting and its reset, all in one text (PostgreSQL).
    int runKeptBetween(const QString& setting, const QString& reset, const QList<KeptRead>& reads);
    void beginLockedOnce(const QString& name, const KeptRead& then);
    void dropConnection();
    QString m_name;
    DbParams m_params;
    quint64 m_generation = 0; // counts the opens, so a kept statement knows its connection
    bool m_opened = false;    // opened by open() and not closed by close() since
    bool m_reopenDue = false; // lost: opened again before the next statement outside a transaction
    bool m_lostInSave = false; // lost inside the open transaction levels: each gives the refusal
    QString m_lostCode, m_lostText; // the loss's code and words
    bool m_readOnlyFile = false; // the embedded file opened for reading only
    bool m_fileWritableAtOpen = false; // the embedded file could be written when opened
    QString m_unwritableCompanion;     // its -wal or -shm file that could not be written (nor mended) when opened
    bool m_readersCalled = false; // a run of several reads handed rows to a reader: not run again
    Dialect m_dialect{DbBackend::SQLite};
    int m_depth = 0;
    qint64 m_statements = 0;
    bool m_wrote = false; // a transaction or write ran since the connection opened
    int m_rowSavepointLeft = 0; // depth whose save point a finished row left standing (0: none)
    QHash<QString, std::shared_ptr<QSqlQuery>> m_kept; // runKept's statements, by text
    QHash<QString, QString> m_ownPrepared; // statements prepared on the server for executeText: text -> name
    QString serverPrepared(const QString& sql);
    QString insertHead(const QString& table, const QStringList& columns) const;
    QString executeText(const QString& sql, const QVariantList& binds);
    QString literal(const QVariant& v) const;
    QStringList m_statisticsDue; // tables whose statistics are gathered after the outermost commit
    void gatherDueStatistics() noexcept;

};

// One statement prepared once and run many times with new values: the rows of a
// bulk write (generated receivables, imported readings) without a parse per row.
class PreparedStatement {
public:
    // Throws DbError when the statement cannot be prepared.
    PreparedStatement(Db& db, const QString& sql);
    // Runs it with these values (bound as Db::exec binds them); returns the rows changed.
    int execute(const QVariantList& binds);

private:
    void prepareOnConnection();
    Db& m_db;
    QSqlQuery m_query;
    QString m_sql;
    quint64 m_generation = 0;
};

// One INSERT prepared once and run many times, giving each new row's identity: rows
// written one by one inside a run (RowRun) without a parse per row.
class PreparedInsert {
public:
    // Throws DbError when the statement cannot be prepared.
    PreparedInsert(Db& db, const QString& sql, const QString& idColumn = QStringLiteral("ID"));
    // Runs it with these values; returns the identity the database gave the new row.
    qint64 insert(const QVariantList& binds);

private:
    void prepareOnConnection();
    Db& m_db;
    QSqlQuery m_query;
    QString m_sql;
    quint64 m_generation = 0;
};

// All-or-nothing around a save that writes several rows: rolls back in its
// destructor unless commit() was called. Nests safely (inner ones use save points).
class Transaction {
public:
    explicit Transaction(Db& db = Db::shared());
    // Opens the transaction holding the lock of this name until the outermost commit
    // (Db::beginLocked).
    Transaction(Db& db, const QString& lockName, const Db::KeptRead& then = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    // Runs this kept write last and commits (Db::commitAfter).
    void commitAfter(const QString& sql, const QVariantList& binds);

private:
    Db& m_db;
    bool m_done = false;
};

// A run of rows written in one transaction, each row under a save point of its own,
// so that a long run pays one commit instead of one a row and each row still stands
// whole or not at all. A row whose writing throws DbError is rolled back alone and
// stops the run: commit() keeps the rows before it, and failure() tells the caller
// what went wrong with the row after them (written() names it). The transaction takes
// the write lock when the run begins, as every outermost transaction does, and holds
// it to the end: read what the rows depend on inside the run. Any other exception
// undoes the whole run, as does leaving it without commit().
class RowRun {
public:
    explicit RowRun(Db& db = Db::shared());
    RowRun(const RowRun&) = delete;
    RowRun& operator=(const RowRun&) = delete;

    // Writes one row under its own save point; true when it was written. After a
    // failure the run takes no more rows: false, and `write` is not called. A lost
    // connection takes the whole run: row() throws its refusal.
    bool row(const std::function<void()>& write);
    // The rows written so far; after a failure, also the index of the failed row.
    qsizetype written() const { return m_written; }
    bool failed() const { return m_failure.has_value(); }
    const std::optional<DbError>& failure() const { return m_failure; }
    // Commits the rows written; throws DbError when the commit fails (nothing is kept).
    void commit();

private:
    Db& m_db;
    Transaction m_tx;
    qsizetype m_written = 0;
    std::optional<DbError> m_failure;
};
