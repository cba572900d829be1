#include "parties/choices.h"

#include <QComboBox>

#include "common/db.h"
#include "common/session.h"
#include "common/settings.h"

namespace parties {

QStringList officeEntries(Db& db)
{
    const QStringList commercial = AppSettings::commercialOffices();
    if (commercial.isEmpty()) return {};
    QStringList marks;
    QVariantList binds;
    for (const QString& c : commercial) {
        marks << QStringLiteral("?");
        binds << c;
    }
    QString sql;
    if (AppContext::current().HasSpecialReview) {
        sql = QStringLiteral("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE GYD_DH IN (%1) ORDER BY GYD_DH")
                  .arg(marks.join(QLatin1Char(',')));
    } else {
        sql = QStringLiteral("SELECT DISTINCT g.GYD_DH, g.GYD_Name, LENGTH(g.GYD_DH) FROM 设置管理处 g "
                             "JOIN 职能部门对应管理项目设置 k ON k.管理处代号 = g.GYD_DH "
                             "WHERE k.职能部门编号 = ? AND k.终止日期 IS NULL AND g.GYD_DH IN (%1) "
                             "ORDER BY LENGTH(g.GYD_DH), g.GYD_DH").arg(marks.join(QLatin1Char(',')));
        binds.prepend(Session::current().CurrentDeptNo);
    }
    QSqlQuery q = db.exec(sql, binds);
    QStringList out;
    while (q.next()) out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    return out;
}

QString codeOf(const QString& entry)
{
    const int sp = entry.indexOf(QLatin1Char(' '));
    return sp < 0 ? entry : entry.left(sp);
}

void chooseByCode(QComboBox* box, const QString& code, int from)
{
    for (int i = from; i < box->count(); ++i) {
        if (codeOf(box->itemText(i)) == code) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(-1);
}

QDate parseDateText(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    for (const char* f : {"yyyy-M-d H:m:s", "yyyy/M/d H:m:s", "yyyy-M-d H:m"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) return dt.date();
    }
    return QDate();
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace parties
