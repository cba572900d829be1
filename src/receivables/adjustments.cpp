/*
 * Lists the receivables of one payer and fee item from table WYZJ and changes them by hand:
 * saving, deleting, re-dating, copying and splitting, with the payer trees and choice lists that
 * lead to a row. Lists and re-reads go out through readRow as display rows. Save, delete, re-date
 * and split instead read the row again through readStored and decide on that state, since the
 * caller's picture of it may be old; copy reads just the columns it carries over. A refusal is
 * handed back as an AdjustmentOutcome before the commit, and ok is set once the work has gone
 * through. The month tests come from MonthClosing, inserts go through addReceivable, and guarded
 * row changes go through helpers that return how many rows they touched.
 */
#include "receivables/adjustments.h"

#include <QDateTime>

#include <algorithm>

#include "common/amountwords.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/numberentry.h"
#include "receivables/receivablewriter.h"
#include "receivables/transitions.h"
#include "receivables/receivablestate.h"
#include "receivables/monthclosing.h"
#include "receivables/receivable.h"

namespace receivables {

namespace {

// Divides the fee items between the two payer kinds: parking gets the items of this category,
// contracts those of another, non-empty category.
const QString kParkingCategory = QStringLiteral("停车收费");
// Used when an id no longer finds its row, and by the delete when its guarded statement removed
// nothing.
const QString kGone = QStringLiteral("该应收帐已不存在，请刷新后重试！");

// Leaves ok untouched, so a caller can return the result as it stands. The field tells the screen
// which input the message is about; None means that no single input is.
AdjustmentOutcome refused(const QString& message, AdjustField field = AdjustField::None, const QString& title = QString(),
                          AdjustmentOutcome::Tone tone = AdjustmentOutcome::Tone::Plain)
{
    AdjustmentOutcome o;
    o.message = message;
    o.field = field;
    o.title = title;
    o.tone = tone;
    return o;
}

// The refusals this system adds to the screens' own: shown with the information icon.
AdjustmentOutcome informs(const QString& message, AdjustField field = AdjustField::None)
{
    // The empty title leaves the choice of a window title to whoever shows the message.
    return refused(message, field, QString(), AdjustmentOutcome::Tone::Information);
}

// Sets the closing flag, which lets the caller tell a closed period from a wrong input without
// reading the message text.
AdjustmentOutcome closingRefused(const QString& message)
{
    AdjustmentOutcome o = refused(message, AdjustField::None, QStringLiteral("警告"));
    o.closing = true;
    return o;
}

// The month is closed for saving: the screen turns deleting off as well.
AdjustmentOutcome saveClosedRefused()
{
    AdjustmentOutcome o = closingRefused(MonthClosing::saveRefused());
    o.saveClosed = true;
    return o;
}

// Takes exactly six digits that form a real year and month. The text is completed to the first day
// of the month and parsed as a date, so 13 as the last two digits fails although all six are
// digits. Blanks count as characters, so the caller trims first.
bool isMonth(const QString& text)
{
    if (text.size() != 6) return false;
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return QDate::fromString(text.left(4) + QLatin1Char('-') + text.right(2) + QStringLiteral("-01"), Qt::ISODate).isValid();
}

// Turns empty or unreadable text into a null column value. In a save, checkAdjustment has already
// refused unreadable dates, so a null there means that the field was left empty.
QVariant dateOrNull(const QString& text)
{
    const QDate d = parseUserDate(text);
    return d.isValid() ? dateParam(d) : QVariant();
}

// Appended to readStored's select. On PostgreSQL it locks the row until the surrounding
// transaction ends, so that the state just tested still holds when the row is written. On another
// back end the select goes out without the clause.
QString forUpdate(Db& db)
{
    return db.backend() == DbBackend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// The columns every list and re-read shows, with the property nature's name, the
// receipt's issue date and the registration's space.
const QString kRowColumns = QStringLiteral(
    "w.ZJ_ID, w.ZJ_CNY, w.ZJ_HM, w.ZJ_JE, w.ZJ_SKRQ, w.ZJ_DX, w.收款方式, x.FWXZ_xz, w.ZJ_BZ, w.ZJ_Jzrq, w.ZJ_TZRQ, w.ZJ_TKRQ, "
    "w.ZJ_Bdrq, p.开票日期, w.票据入库单编号, w.发票号码, w.表具编号, w.表具种类, w.备注, w.收费时段ID, w.FWXZ_DH, d.车库编号, "
    "d.车位编号, d.牌照号, w.开票日期");
// Left joins, so a receivable without a property nature, receipt or registration is still listed,
// with those columns null. A receipt is matched on book and number together. The conditions that
// callers append start with WHERE and use the alias w.
const QString kRowJoins = QStringLiteral(" FROM WYZJ w LEFT JOIN FWXZK x ON x.FWXZ_DH = w.FWXZ_DH "
                                         "LEFT JOIN 票据 p ON p.入库单编号 = w.票据入库单编号 AND p.票据编号 = w.发票号码 "
                                         "LEFT JOIN 车位申请登记表 d ON d.登记ID = w.DJ_ID ");

// Reads by position in kRowColumns, 0 to 24. A column added or moved there shifts the indexes
// here, and the compiler can't notice a mismatch.
AdjustmentRow readRow(const QSqlQuery& q)
{
    AdjustmentRow r;
    r.id = q.value(0).toLongLong();
    r.chargeMonth = q.value(1).toString();
    r.number = q.value(2).toString();
    // A null amount stays an empty variant, which amountText shows as blank, so it can be told
    // from a stored zero.
    if (!q.value(3).isNull()) r.amount = QVariant::fromValue(Decimal::fromVariant(q.value(3)));
    r.collected = toDate(q.value(4));
    r.capitals = q.value(5).toString();
    r.method = q.value(6).toString();
    r.natureName = q.value(7).toString();
    r.flag = q.value(8).toString();
    r.settled = toDate(q.value(9));
    r.adjusted = toDate(q.value(10));
    r.refunded = toDate(q.value(11));
    r.addedLater = toDate(q.value(12));
    r.issued = toDate(q.value(13));
    r.receiptBook = q.value(14).toString();
    r.receiptNo = q.value(15).toString();
    r.meterNo = q.value(16).toString();
    r.meterKind = q.value(17).toString();
    r.remark = q.value(18).toString();
    r.periodId = q.value(19);
    r.natureCode = q.value(20).toString();
    // Each part after the garage opens with its blank, so a registration without a
    // garage shows " 车位:…".
    if (!q.value(21).isNull()) r.parkingText += QStringLiteral("车库:") + q.value(21).toString();
    if (!q.value(22).isNull()) r.parkingText += QStringLiteral(" 车位:") + q.value(22).toString();
    if (!q.value(23).isNull()) r.parkingText += QStringLiteral(" 车牌:") + q.value(23).toString();
    // The row's own issue date is kept apart from the one shown. The shown date comes from the
    // joined receipt first and falls back to the stored one when no receipt matched or the receipt
    // has no date.
    r.issuedStored = toDate(q.value(24));
    if (!r.issued.isValid()) r.issued = r.issuedStored;
    return r;
}

// What a stored row is, read inside a writer's transaction: its state columns as the
// state header reads them, and the hand edit's own test of a booked row.
struct StoredState {
    // False means that the id found no row; the other members then hold their defaults and say
    // nothing about a receivable.
    bool found = false;
    QString month;
    Decimal amount;
    // Keeps a null amount apart from zero. Save and split both ask for it before they compare
    // amounts, so a null never passes as equal to a typed 0.
    bool hasAmount = false;
    HandRow hand;
    bool booked = false; // bookedByEitherNumber: 凭证号码, or else 凭证编号

    const RowState& row() const { return hand.row; }
    bool has(Mark m) const { return receivables::has(hand.row, m); }
    // Asked as "not unreceipted", so the meaning of being on a receipt stays with the state header
    // and isn't repeated here.
    bool onReceipt() const { return !is(hand, HandState::Unreceipted); }
    bool noticed() const { return is(hand.row, State::Noticed); }
};

StoredState readStored(Db& db, qint64 id)
{
    // Reads the columns by position, with the booking number expression from bookingNumber() put
    // in at index 10. The caller should hold a transaction if it means to write afterwards,
    // because the row lock lasts no longer than that.
    StoredState s;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_Jzrq, ZJ_TZRQ, ZJ_TKRQ, ZJ_Bdrq, 开票日期, 票据入库单编号, 发票号码, "
                               "%1, 收费通知ID, HBDJHM, 分摊金额 FROM WYZJ WHERE ZJ_ID = ?")
                        .arg(bookingNumber()) +
                    forUpdate(db),
                {id});
    if (!q.next()) return s;
    s.found = true;
    s.month = q.value(0).toString().trimmed();
    s.hasAmount = !q.value(1).isNull();
    if (s.hasAmount) s.amount = Decimal::fromVariant(q.value(1));
    // A reference into s.hand, so filling it here also fills what row(), has() and the state tests
    // look at.
    RowState& row = s.hand.row;
    row.collected = toDate(q.value(2));
    row.settled = toDate(q.value(3));
    row.adjusted = toDate(q.value(4));
    row.refunded = toDate(q.value(5));
    row.addedLater = toDate(q.value(6));
    row.receiptIssued = toDate(q.value(7));
    // Trimmed, so a book or number made up of blanks reads as empty.
    row.receiptBook = q.value(8).toString().trimmed();
    row.receiptNumber = q.value(9).toString().trimmed();
    s.hand.bookingNumber = q.value(10).toString();
    s.booked = bookedByEitherNumber(s.hand.bookingNumber);
    // A stored link counts whatever it names.
    row.notice = q.value(11).isNull() ? 0 : std::max<qint64>(q.value(11).toLongLong(), 1);
    // Null gives 0 and stands for no link, while a stored 0 or -3 is raised to 1. Just the null
    // test decides whether a link exists.
    row.ownerBill = q.value(12).isNull() ? 0 : std::max<qint64>(q.value(12).toLongLong(), 1);
    // Null and 0.00 both count as not apportioned; another amount, negative ones included, blocks
    // the delete.
    s.hand.apportioned = !q.value(13).isNull() && !Decimal::fromVariant(q.value(13)).isZero();
    return s;
}

// The values of some columns of a row, as the database hands them back (dates bound
// again as dates, amounts as exact decimals); false when the row is gone.
bool readColumns(Db& db, qint64 id, const QStringList& columns, QVariantList& values)
{
    // Column names can't be bound as parameters, so they are joined into the statement text and
    // must come from lists fixed in the code, not from input. The values are appended in the order
    // of the columns, and a missing row leaves the caller's list as it was.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM WYZJ WHERE ZJ_ID = ?").arg(columns.join(QStringLiteral(", "))), {id});
    if (!q.next()) return false;
    for (int i = 0; i < columns.size(); ++i) values << q.value(i);
    return true;
}

qint64 insertColumns(Db& db, const QStringList& columns, const QVariantList& values)
{
    // Columns and values are paired by position, so both lists need the same length and order.
    // Copy and split insert through here as Unnumbered; saveAdjustment calls addReceivable itself
    // and leaves that argument at its default.
    return addReceivable(db, NewReceivable(columns, values), Numbering::Unnumbered);
}

} // namespace

