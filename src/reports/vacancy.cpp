#include "reports/vacancy.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "common/db.h"
#include "property/buildings.h"

namespace reports {

namespace {

// Length first, then text: "2" before "10".
int lengthThenText(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return QString::compare(a, b);
}

struct VacancyUnit {
    qint64 id = 0;
    QString officeName;
    QString buildingNo;
    QString address;     // the composed building address
    QString addrParts[4]; // 地址1..4, for the order
    QString floor;
    QString no;
    QVariant area; // as stored; null when missing
    bool vacant = false;
    QList<QDate> ends; // the contract ends by W, each day once
};

} // namespace

std::optional<int> readDayCount(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const double whole = std::nearbyint(v); // the default rounding: a half to the even number
    if (whole < -32768.0 || whole > 32767.0) return std::nullopt;
    return int(whole);
}

QString vacancyRefusal(const VacancyConditions& c)
{
    if (c.offices.isEmpty()) return QStringLiteral("您没有选择管理项目，无法进行统计！");
    if (c.detailNames.isEmpty()) return QStringLiteral("无SXX.INI文件，无法统计！");
    if (!c.date.isValid() || !readDayCount(c.dayText)) return QStringLiteral("请输入天数");
    return QString();
}

QDate warningDate(const QDate& d, const QString& dayText)
{
    return d.addDays(readDayCount(dayText).value_or(0));
}

QString vacancyExportTag(const QDate& warning)
{
    return QStringLiteral("统计截止日期:") + warning.toString(QStringLiteral("yyyy年MM月dd"));
}

QList<ReportColumn> vacancyColumns(const QStringList& detailNames)
{
    if (detailNames.isEmpty())
        return {{QStringLiteral("序"), -1, Grid::AlignGeneral}, {QStringLiteral("管理处"), -1, Grid::AlignGeneral}, {QString(), 600, Grid::AlignGeneral}};
    QList<ReportColumn> cols{{QStringLiteral("序"), -1, Grid::AlignGeneral},
                             {QStringLiteral("管理项目"), -1, Grid::AlignLeft},
                             {QStringLiteral("空置"), -1, Grid::AlignGeneral},
                             {QStringLiteral("预警(到期日期)"), -1, Grid::AlignLeft},
                             {QStringLiteral("室号") + QString(20, QLatin1Char(' ')), -1, Grid::AlignLeft},
                             {QStringLiteral("面积"), -1, Grid::AlignRight}};
    for (const QString& name : detailNames) cols << ReportColumn{name, -1, Grid::AlignLeft};
    return cols;
}

report::Rows vacantUnits(Db& db, const VacancyConditions& c, report::RunControl& run)
{
    const QDate d = c.date;
    const QDate w = warningDate(d, c.dayText);
    const QVariant nextDay = dateParam(d.addDays(1));
    QVariantList officeBinds(c.offices.begin(), c.offices.end());
    const Dialect& dl = db.dialect();

    // The listed rows in one statement, the server deciding which units they are: each
    // unit in force on D in the offices (start empty or before D + 1, end empty or from
    // D + 1 on) with its building and office, once without an end when vacant, and once
    // for each contract link in force whose contract ends by W at 00:00. A link is in
    // force when it started before D + 1 (an empty start never has) and ends empty or
    // from D + 1 on, its contract's customer on record; a holding while its end is empty
    // or later than D at 00:00, its owner on record. Reading every unit and every link
    // of the offices to decide here cost the client more than the server's whole run.
    // The end comes as text, read by hand.
    struct Listed {
        int unit;
        QDate end; // invalid: vacant
    };
    QList<VacancyUnit> units;
    QHash<qint64, int> unitIndex;
    run.step(QStringLiteral("正在进行统计，请稍候！"));
    run.step(QStringLiteral("正在读取合同…"));
    {
        const QString linkInForce = QStringLiteral(
            "SELECT l.单元ID, c.终止日期 FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID JOIN 客户信息 k ON k.客户编号 = c.客户编号 "
            "WHERE l.起始日期 < ? AND (l.终止日期 IS NULL OR l.终止日期 >= ?)");
        db.runKept(QStringLiteral("SELECT s.S_ID, s.室, s.层次, s.建筑面积, o.GYD_Name, b.楼编号, "
                                  "b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4, %2 "
                                  "FROM 楼表 b JOIN 设置管理处 o ON o.GYD_DH = b.管理处 JOIN 室表 s ON s.L_ID = b.L_ID "
                                  "LEFT JOIN (%3) x ON x.单元ID = s.S_ID "
                                  "WHERE b.管理处 IN (%1) AND (s.开始日期 IS NULL OR s.开始日期 < ?) AND (s.结束日期 IS NULL OR s.结束日期 >= ?) "
                                  "AND (x.终止日期 <= ? OR (x.单元ID IS NULL AND NOT EXISTS (SELECT 1 FROM 业主产业 h "
                                  "JOIN 业主信息 y ON y.业主编号 = h.业主编号 WHERE h.S_ID = s.S_ID AND (h.中止日期 IS NULL OR h.中止日期 > ?))))")
                       .arg(bindMarks(c.offices.size()), dl.dateTimeText(QStringLiteral("x.终止日期")), linkInForce),
                   QVariantList{nextDay, nextDay} + officeBinds +
                       QVariantList{nextDay, nextDay, dateTimeParam(QDateTime(w, QTime(0, 0))), dateTimeParam(QDateTime(d, QTime(0, 0)))},
                   [&](QSqlQuery& q) {
                       run.step(QStringLiteral("正在读取业主产业…"));
                       while (q.next()) {
                           const qint64 id = q.value(0).toLongLong();
                           auto at = unitIndex.constFind(id);
                           if (at == unitIndex.constEnd()) {
                               VacancyUnit u;
                               u.id = id;
                               u.no = nullableText(q.value(1));
                               u.floor = nullableText(q.value(2));
                               if (!q.value(3).isNull()) u.area = Decimal::fromVariant(q.value(3)).toPlainString();
                               u.officeName = nullableText(q.value(4));
                               u.buildingNo = nullableText(q.value(5));
                               QStringList parts;
                               for (int i = 0; i < 8; ++i) parts << nullableText(q.value(6 + i));
                               u.address = composeBuildingAddress(parts);
                               for (int i = 0; i < 4; ++i) u.addrParts[i] = parts.at(2 * i);
                               at = unitIndex.insert(id, int(units.size()));
                               units << u;
                           }
                           VacancyUnit& u = units[*at];
                           if (q.value(14).isNull()) {
                               u.vacant = true; // no contract end: the vacant unit's row
                               continue;
                           }
                           const QDate e = toDate(q.value(14));
                           if (e.isValid() && !u.ends.contains(e)) u.ends << e;
                       }
                   });
    }

    // The listed units: vacant once, or once for each contract end date by W.
    QList<Listed> listed;
    for (int i = 0; i < units.size(); ++i) {
        VacancyUnit& u = units[i];
        if (u.vacant) listed << Listed{i, QDate()};
        std::sort(u.ends.begin(), u.ends.end());
        for (const QDate& e : std::as_const(u.ends)) listed << Listed{i, e};
    }
    std::sort(listed.begin(), listed.end(), [&units](const Listed& a, const Listed& b) {
        const VacancyUnit& x = units.at(a.unit);
        const VacancyUnit& y = units.at(b.unit);
        if (int k = lengthThenText(x.buildingNo, y.buildingNo)) return k < 0;
        for (int i = 0; i < 4; ++i)
            if (int k = lengthThenText(x.addrParts[i], y.addrParts[i])) return k < 0;
        if (int k = lengthThenText(x.floor, y.floor)) return k < 0;
        if (int k = lengthThenText(x.no, y.no)) return k < 0;
        if (x.id != y.id) return x.id < y.id;
        return a.end.isValid() && b.end.isValid() ? a.end < b.end : !a.end.isValid() && b.end.isValid();
    });

    // The details of the listed units, the greatest value of each name.
    run.step(QStringLiteral("正在读取单元详细…"));
    QHash<qint64, QHash<QString, QString>> details;
    if (!listed.isEmpty()) {
        QList<qint64> ids;
        ids.reserve(listed.size());
        for (const Listed& l : listed) ids << units.at(l.unit).id;
        QStringList names = c.detailNames;
        names.removeDuplicates();
        QSqlQuery q = db.exec(QStringLiteral("SELECT S_ID, 名称, 大小 FROM 室详细 WHERE %1 AND %2")
                                  .arg(db.dialect().inLongIdList(QStringLiteral("S_ID")), db.dialect().inTextList(QStringLiteral("名称"))),
                              {db.dialect().idListParam(ids), db.dialect().textListParam(names)});
        while (q.next()) {
            QString& best = details[q.value(0).toLongLong()][q.value(1).toString()];
            const QString value = nullableText(q.value(2));
            if (QString::compare(value, best) > 0) best = value;
        }
    }

    report::Rows rows;
    rows.reserve(listed.size());
    for (const Listed& l : listed) {
        const VacancyUnit& u = units.at(l.unit);
        QVariantList cells{qint64(rows.size() + 1),
                           u.officeName,
                           l.end.isValid() ? QString() : QStringLiteral("√"),
                           l.end.isValid() ? QVariant(l.end) : QVariant(),
                           u.address + QLatin1Char(' ') + u.no,
                           u.area};
        const QHash<QString, QString> mine = details.value(u.id);
        for (const QString& name : c.detailNames) cells << mine.value(name);
        rows << cells;
    }
    return rows;
}

} // namespace reports
