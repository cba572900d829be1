#pragma once
// A mall of a chosen size for report benchmarks and load tests, written with
// Db::insertRows into a database with the bare schema, then analysed.
//
// The default is 2,000 contracts over 36 months with one receivable a contract and
// month (72,000 rows). Asking for more receivables (targetReceivables) spreads them
// over up to fourteen fee items a contract and month, adds owners with their
// management fees, parking registrations with their fees and opening balances (rows
// of the month before the first), as the comprehensive reports read them. Half of the
// months are collected. Offices 51 to 54, ten buildings each.
#include <QDate>
#include <QStringList>
#include <QtGlobal>

class Db;

namespace mallgen {

struct MallSize {
    int contracts = 2000;
    int months = 36;
    QDate firstMonth = QDate(2023, 1, 1);
    // Zero: one receivable a contract and month. More: that many, about.
    qint64 targetReceivables = 0;
};

struct MallBuilt {
    qint64 receivables = 0;
    int feeItems = 0;
    int owners = 0;
    int parking = 0;
    qint64 milliseconds = 0; // writing and analysing
};

MallBuilt generate(Db& db, const MallSize& size = MallSize());

// The size a benchmark's command line asks for: "--receivables N", "--contracts N" and
// "--months N" over `size`.
MallSize sizeFromArguments(const QStringList& args, MallSize size = MallSize());
// generate(), then one line on standard output: the back end, the mall and its build time.
MallBuilt generateAndTell(Db& db, const MallSize& size);

// The office codes the generator writes.
QStringList officeCodes();

} // namespace mallgen
