#include "receipts/sheetstate.h"

#include <QStringList>

#include <initializer_list>

namespace receipt {

namespace {

QString sheetColumn(const QString& alias, const char* name)
{
    const QString c = QString::fromUtf8(name);
    return alias.isEmpty() ? c : alias + QLatin1Char('.') + c;
}

const char* sheetColumnOf(SheetMark m)
{
    switch (m) {
    case SheetMark::Issued: return "开票日期";
    case SheetMark::Collected: return "收款日期";
    case SheetMark::Voided: return "作废日期";
    case SheetMark::WrittenOff: return "核销日期";
    case SheetMark::Refunded: return "退票日期";
    case SheetMark::Exchanged: return "内换日期";
    case SheetMark::Paired: return "对应调换票据入库单";
    case SheetMark::CollectionVoucher: return "收款凭证编号";
    }
    return "";
}

QString sheetAllOf(std::initializer_list<QString> parts)
{
    return QLatin1Char('(') + QStringList(parts).join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

} // namespace

QString has(SheetMark m, const QString& alias)
{
    const QString c = sheetColumn(alias, sheetColumnOf(m));
    // A voucher number holds text: an empty one names no voucher.
    if (m == SheetMark::CollectionVoucher) return QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(c);
    return c + QStringLiteral(" IS NOT NULL");
}

QString lacks(SheetMark m, const QString& alias)
{
    const QString c = sheetColumn(alias, sheetColumnOf(m));
    if (m == SheetMark::CollectionVoucher) return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c);
    return c + QStringLiteral(" IS NULL");
}

bool has(const SheetRow& row, SheetMark m)
{
    switch (m) {
    case SheetMark::Issued: return row.issued.isValid();
    case SheetMark::Collected: return row.collected.isValid();
    case SheetMark::Voided: return row.voided.isValid();
    case SheetMark::WrittenOff: return row.writtenOff.isValid();
    case SheetMark::Refunded: return row.refunded.isValid();
    case SheetMark::Exchanged: return row.exchanged.isValid();
    case SheetMark::Paired: return row.paired;
    case SheetMark::CollectionVoucher: return !row.collectionVoucher.isEmpty();
    }
    return false;
}

QString condition(SheetState s, const QString& a)
{
    switch (s) {
    case SheetState::Blank: return sheetAllOf({lacks(SheetMark::Issued, a), lacks(SheetMark::Voided, a)});
    case SheetState::BlankNotWrittenOff:
        return sheetAllOf({lacks(SheetMark::Issued, a), lacks(SheetMark::Voided, a), lacks(SheetMark::WrittenOff, a)});
    case SheetState::Live:
        return sheetAllOf({lacks(SheetMark::Voided, a), lacks(SheetMark::WrittenOff, a), lacks(SheetMark::CollectionVoucher, a)});
    case SheetState::IssuedLive: return sheetAllOf({has(SheetMark::Issued, a), condition(SheetState::Live, a)});
    case SheetState::AwaitingCollection: return sheetAllOf({lacks(SheetMark::Collected, a), condition(SheetState::Live, a)});
    case SheetState::Amendable: return sheetAllOf({lacks(SheetMark::Voided, a), lacks(SheetMark::CollectionVoucher, a)});
    case SheetState::Exchangeable:
        return sheetAllOf(
            {lacks(SheetMark::Voided, a), lacks(SheetMark::Refunded, a), lacks(SheetMark::Exchanged, a), lacks(SheetMark::Paired, a)});
    }
    return {};
}

bool is(const SheetRow& r, SheetState s)
{
    switch (s) {
    case SheetState::Blank: return !has(r, SheetMark::Issued) && !has(r, SheetMark::Voided);
    case SheetState::BlankNotWrittenOff: return is(r, SheetState::Blank) && !has(r, SheetMark::WrittenOff);
    case SheetState::Live: return !has(r, SheetMark::Voided) && !has(r, SheetMark::WrittenOff) && !has(r, SheetMark::CollectionVoucher);
    case SheetState::IssuedLive: return has(r, SheetMark::Issued) && is(r, SheetState::Live);
    case SheetState::AwaitingCollection: return !has(r, SheetMark::Collected) && is(r, SheetState::Live);
    case SheetState::Amendable: return !has(r, SheetMark::Voided) && !has(r, SheetMark::CollectionVoucher);
    case SheetState::Exchangeable:
        return !has(r, SheetMark::Voided) && !has(r, SheetMark::Refunded) && !has(r, SheetMark::Exchanged) && !has(r, SheetMark::Paired);
    }
    return false;
}

} // namespace receipt
