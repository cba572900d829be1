#pragma once
// A sheet's receipt lines as the exchange tests compare them: every stored column of
// 票据开票数据 a row per line, and every field of the lines a request hands to the
// invoice-file window.
#include <QString>
#include <QStringList>

#include "collection/invoicewindows.h"

namespace receiptlinerows {

// The lines of sheet `sheetId` in order: NULL shown as such, figures as their shortest
// number text; a line naming another book or number than the sheet's says so first.
QStringList storedLines(qint64 sheetId, const QString& book, const QString& number);

// The request's lines, a row per line: goods name, model, unit, quantity, unit price,
// amount, rate, tax and goods code.
QStringList sentLines(const collection::InvoiceFileRequest& r);

} // namespace receiptlinerows