QString AdjustmentRow::amountText() const
{
    return amount.isNull() ? QString() : amount.value<Decimal>().toPlainString();
}

// --- choice lists -------------------------------------------------------------

QList<CodeName> adjustmentFeeItems(Db& db, AdjustPayer payer)
{
    // Contract items are sorted by code length first, so code 9 comes before 10, which plain text
    // order would reverse. Parking items are sorted by the text of the code alone. Items with a
    // null or empty category appear for neither payer kind.
    QSqlQuery q = payer == AdjustPayer::Parking
                      ? db.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM WHERE 收费类别 = ? ORDER BY DH"), {kParkingCategory})
                      : db.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM WHERE 收费类别 IS NOT NULL AND 收费类别 <> '' "
                                               "AND 收费类别 <> ? ORDER BY LENGTH(DH), DH"),
                                {kParkingCategory});
    QList<CodeName> out;
    while (q.next()) out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

QList<CodeName> propertyNatures(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT FWXZ_DH, FWXZ_xz FROM FWXZK ORDER BY FWXZ_DH"));
    QList<CodeName> out;
    while (q.next()) out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

QStringList paymentMethodNames(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 收款方式 FROM 收款方式列表 ORDER BY ID"));
    QStringList out;
    while (q.next()) out << q.value(0).toString().trimmed();
    return out;
}

QStringList meterKinds(Db& db)
{
    // The meter register keeps the types; without it there are none to choose.
    if (!db.tableExists(QStringLiteral("表具类型列表"))) return {};
    QSqlQuery q = db.exec(QStringLiteral("SELECT 表具类型 FROM 表具类型列表 ORDER BY ID"));
    QStringList out;
    while (q.next()) out << q.value(0).toString().trimmed();
    return out;
}

QList<qint64> buildingRange(Db& db, const QString& userNo)
{
    // A user without entries gets an empty list, and contractTree answers an empty range with an
    // empty tree, not with all buildings.
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID FROM 楼域范围设置 WHERE 工号 = ? ORDER BY ID"), {userNo});
    QList<qint64> out;
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

// --- payer trees --------------------------------------------------------------

QList<PayerNode> contractTree(Db& db, const QString& officeCode, const QList<qint64>& range, const QDate& today)
{
    // Two queries, one for the buildings and one for their contracts, are merged in memory. Nodes
    // are appended parent first: the building, its folder of running contracts with their nodes,
    // then its folder of ended ones. A reader of the list can therefore find a node's parent by
    // key when it reaches the node.
    QList<PayerNode> nodes;
    // With no ids the placeholder list would come out as IN (), which PostgreSQL rejects.
    if (range.isEmpty()) return nodes;
    QStringList marks;
    // The office code comes first because its placeholder stands before the ids in the building
    // query. The ids follow in the order of their marks.
    QVariantList binds{officeCode};
    for (qint64 id : range) {
        marks << QStringLiteral("?");
        binds << id;
    }
    // Each address part is wrapped in COALESCE because joining text with a null gives null, and
    // one missing part would blank the whole address. Sorting by length before text puts house 9
    // ahead of house 10.
    QSqlQuery b =
        db.exec(QStringLiteral("SELECT L_ID, COALESCE(地址1, '') || COALESCE(字1, '') || COALESCE(地址2, '') || COALESCE(字2, '') || "
                               "COALESCE(地址3, '') || COALESCE(字3, '') || COALESCE(地址4, '') || COALESCE(字4, '') FROM 楼表 "
                               "WHERE 管理处 = ? AND L_ID IN (%1) ORDER BY LENGTH(楼编号), 楼编号, 路, LENGTH(弄), 弄, LENGTH(支弄), 支弄, "
                               "LENGTH(号), 号")
                    .arg(marks.join(QLatin1Char(','))),
                binds);
    QList<std::pair<qint64, QString>> buildings;
    while (b.next()) buildings.append({b.value(0).toLongLong(), b.value(1).toString()});

    // Every lease contract with a unit in one of the buildings, once per building.
    const QString contracts = QStringLiteral(
        "SELECT DISTINCT r.L_ID, h.合同编号, h.对方单位, h.合同中止日期, h.终止日期, h.座落 FROM 合同信息 h "
        "JOIN 合同单元信息 u ON u.合同ID = h.ID JOIN 室表 r ON r.S_ID = u.单元ID "
        "JOIN 合同类型 t ON t.合同类型编号 = h.合同类型 WHERE t.合同类型 = '租赁合同' AND r.L_ID IN (%1) ORDER BY h.合同编号");
    // This query has placeholders for the building ids alone, so the office code at the front of
    // the binds is dropped. DISTINCT folds several units of a contract in one building into one
    // row; a contract with units in two buildings comes back once for each.
    QSqlQuery c = db.exec(contracts.arg(marks.join(QLatin1Char(','))), binds.mid(1));
    struct Row {
        QString number, party, seat;
        // Set when 合同中止日期 is filled, whatever day it holds. This alone chooses the folder; the end
        // date below only adds the overdue mark.
        bool ended;
        QDate end;
    };
    // Rows arrive sorted by contract number, so each building's list keeps that order. Buildings
    // the first query left out, such as those of another office, are never looked up.
    QHash<qint64, QList<Row>> byBuilding;
    while (c.next())
        byBuilding[c.value(0).toLongLong()].append({c.value(1).toString().trimmed(), c.value(2).toString().trimmed(), c.value(5).toString(),
                                                    !c.value(3).isNull(), toDate(c.value(4))});

    for (const auto& [id, address] : buildings) {
        // Building 12 gets the key L12, its folders "L12 LX" and "Z12 ZZ", and contract 88 the key
        // H88L12. The building at the end keeps the keys apart when the same contract stands under
        // two buildings.
        const QString l = QStringLiteral("L%1").arg(id);
        nodes.append({NodeKind::Building, l, QString(), address, QString(), QString(), QString()});
        const QString inForce = l + QStringLiteral(" LX");
        const QString ended = QStringLiteral("Z%1 ZZ").arg(id);
        // Both folders are added even when the building has no contract to put in them.
        nodes.append({NodeKind::Folder, inForce, l, QStringLiteral("履行中合同"), QString(), QString(), QString()});
        for (const Row& r : byBuilding.value(id)) {
            if (r.ended) continue;
            QString party = r.party;
            // The end day itself already counts as overdue, because the test is "on or before
            // today". The mark goes into the party text, so it reaches both the node's label and
            // its party value. Ended contracts don't get it.
            if (r.end.isValid() && r.end <= today) party += QStringLiteral(" [已超期]");
            nodes.append({NodeKind::Contract, QStringLiteral("H") + r.number + l, inForce, r.number + QLatin1Char(' ') + party, r.seat,
                          r.number, party});
        }
        nodes.append({NodeKind::Folder, ended, l, QStringLiteral("已中止合同"), QString(), QString(), QString()});
        for (const Row& r : byBuilding.value(id))
            if (r.ended)
                nodes.append({NodeKind::Contract, QStringLiteral("H") + r.number + l, ended, r.number + QLatin1Char(' ') + r.party, r.seat,
                              r.number, r.party});
    }
    return nodes;
}

QList<PayerNode> parkingTree(Db& db, const QString& officeCode, bool withCancelled)
{
    // The joins are inner ones, so a garage or space without a listed registration doesn't appear.
    // Without withCancelled, a space whose registrations are all cancelled drops out too.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT g.车库编号, g.车库名, s.车位编号, d.登记ID, d.车主姓名, d.牌照号, d.停车证编号, d.注销日期 FROM 车库名 g "
                       "JOIN 车位说明表 s ON s.车库编号 = g.车库编号 AND s.管理处 = g.管理处 "
                       "JOIN 车位申请登记表 d ON d.车库编号 = s.车库编号 AND d.车位编号 = s.车位编号 AND d.管理处 = s.管理处 "
                       "WHERE g.管理处 = ?") +
            (withCancelled ? QString() : QStringLiteral(" AND d.注销日期 IS NULL")) +
            QStringLiteral(" ORDER BY g.车库编号, s.车位编号, d.登记日期, d.登记ID"),
        {officeCode});
    QList<PayerNode> nodes;
    QString garage, space;
    // Needed because garage starts out empty: a first row with a blank garage code would otherwise
    // look like a continuation and get no garage node.
    bool first = true;
    // Walks the sorted rows and opens a garage or space node when the code changes from the row
    // before. This relies on the ORDER BY; unsorted rows would produce the same garage key more
    // than once.
    while (q.next()) {
        const QString g = q.value(0).toString().trimmed();
        const QString s = q.value(2).toString().trimmed();
        const QString gKey = QStringLiteral("K") + g;
        // Garage 02 with space 15 gives K02 and "K02 W15". The garage is part of the space key
        // because two garages may use the same space code.
        const QString sKey = gKey + QStringLiteral(" W") + s;
        if (first || g != garage) {
            nodes.append({NodeKind::Garage, gKey, QString(), g + QLatin1Char(' ') + q.value(1).toString().trimmed(), QString(), QString(),
                          QString()});
            // A new garage opens its space without comparing space codes. If the last row was
            // space 1 of one garage and this is space 1 of the next, the codes are equal but the
            // space still needs its own node.
            nodes.append({NodeKind::Space, sKey, gKey, s, QString(), QString(), QString()});
        } else if (s != space) {
            nodes.append({NodeKind::Space, sKey, gKey, s, QString(), QString(), QString()});
        }
        first = false;
        garage = g;
        space = s;
        // Kept as plain decimal text, the form that the listing and the save turn back into a
        // number.
        const QString id = QString::number(q.value(3).toLongLong());
        QString text = q.value(4).toString().trimmed() + QStringLiteral(" 车牌：") + q.value(5).toString().trimmed() +
                       QStringLiteral(" 停车证：") + q.value(6).toString().trimmed();
        if (!q.value(7).isNull()) text += QStringLiteral("[已注销]");
        nodes.append({NodeKind::Registration, QStringLiteral("D") + id, sKey, text, QString(), id, q.value(4).toString().trimmed()});
    }
    return nodes;
}

