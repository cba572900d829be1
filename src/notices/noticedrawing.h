#pragma once
// The notice on the preview page and on the printer for the payment notice screens: the
// chosen type's layout, the notice loaded last (header, fee lines, total; on the second
// screen its figures per item code and its detail lines too) and a print run's notices
// read at once. It loads a listed notice's content and draws it; the screen says which
// notice and where.
#include <QList>
#include <QStringList>
#include <optional>

#include "notices/layoutfile.h"
#include "notices/noticecontent.h"
#include "notices/noticeengine.h"

class Db;
class PrintSurface;

class NoticeDrawing {
public:
    // `second`: the second notice screen's content and drawing options.
    explicit NoticeDrawing(bool second);

    // The chosen type's layout (empty: nothing to draw on).
    void setLayout(const QList<NoticeLayoutRecord>& elements) { m_elements = elements; }
    const QList<NoticeLayoutRecord>& layout() const { return m_elements; }
    // The fee item codes printed as detail lines (second screen; empty: every item).
    void setDetailCodes(const QStringList& codes) { m_detailCodes = codes; }
    const QStringList& detailCodes() const { return m_detailCodes; }

    // Loads notice `id` under `header`: from the print run's notices when they hold it,
    // else from the database.
    void load(Db& db, qint64 id, const notices::noticeprint::Header& header, bool byDisplayName);
    const notices::noticeprint::Notice& notice() const { return m_notice; }
    // A print run's notices read at once (a failure is thrown and leaves none read),
    // and forgotten when the run ends.
    void readRun(Db& db, const QList<qint64>& ids, bool byDisplayName);
    void endRun() { m_runContents.reset(); }

    // The total of one fee item on notice `id` (to the cent): the run's figure when read.
    Decimal itemSum(Db& db, qint64 id, const QString& itemCode) const;
    // Draws the notice loaded last, whose id is `id`, on `target` at 1/`divisor` of its size.
    notices::noticeprint::Outcome draw(PrintSurface& target, int divisor, const notices::noticeprint::Context& context, qint64 id) const;

private:
    const bool m_second;
    QList<NoticeLayoutRecord> m_elements;
    QStringList m_detailCodes; // DetailItemCodes
    notices::noticeprint::Notice m_notice;
    std::optional<notices::NoticeContents> m_runContents; // empty outside a run
};
