/*
 * Holds a notice's content between loading and drawing, taking it from the run's preloaded notices
 * when they have it and from the database otherwise. load must come before draw, which paints
 * m_notice and uses its id only for item sums.
 */
#include "notices/noticedrawing.h"

#include "common/db.h"
#include "common/printsurface.h"

NoticeDrawing::NoticeDrawing(bool second) : m_second(second) {}

void NoticeDrawing::load(Db& db, qint64 id, const notices::noticeprint::Header& header, bool byDisplayName)
{
    m_notice.header = header;
    if (m_runContents && m_runContents->fill(id, m_notice)) return;
    notices::loadNoticeContent(db, id, byDisplayName, m_notice, m_second);
    if (!m_second) return;
    // One figure per fee item code, and the detail lines of the type's detail items.
    if (!byDisplayName) m_notice.details = notices::itemPrintRows(m_notice.details);
    m_notice.detailLines = notices::noticeDetailLines(db, id, byDisplayName, m_detailCodes);
}

void NoticeDrawing::readRun(Db& db, const QList<qint64>& ids, bool byDisplayName)
{
    // Emptied before loading, so that if load throws, notices of an earlier run cannot be served
    // as this one's.
    m_runContents.reset();
    m_runContents = notices::NoticeContents::load(db, ids, byDisplayName, m_second, m_detailCodes);
}

Decimal NoticeDrawing::itemSum(Db& db, qint64 id, const QString& itemCode) const
{
    // A missing figure falls through to the database query.
    if (m_runContents)
        if (const std::optional<Decimal> sum = m_runContents->itemSum(id, itemCode)) return *sum;
    return notices::noticeItemSum(db, id, itemCode);
}

notices::noticeprint::Outcome NoticeDrawing::draw(PrintSurface& target, int divisor, const notices::noticeprint::Context& context, qint64 id) const
{
    notices::noticeprint::Options options;
    // The lambda captures this and the id for use while PrintSource runs; its sums may query the
    // shared database in mid-drawing.
    if (m_second) options = notices::noticeprint::Options::secondScreen([this, id](const QString& code) { return itemSum(Db::shared(), id, code); });
    return notices::noticeprint::PrintSource(target, divisor, m_elements, m_notice, context, options);
}