// --- the list -----------------------------------------------------------------

QList<AdjustmentRow> listAdjustmentRows(Db& db, AdjustPayer payer, const QString& payerKey, const QString& itemCode)
{
    QList<AdjustmentRow> rows;
    // Until both a payer and a fee item are chosen the list is empty, and the database isn't
    // asked.
    if (payerKey.isEmpty() || itemCode.isEmpty()) return rows;
    QVariant key = payerKey;
    // A registration is looked up by number and a contract by text, so the bound value has to
    // change type with the payer kind. A parking key that is no number gives an empty list, not an
    // error.
    if (payer == AdjustPayer::Parking) {
        bool ok = false;
        key = payerKey.toLongLong(&ok);
        if (!ok) return rows;
    }
    // A null collection date sorts last within its month on both back ends.
    const QString order = payer == AdjustPayer::Contract
                              ? QStringLiteral(" ORDER BY w.ZJ_CNY, w.ZJ_JE DESC, CASE WHEN %1 THEN 1 ELSE 0 END, w.ZJ_SKRQ DESC, w.ZJ_ID")
                                    .arg(lacks(Mark::Collected, QStringLiteral("w")))
                              : QStringLiteral(" ORDER BY w.ZJ_CNY, CASE WHEN %1 THEN 1 ELSE 0 END, w.ZJ_SKRQ DESC, w.ZJ_ID")
                                    .arg(lacks(Mark::Collected, QStringLiteral("w")));
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ") + kRowColumns + kRowJoins +
                    (payer == AdjustPayer::Contract ? QStringLiteral("WHERE w.合同编号 = ?") : QStringLiteral("WHERE w.DJ_ID = ?")) +
                    QStringLiteral(" AND w.ZJ_LX = ?") + order,
                {key, itemCode});
    while (q.next()) rows << readRow(q);
    return rows;
}

