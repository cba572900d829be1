#pragma once
// A master meter's monthly difference shared among its sub-meters, as stored: the
// masters of an office, kind and month, a master's sub-meter lines (its saved shares,
// or a fresh list from the month's readings), saving the shares, undoing them and
// posting them into the sub-meters' receivables of the month. Each save, undo and
// each share's posting is one transaction; a refusal is thrown as DbError::refusal
// with the message to show, or returned in the posting's result.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "common/db.h"
#include "common/outcome.h"
#include "energy/apportioningrules.h"
#include "energy/readingrules.h"


namespace energy {

// What every operation of the screen works on: the office, kind and month on show.
struct ApportionScope {
    QString office;
    QString kind;
    QString month;
};

// A master meter's reading of the month. Figures as number texts at their places
// (consumption four, amounts two); empty when none.
struct ApportionMaster {
    qint64 readingId = 0;
    QString meter;     // the master's number
    QString attribute; // the attribute of its sharing link; empty when none
    QString consumption, amount, bill;
    bool posted = false; // every share of the master is posted
};
// The master meters of the scope: the reading of every meter that some meter names
// as its master and whose own link shares its difference (分摊 = 1), each master once,
// by number. One statement.
QList<ApportionMaster> apportionMasters(Db& db, const ApportionScope& scope);

// A sub-meter's line of a master: a saved share, or a fresh line from its reading.
// Figures as number texts (consumption and quantity three places, amounts two; the
// share as computed); empty when none.
struct ShareLine {
    qint64 shareId = 0; // the saved share; 0: not saved
    QString meter, unit, customer;
    QString contract; // "0" on a fresh line of a reading without contract
    QString ownConsumption, ownUse, subsidy, quantity, price, share;
    bool posted = false;
};
struct ShareList {
    bool saved = false; // the master's saved shares; else a fresh list from the readings
    QList<ShareLine> lines;
};
// The master's saved shares of the scope's month; else its direct sub-meters' readings
// of the month with a consumption, each reading once through its own link valid in the
// month, on the office's units. One or two statements.
ShareList apportionShares(Db& db, const ApportionScope& scope, const QString& master);

// The lines as the rule takes them: own use and subsidy of every line (empty counts 0).
QList<ApportionLine> apportionLinesOf(const QList<ShareLine>& lines);

// Saves the lines whose own consumption is not 0 as the master's shares of the month
// and marks the master's reading shared, in one transaction. Refused when the master
// already has shares of the month (also when another user saved them meanwhile), or
// when a sub-meter stands on two lines, or the scope's month is no YYYYMM
// (monthFormatRefusal). Gives each saved line's new ID by line index.
QHash<int, qint64> saveShares(Db& db, const ApportionScope& scope, const QString& master, qint64 masterReadingId,
                              const QList<ShareLine>& lines, const QString& userName);

// One master's lines as a save takes them.
struct MasterLines {
    QString master;
    qint64 readingId = 0;
    QList<ShareLine> lines;
};
struct ShareSaveRun {
    // Each saved master's new share IDs by line index, in the order given.
    QList<QHash<int, qint64>> ids;
    // The master that stopped the run (its index) and why, with the message saveShares
    // refuses it with; the masters before it stay saved, none after it is tried.
    int failedMaster = -1;
    std::optional<DbError> failure;
};
// Saves several masters of the scope's month in one transaction, each master under a
// save point of its own, as saveShares saves one: a master refused (shares saved
// before or meanwhile, a sub-meter on two lines, a figure too large) is rolled back
// alone and stops the run.
ShareSaveRun saveShareRun(Db& db, const ApportionScope& scope, const QList<MasterLines>& masters, const QString& userName);

// Deletes the master's shares of the month and clears its reading's mark, in one
// transaction; refused while any share is posted.
void undoShares(Db& db, const ApportionScope& scope, const QString& master, qint64 masterReadingId);

// "<month>已经封帐,不能再生成该月份的应收帐款" when the office closed the month or a
// later one, whatever the department of the closing or of the user; empty otherwise.
QString postingClosedRefusal(Db& db, const ApportionScope& scope);

// Not ok: nothing was posted in this run (the message: the closed month).
struct PostingResult : ::Outcome {
    QString stop;             // the run stopped here; shares before it stay posted
    QList<int> posted;        // line indexes posted in this run
    QStringList skipped;      // sub-meters passed over (no link of their contract and item)
    bool masterPosted = false; // every share of the master is posted: the master is marked
};
// Adds each unposted saved share to its sub-meter's receivable of the month (and its
// surcharge to the surcharge receivable, made when missing), one transaction per share.
// Stops at a missing or no longer open receivable and at a link charging a surcharge
// without its item. A scope month that is no YYYYMM posts nothing (refusal
// monthFormatRefusal()).
PostingResult postShares(Db& db, const ApportionScope& scope, const QString& master, qint64 masterReadingId,
                         const QList<ShareLine>& lines, Precision precision, const QString& userName);

// " ，[差额分摊数：<share>]".
QString shareNote(const QString& share);
// The surcharge of a share at the precision: rate × share / 100.
Decimal shareSurcharge(const Decimal& share, const Decimal& ratePercent, Precision precision);

// The schema step: the shares' other columns and the key (总表编号, 年月, 表具编号).
void createApportioning(Db& db);

} // namespace energy

namespace energy {
// The demo: each master's own link sharing its difference, a time-of-use bill per
// master and month, office 32's master apportioned and posted last month and office
// 33's saved only.
void demoApportioning(Db& db);
} // namespace energy
