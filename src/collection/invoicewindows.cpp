#include "collection/invoicewindows.h"

namespace collection {

namespace {

// Being function-local, the static is built on first use, so an install made during another file's
// static initialisation still finds it constructed.
InvoicingDialogFactory& dialogFactory()
{
    static InvoicingDialogFactory f;
    return f;
}

InvoiceFileWindowFactory& fileWindowFactory()
{
    static InvoiceFileWindowFactory f;
    return f;
}

} // namespace

InvoiceFileResult InvoiceFileResult::parse(const QString& text)
{
    InvoiceFileResult r;
    if (text.trimmed().isEmpty()) return r;
    const QStringList f = text.split(QLatin1Char(','));
    // value() yields an empty string for a missing field, so "B1,0042" gives book B1, number 0042
    // and sheet 0.
    r.book = f.value(0).trimmed();
    r.number = f.value(1).trimmed();
    r.sheetId = f.value(2).trimmed().toLongLong();
    return r;
}

QString InvoiceFileResult::text() const
{
    if (!printed()) return {};
    return book + QLatin1Char(',') + number + QLatin1Char(',') + QString::number(sheetId);
}

QString invoiceTotalsText(Decimal total, Decimal tax)
{
    return QStringLiteral("价税合计：") + total.toString(2) + QStringLiteral("元     税额：") + tax.toString(2) + QStringLiteral("元");
}

void installInvoicingDialog(InvoicingDialogFactory factory)
{
    dialogFactory() = std::move(factory);
}

void installInvoiceFileWindow(InvoiceFileWindowFactory factory)
{
    fileWindowFactory() = std::move(factory);
}

std::unique_ptr<InvoicingDialog> makeInvoicingDialog()
{
    if (dialogFactory()) return dialogFactory()();
    return std::make_unique<NoInvoicingDialog>();
}

std::unique_ptr<InvoiceFileWindow> makeInvoiceFileWindow()
{
    if (fileWindowFactory()) return fileWindowFactory()();
    return std::make_unique<NoInvoiceFileWindow>();
}

} // namespace collection