std::optional<AdjustmentRow> readAdjustmentRow(Db& db, qint64 id)
{
    // Uses the listing's own columns and joins, so a row re-read after a change carries the same
    // values as it would in a fresh list.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ") + kRowColumns + kRowJoins + QStringLiteral("WHERE w.ZJ_ID = ?"), {id});
    if (!q.next()) return std::nullopt;
    return readRow(q);
}

// --- save ---------------------------------------------------------------------

AdjustmentOutcome checkAdjustment(const AdjustmentInput& in)
{
    // Looks at the typed text alone, without the database. The first failing test decides the
    // message and the field, so the order of the tests is the order in which a user is told of
    // several mistakes.
    const QString month = in.chargeMonth.trimmed();
    if (!isMonth(month)) return refused(in.chargeMonth + QStringLiteral("为非法年月!"), AdjustField::ChargeMonth);
    if (in.amount.trimmed().isEmpty()) return refused(QStringLiteral("请输入应收金额!"), AdjustField::Amount);
    const std::optional<Decimal> amount = Decimal::parse(in.amount.trimmed());
    if (!amount) return refused(in.amount + QStringLiteral("为非法金额!"), AdjustField::Amount);
    if (const QString m = centsRefusal(QStringLiteral("应收金额"), *amount); !m.isEmpty()) return refused(m, AdjustField::Amount);
    // Points at the texts inside the input rather than copying them, each beside the field to name
    // when it can't be read.
    const std::pair<const QString*, AdjustField> dates[] = {
        {&in.collected, AdjustField::Collected}, {&in.settled, AdjustField::Settled},       {&in.adjusted, AdjustField::Adjusted},
        {&in.refunded, AdjustField::Refunded},   {&in.addedLater, AdjustField::AddedLater}, {&in.issued, AdjustField::Issued}};
    // An empty date is allowed and later stored as null. A text that isn't empty must parse.
    for (const auto& [text, field] : dates)
        if (!text->trimmed().isEmpty() && !parseUserDate(*text).isValid()) return refused(*text + QStringLiteral("为非法日期"), field);
    // A refund date needs a collection date beside it, judged on the two typed fields and not on
    // what is stored.
    if (in.collected.trimmed().isEmpty() && !in.refunded.trimmed().isEmpty())
        return refused(QStringLiteral("单据未收过款，不能做退款处理！"), AdjustField::Refunded);
    // Item and payer are asked for just when a row is added (id 0). The values written to an
    // existing row include neither, so it keeps its own.
    if (in.itemCode.trimmed().isEmpty() && in.id == 0) return refused(QStringLiteral("请选择收费项目"), AdjustField::Item);
    if (in.id == 0 && in.payerKey.trimmed().isEmpty())
        return refused(in.payer == AdjustPayer::Contract ? QStringLiteral("请先在左边选择合同！")
                                                         : QStringLiteral("请先在左边选择车主登记！"),
                       AdjustField::Payer);
    AdjustmentOutcome ok;
    ok.ok = true;
    return ok;
}

