/*
 * Computes names, messages and twip positions from its arguments alone, apart from TileFlow, which
 * counts the tiles placed.
 */
#include "fitout/violationrules.h"

#include <cmath>

#include "common/dateparse.h"
#include "common/text.h"

namespace fitout {

QString fileNamePart(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString duplicateRefusal(const QStringList& listed, const QString& path)
{
    // Every text contains the empty one, so an unnamed entry would refuse all files.
    for (const QString& name : listed)
        if (!name.isEmpty() && path.contains(name, Qt::CaseSensitive)) return path + S("资料已经添加。如果是不同的资料，请改变文件名称");
    return QString();
}

ViolationState violationState(const QDate& found, const QDate& reported, const QDate& ended, const QDate& today)
{
    if (ended.isValid()) return {S("此违章已经在") + userDateText(ended) + S("处理结束"), QColor(0, 255, 0)};
    // An unknown found date counts as 0 days.
    const qint64 days = found.isValid() ? found.daysTo(today) : 0;
    if (reported.isValid())
        return {S("此违章已经在") + userDateText(reported) + S("上报上级处理，处理还未结束，至今已经") + QString::number(days) + S("天"),
                QColor(255, 0, 255)};
    return {S("此违章尚未处理，至今已近") + QString::number(days) + S("天"), QColor(255, 0, 0)};
}

int natureRowAt(double yTwips, int firstShown, int rowCount)
{
    // Y − 15 to whole twips (halves to the even number), then whole rows of 300, cut.
    const double below = std::nearbyint(yTwips - 15);
    // For Y 330, below is 315, which gives the second row shown.
    const int row = firstShown + int(below / 300);
    return row >= 0 && row < rowCount ? row : -1;
}

QPoint TileFlow::place()
{
    // Counted from 0, tile 13 lands at 13 × 814 + 60 = 10642 and still fits; tile 14 would land at
    // 11456, so it starts row 1 at (60, 660).
    int x = (m_position - 14 * m_row) * 814 + 60;
    if (x > 10680) {
        ++m_row;
        x = 60;
    }
    const int y = m_row * 600 + 60;
    ++m_position;
    return {x, y};
}

int canvasTop(int scrollValue)
{
    return -690 * scrollValue;
}

} // namespace fitout
