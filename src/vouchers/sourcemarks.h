#pragma once
// The voucher numbers that receipts and receivables carry: every statement of the
// voucher area that sets or clears them, in one place.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "receipts/sheetstate.h"

class Db;

namespace vouchers::marks {

// Writes the transfer voucher's number into 凭证号码 of each receivable that still
// has none; returns how many it marked (fewer than given: some were taken meanwhile).
int markTransferred(Db& db, const QList<qint64>& receivableIds, const QString& number);
// Takes the voucher's number off every receivable that carries it.
int clearTransferred(Db& db, const QString& number);
// Takes the voucher's number off each of the receipt's four voucher columns where
// that column holds it (the collection, the tax, the refund, the exchange).
void clearReceiptVouchers(Db& db, const QString& number);

// One receipt sheet to mark: the voucher links to set, each with the value it held
// when the draft read it (empty: none).
struct ReceiptMark {
    qint64 sheet = 0;
    QString book, number;
    QMap<receipts::VoucherLink, QString> columns;
};
// Writes the voucher's number into each sheet's columns, each only while it still
// holds what the draft read; one statement per link and held value. Returns the
// sheets ("book number") that no longer held it: the caller refuses the save then.
QStringList markReceipts(Db& db, const QList<ReceiptMark>& sheets, const QString& number);

} // namespace vouchers::marks