AdjustmentOutcome saveAdjustment(Db& db, const AdjustmentInput& in, const QString& deptNo, const QString& userNo, const QString& userName)
{
    // Runs the text checks again even if the screen has done so, because the parsing below relies
    // on them.
    AdjustmentOutcome check = checkAdjustment(in);
    if (!check.ok) return check;
    // Shared by three refusals: a receipt typed into the input, a stored row already on one, and a
    // guarded update that changed nothing.
    const QString receiptRefusal = QStringLiteral("票据簿编号或票据编号不能输入或修改，只能在前台收款中选择或重开票据！");
    const QString month = in.chargeMonth.trimmed();
    const Decimal amount = *Decimal::parse(in.amount.trimmed()); // to the cent: checked above
    // Left invalid when the field is empty, which the code below reads as "not collected".
    const QDate collected = parseUserDate(in.collected);
    const QDate addedLater = parseUserDate(in.addedLater);
    qint64 registration = 0;
    // A receipt book or number in the edit area refuses the save, so a row on a
    // receipt is never stored from these screens.
    if (!in.receiptBook.trimmed().isEmpty() || !in.receiptNo.trimmed().isEmpty())
        return refused(receiptRefusal, AdjustField::ReceiptBook, Messages::appTitle(), AdjustmentOutcome::Tone::Information);
    if (in.id == 0) {
        if (in.payer == AdjustPayer::Parking) {
            bool ok = false;
            // The key must be a positive whole number; text and 0 are turned away before a
            // transaction is opened.
            registration = in.payerKey.trimmed().toLongLong(&ok);
            if (!ok || registration <= 0) return refused(QStringLiteral("请先在左边选择车主登记！"), AdjustField::Payer);
        }
    }

    // The closing state, the stored row, the checks and the write belong to one transaction. The
    // refusals below return before its commit.
    Transaction tx(db);
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    StoredState stored;
    if (in.id != 0) {
        // The stored row, not the input, says whether it is on a receipt, collected or booked,
        // since another user may have changed it after it was listed.
        stored = readStored(db, in.id);
        if (!stored.found) return informs(kGone);
        if (stored.onReceipt())
            return refused(receiptRefusal, AdjustField::ReceiptBook, Messages::appTitle(), AdjustmentOutcome::Tone::Information);
        // A strictly later closed month refuses the save, for the month the row moves to
        // and for the one it leaves.
        if (closing.blocksSave(stored.month) || closing.blocksSave(month)) return saveClosedRefused();
        // Tested only when a collection date was entered, and after the months, so a closed month
        // is reported first.
        if (collected.isValid() && closing.blocksCollection(collected)) return closingRefused(MonthClosing::collectionRefused());
        // What was collected or booked stays the amount; its dates (a refund, a
        // settlement) may still be set.
        if ((stored.has(Mark::Collected) || stored.booked) && !(stored.hasAmount && stored.amount == amount))
            return informs(QStringLiteral("该应收帐已收款或记账，不能修改金额！"), AdjustField::Amount);
    } else {
        // A row added afterwards (补打日期) is tested by that date, not by its month.
        if (addedLater.isValid()) {
            // With a 补打日期 the month itself isn't tested, so a row for a closed month can still be
            // added as long as this date and the collection date pass.
            if (closing.blocksAddedAfterwards(addedLater, collected)) return closingRefused(MonthClosing::collectionRefused());
        } else {
            if (closing.blocksSave(month)) return saveClosedRefused();
            if (collected.isValid() && closing.blocksCollection(collected)) return closingRefused(MonthClosing::collectionRefused());
        }
        // Item and payer are looked up again because the lists they were chosen from may be out of
        // date. An existing row skips this, as neither is changed.
        if (!db.exists(QStringLiteral("SELECT 1 FROM SetupSFXM WHERE DH = ?"), {in.itemCode.trimmed()}))
            return refused(QStringLiteral("请选择收费项目"), AdjustField::Item);
        const bool payerFound = in.payer == AdjustPayer::Contract
                                    ? db.exists(QStringLiteral("SELECT 1 FROM 合同信息 WHERE 合同编号 = ?"), {in.payerKey.trimmed()})
                                    : db.exists(QStringLiteral("SELECT 1 FROM 车位申请登记表 WHERE 登记ID = ?"), {registration});
        if (!payerFound) return informs(QStringLiteral("所选的付款人已不存在，请刷新后重试！"), AdjustField::Payer);
    }

    // Taken once, so the update time stored with the row comes from a single moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QVariant methodValue = in.method.trimmed().isEmpty() ? QVariant() : QVariant(in.method.trimmed());
    // Filled by position, so the order must follow the members of HandEdit. Update and insert both
    // take their values from here, which keeps a new row and a changed one alike. The collector's
    // name is stored only with a collection date; clearing the date clears the name.
    const HandEdit edit{month,
                        QVariant::fromValue(amount),
                        textOrNull(AmountInCapitals(amount)),
                        dateOrNull(in.collected),
                        dateOrNull(in.settled),
                        dateOrNull(in.adjusted),
                        dateOrNull(in.refunded),
                        dateOrNull(in.addedLater),
                        dateOrNull(in.issued),
                        textOrNull(in.remark), // free text: as typed, blanks included
                        textOrNull(in.flag.trimmed()),
                        textOrNull(in.meterNo.trimmed()),
                        textOrNull(in.meterKind.trimmed()),
                        userNo,
                        // The parking screen keeps the time of the save; the contract screen the day alone.
                        in.payer == AdjustPayer::Parking ? dateTimeParam(now) : dateParam(now.date()),
                        methodValue,
                        collected.isValid() ? QVariant(userName) : QVariant()};
    AdjustmentOutcome o;
    if (in.id != 0) {
        // A row put on a receipt meanwhile is left as it is, refused as the check above.
        if (saveUnreceiptedByHand(db, in.id, edit) != 1)
            return refused(receiptRefusal, AdjustField::ReceiptBook, Messages::appTitle(), AdjustmentOutcome::Tone::Information);
        o.id = in.id;
    } else {
        // The first fifteen values, positions 0 to 14, match the column list below from ZJ_CNY to
        // updatedate. A change to either list needs the same change in the other.
        QVariantList binds{edit.chargeMonth, edit.amount,     edit.amountInWords, edit.collected,   edit.settled,
                           edit.adjusted,    edit.refunded,   edit.addedLater,    edit.issued,      edit.remark,
                           edit.flag,        edit.meterNumber, edit.meterKind,    edit.operatorNumber, edit.updated};
        // One of the two payer columns is filled and the other stays null, depending on the payer
        // kind.
        binds << edit.method << edit.collector << in.itemCode.trimmed()
              << (in.payer == AdjustPayer::Contract ? QVariant(in.payerKey.trimmed()) : QVariant())
              << (in.payer == AdjustPayer::Parking ? QVariant(registration) : QVariant());
        // Goes in at position 15, straight after updatedate, and moves the method to 16 and the
        // collector to 17, where the column list has them. It must come after the first fifteen
        // values are in place.
        binds.insert(15, 0); // interacted: false after a hand save
        o.id = addReceivable(db, NewReceivable({QStringLiteral("ZJ_CNY"),     QStringLiteral("ZJ_JE"),    QStringLiteral("ZJ_DX"),
                                                QStringLiteral("ZJ_SKRQ"),    QStringLiteral("ZJ_Jzrq"),  QStringLiteral("ZJ_TZRQ"),
                                                QStringLiteral("ZJ_TKRQ"),    QStringLiteral("ZJ_Bdrq"),  QStringLiteral("开票日期"),
                                                QStringLiteral("备注"),       QStringLiteral("ZJ_BZ"),    QStringLiteral("表具编号"),
                                                QStringLiteral("表具种类"),   QStringLiteral("CZY_ID"),   QStringLiteral("updatedate"),
                                                QStringLiteral("interacted"), QStringLiteral("收款方式"), QStringLiteral("收款人"),
                                                QStringLiteral("ZJ_LX"),      QStringLiteral("合同编号"), QStringLiteral("DJ_ID")},
                                               binds));
        // Tells the caller that the id belongs to a new row and not to the one it was editing.
        o.inserted = true;
    }
    tx.commit();
    o.ok = true;
    o.changed = 1;
    return o;
}

// --- delete -------------------------------------------------------------------

AdjustmentOutcome deleteAdjustment(Db& db, AdjustPayer payer, qint64 id, const QString& deptNo)
{
    // The tests run from the general to the particular, each with its own message, and the first
    // that applies ends the attempt. Changing their order changes what the user reads, not which
    // rows may go.
    Transaction tx(db);
    const StoredState s = readStored(db, id);
    if (!s.found) return informs(kGone);
    // Parking reports a receipt before anything else. For a contract the same state is tested
    // further down, so a contract row that is both collected and on a receipt is refused as
    // collected.
    if (s.onReceipt() && payer == AdjustPayer::Parking)
        return refused(QStringLiteral("已收款，不可删除！"), AdjustField::None, Messages::systemTitle(), AdjustmentOutcome::Tone::Information);
    // Both the charge month and the collection date are handed over, as either may lie in a closed
    // period.
    if (MonthClosing::read(db, deptNo).blocksDelete(s.month, s.row().collected)) return closingRefused(MonthClosing::deleteRefused());
    if (s.has(Mark::Collected) || s.booked)
        return refused(QStringLiteral("已经进行过收款处理，不能删除该条记录！"), AdjustField::None, Messages::appTitle(),
                       AdjustmentOutcome::Tone::Stop);
    if (s.onReceipt())
        return refused(QStringLiteral("已经使用过票据，不能删除该条记录！"), AdjustField::None, Messages::appTitle(), AdjustmentOutcome::Tone::Stop);
    // A row listed on a notice is kept even if it is still unpaid.
    if (s.noticed()) return informs(QStringLiteral("该应收帐已经列入收费通知单，不能删除该条记录！"));
    if (s.has(Mark::Settled) || s.has(Mark::Adjusted)) return informs(QStringLiteral("该应收帐已经结帐或调整，不能删除该条记录！"));
    // A refund whose collection date was cleared afterwards.
    if (s.has(Mark::Refunded)) return informs(QStringLiteral("该应收帐已经退款，不能删除该条记录！"));
    // The apportioned amount has to be taken back first; the message tells the user so.
    if (s.hand.apportioned)
        return refused(QStringLiteral("本条应收帐款的金额存在分摊金额，不能删除该记录，必须恢复分摊！"), AdjustField::None,
                       QStringLiteral("提醒"), AdjustmentOutcome::Tone::Information);
    AdjustmentOutcome o;
    // The number of rows removed is checked and not taken for granted. Anything but one row ends
    // in a refusal before the meter reading is released.
    o.changed = deleteDeletableByHand(db, id);
    if (o.changed != 1) return informs(kGone);
    // The meter reading the row was made from can be billed again.
    if (db.tableExists(QStringLiteral("单元抄表信息")))
        db.execute(QStringLiteral("UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL WHERE 单据ID = ?"), {id});
    tx.commit();
    o.ok = true;
    o.id = id;
    return o;
}

AdjustmentOutcome deleteRefusedBeforeAsking(Db& db, AdjustPayer payer, qint64 id, const QString& deptNo)
{
    // Repeats the first tests of deleteAdjustment so that a sure refusal comes before the question
    // to the user. An ok here means that the question may be asked, not that the delete will
    // succeed: a collected contract row in an open month passes here and is refused later. No
    // transaction is opened here, so the row can still change while the user decides, and
    // deleteAdjustment tests it all again.
    const StoredState s = readStored(db, id);
    if (!s.found) return informs(kGone);
    if (s.onReceipt() && payer == AdjustPayer::Parking)
        return refused(QStringLiteral("已收款，不可删除！"), AdjustField::None, Messages::systemTitle(), AdjustmentOutcome::Tone::Information);
    if (MonthClosing::read(db, deptNo).blocksDelete(s.month, s.row().collected)) return closingRefused(MonthClosing::deleteRefused());
    AdjustmentOutcome o;
    o.ok = true;
    o.id = id;
    return o;
}

// --- batch collection dates -----------------------------------------------------

AdjustmentOutcome setCollectionDates(Db& db, const QList<qint64>& ids, const QDate& date, const QString& deptNo)
{
    // Works in two passes: the first tests the rows and gathers those to change, the second
    // writes. A closed period found in one row therefore refuses the whole batch before the first
    // write.
    Transaction tx(db);
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    QList<qint64> changing;
    AdjustmentOutcome o;
    for (qint64 id : ids) {
        const StoredState s = readStored(db, id);
        // Missing rows and rows on a receipt are counted and passed over, and this comes before
        // the closing tests, so such a row in a closed month doesn't stop the others. Of five ids
        // with two on receipts, three are changed and two skipped.
        if (!s.found || s.onReceipt()) {
            ++o.skipped;
            continue;
        }
        if (closing.blocksMonth(s.month)) return saveClosedRefused();
        // The old collection date is tested as well as the new one, because moving a payment out
        // of a closed period alters that period just as moving one in does.
        if (closing.blocksCollection(date) || closing.blocksCollection(s.row().collected))
            return closingRefused(MonthClosing::collectionRefused());
        changing << id;
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (qint64 id : changing) {
        // An invalid date means "clear the collection date" and reopens the row; a valid one marks
        // it collected on that day.
        const int changed = date.isValid() ? collectUnreceiptedByHand(db, id, dateParam(date), dateTimeParam(now))
                                           : reopenUnreceiptedByHand(db, id, dateTimeParam(now));
        // A row put on a receipt meanwhile is passed over, as the check above passes it.
        if (changed != 1) {
            ++o.skipped;
            continue;
        }
        o.changed += changed;
        // Holds the ids of the rows that were re-dated; nothing is inserted here.
        o.newIds << id;
    }
    tx.commit();
    o.ok = true;
    return o;
}

// --- copy ---------------------------------------------------------------------

AdjustmentOutcome copyReceivables(Db& db, const QList<qint64>& ids, const QString& amountText, const QString& deptNo, const QString& userNo,
                                  const QDate& today)
{
    // A negative amount is a credit and is copied as typed.
    const std::optional<Decimal> parsed = Decimal::parse(amountText.trimmed());
    // Unreadable text, an empty field and zero share one message.
    if (!parsed || parsed->isZero()) return refused(QStringLiteral("请输入应收金额！"));
    if (const QString m = centsRefusal(QStringLiteral("应收金额"), *parsed); !m.isEmpty()) return refused(m);
    const Decimal amount = *parsed;
    Transaction tx(db);
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    // Compared as text with the row's month below. With the year first and a fixed width, text
    // order is also time order.
    const QString thisMonth = monthKeyOf(today);
    AdjustmentOutcome o;
    // What a copy takes from its source. Dates of collection, settlement and refund, the receipt
    // and the booking number aren't in the list, so the copy doesn't inherit them. The charge
    // month must stay second, as it is read back by position below.
    const QStringList kept = {QStringLiteral("合同编号"), QStringLiteral("ZJ_CNY"),   QStringLiteral("ZJ_LX"), QStringLiteral("表具种类"),
                              QStringLiteral("表具编号"), QStringLiteral("DJ_ID"),    QStringLiteral("CW_ID"), QStringLiteral("收费时段ID"),
                              QStringLiteral("设置ID"),   QStringLiteral("客户编号"), QStringLiteral("ZJ_BZ"), QStringLiteral("GYD")};
    for (qint64 id : ids) {
        QVariantList values;
        // One missing row ends the whole copy, unlike re-dating, which passes over it. Copies made
        // earlier in the loop aren't committed then.
        if (!readColumns(db, id, kept, values)) return informs(kGone);
        const QString month = values.at(1).toString().trimmed();
        if (closing.blocksMonth(month)) return saveClosedRefused();
        // Appended in the order of the extra columns named below. ZJ_Bdrq gets today's date only
        // when the row's month is before the current one: copied in month 05, a row of month 04 is
        // dated, one of 05 or 06 stays null.
        values << QVariant::fromValue(amount) << (thisMonth > month ? dateParam(today) : QVariant()) << dateParam(today)
               << QStringLiteral("复制") << userNo;
        o.newIds << insertColumns(db,
                                  kept + QStringList{QStringLiteral("ZJ_JE"), QStringLiteral("ZJ_Bdrq"), QStringLiteral("updatedate"),
                                                     QStringLiteral("备注"), QStringLiteral("CZY_ID")},
                                  values);
        ++o.changed;
    }
    tx.commit();
    o.ok = true;
    return o;
}

// --- split --------------------------------------------------------------------

std::optional<Decimal> splitPartAmount(const QString& text)
{
    // Gives no value for text that isn't a number. Sign, zero and cents are left to
    // splitReceivable, which has a message for each.
    return Decimal::parse(text.trimmed());
}

AdjustmentOutcome splitReceivable(Db& db, qint64 sourceId, const Decimal& shownAmount, const QStringList& parts, const QString& deptNo,
                                  const QString& userNo)
{
    // The source row keeps the first part and each further part becomes a new row. Splitting
    // 100.00 into 60, 30 and 10 leaves 60 on the source and adds two rows. The parts are checked
    // on their own before a transaction is opened.
    if (parts.isEmpty()) return refused(QStringLiteral("没有拆分金额！"));
    QList<Decimal> amounts;
    Decimal total;
    for (const QString& p : parts) {
        const std::optional<Decimal> a = splitPartAmount(p);
        if (!a) return refused(QStringLiteral("拆分金额“%1”不是有效的数字，请核对").arg(p));
        // With each part above zero, no part can exceed the amount that is being split.
        if (a->isZero() || a->isNegative()) return refused(QStringLiteral("拆分金额必须大于0，请核对"));
        if (const QString m = centsRefusal(QStringLiteral("拆分金额“%1”").arg(p.trimmed()), *a); !m.isEmpty()) return refused(m);
        amounts << *a;
        total += *a;
    }
    const QString differs = QStringLiteral("拆分后金额合计为：") + total.toString(2) + QStringLiteral(" 与被拆分金额不符，请核对");
    // Compares with the amount the user saw, rounded to cents. Whether the stored row still holds
    // that amount is tested once it has been read.
    if (total != shownAmount.round(2)) return refused(differs);

    Transaction tx(db);
    const StoredState s = readStored(db, sourceId);
    if (!s.found) return refused(kGone);
    // The row must still be open in every respect tested here and still show the amount the user
    // split; otherwise the parts were worked out from an outdated figure.
    if (s.has(Mark::Collected) || s.onReceipt() || s.has(Mark::Settled) || s.has(Mark::Adjusted) || s.has(Mark::Refunded) || s.booked ||
        !s.hasAmount || s.amount.round(2) != shownAmount.round(2))
        return refused(QStringLiteral("该应收帐已被收款或修改，不能拆分，请刷新后重试！"));
    // The parts replace the stored amount to the last decimal it holds.
    if (total != s.amount) return refused(differs);
    if (MonthClosing::read(db, deptNo).blocksMonth(s.month)) return saveClosedRefused();
    const QDateTime now = QDateTime::currentDateTime();
    // The helper reports how many rows it changed. Anything but one is treated like the state test
    // above, and no part has been inserted by then.
    if (keepFirstPartOfSplittable(db, sourceId, amounts.first(), userNo, dateTimeParam(now)) != 1)
        return refused(QStringLiteral("该应收帐已被收款或修改，不能拆分，请刷新后重试！"));
    // What the parts take from the source: payer, item, period, meter and property nature. The
    // amount isn't among them, so it makes no difference that the source already holds its first
    // part when these are read.
    const QStringList kept = {
        QStringLiteral("ZJ_LX"),    QStringLiteral("ZJ_CNY"),     QStringLiteral("ZJ_NY"),      QStringLiteral("合同编号"),
        QStringLiteral("客户编号"), QStringLiteral("ZH_ID"),      QStringLiteral("ZL_ID"),      QStringLiteral("DJ_ID"),
        QStringLiteral("CW_ID"),    QStringLiteral("收费项目ID"), QStringLiteral("收费时段ID"), QStringLiteral("设置ID"),
        QStringLiteral("表具编号"), QStringLiteral("表具种类"),   QStringLiteral("FWXZ_DH"),    QStringLiteral("GYD")};
    QVariantList source;
    readColumns(db, sourceId, kept, source);
    const QStringList columns =
        kept + QStringList{QStringLiteral("ZJ_JE"), QStringLiteral("CZY_ID"), QStringLiteral("备注"), QStringLiteral("updatedate")};
    AdjustmentOutcome o;
    // Starts at 1 because part 0 is already on the source row. The added values follow the order
    // of the four extra columns: amount, operator, remark and time.
    for (int i = 1; i < amounts.size(); ++i)
        o.newIds << insertColumns(
            db, columns, source + QVariantList{QVariant::fromValue(amounts.at(i)), userNo, QStringLiteral("拆分"), dateTimeParam(now)});
    tx.commit();
    o.ok = true;
    o.id = sourceId;
    // Counts the source row as well, so it is one more than the number of new ids.
    o.changed = int(amounts.size());
    return o;
}

} // namespace receivables
