/*
 * Shows the listed owner notices one at a time in a scrollable page and prints them all in one
 * document. The list's current row decides what is shown: paging moves that row, then preview()
 * draws it from the format's elements and what drawingOf returns. Screen and printer share
 * drawOwnerNotice, so both give the same layout. drawingOf must be assigned before a listed notice
 * is previewed or printed.
 */
#include "ownerbilling/ownernoticeviewer.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "notices/noticepreview.h"
#include "ownerbilling/ownernoticeformat.h"
#include "ownerbilling/ownernoticelist.h"

namespace ownerbilling {

OwnerNoticeViewer::OwnerNoticeViewer(QWidget* parent, QVBoxLayout* column, OwnerNoticeList* list, const OwnerNoticeFormat* format)
    : QObject(parent), m_list(list), m_format(format)
{
    setObjectName(S("noticeViewer"));
    auto* bar = new QHBoxLayout;
    const char* navNames[] = {"Label2_0", "Label3_0", "Label3_1", "Label2_1"};
    const char* navTexts[] = {"第一份", "上一份", "下一份", "最后"};
    // The loop index doubles as the code navigate() receives, so the order of the names and texts
    // must match its cases. The counter label goes in after the second button, leaving two buttons
    // on either side.
    for (int i = 0; i < 4; ++i) {
        nav[i] = namedButton(parent, S(navTexts[i]), S(navNames[i]));
        nav[i]->setFlat(true);
        nav[i]->setStyleSheet(S("color: blue; background: rgb(212,208,200); padding: 2px 8px;"));
        connect(nav[i], &QPushButton::clicked, this, [this, i] { navigate(i); });
        bar->addWidget(nav[i]);
        if (i == 1) {
            shown = namedLabel(parent, S("共 0 份第 0 份"), S("Label4"));
            shown->setStyleSheet(S("color: red;"));
            bar->addWidget(shown);
        }
    }
    bar->addStretch(1);
    column->addLayout(bar);
    viewer = new QScrollArea(parent);
    viewer->setObjectName(S("PicBOX"));
    viewer->setAlignment(Qt::AlignCenter);
    viewer->setBackgroundRole(QPalette::Dark);
    viewer->verticalScrollBar()->setObjectName(S("VScroll1"));
    viewer->horizontalScrollBar()->setObjectName(S("HScroll1"));
    page = new NoticePreview;
    page->setObjectName(S("picPrint"));
    // The page is created without a parent; setWidget hands it to the scroll area, which then owns
    // and deletes it.
    viewer->setWidget(page);
    // The sheet stays white on the grey viewport.
    QPalette sheet = page->palette();
    sheet.setColor(QPalette::Window, Qt::white);
    page->setPalette(sheet);
    page->setBackgroundRole(QPalette::Window);
    page->setAutoFillBackground(true);
    column->addWidget(viewer, 1);
}

const RecordingSurface* OwnerNoticeViewer::shownPage() const
{
    return page->page();
}

void OwnerNoticeViewer::showFirst()
{
    // An empty list is handled here in full, because preview() returns on an empty list before it
    // touches the counter.
    if (m_list->count() <= 0) {
        page->clear();
        shown->setText(S("共 0 份第 0 份"));
    } else {
        m_list->setCurrentRow(1);
        preview();
    }
}

void OwnerNoticeViewer::navigate(int which)
{
    const int count = m_list->count();
    if (count <= 0) return;
    // A list without a current row counts as standing on row 1. With 5 notices and row 3 current,
    // the four codes lead to rows 1, 2, 4 and 5; at either end the row stays put.
    int row = std::max(1, m_list->currentRow());
    if (which == 0)
        row = 1;
    else if (which == 1)
        row = std::max(1, row - 1);
    else if (which == 2)
        row = std::min(count, row + 1);
    else
        row = count;
    m_list->setCurrentRow(row);
    preview();
}

void OwnerNoticeViewer::preview()
{
    // Clearing first means that an early return, such as no chosen format or a failed draw, leaves
    // no earlier notice under the new counter.
    page->clear();
    const int count = m_list->count();
    if (count <= 0) return;
    const int row = std::max(1, m_list->currentRow());
    shown->setText(S("共 %1 份第 %2 份").arg(count).arg(row));
    if (!m_format->chosen()) return Messages::info(S("请先选择通知单格式"));
    auto drawn = NoticePreview::newPage(m_format->paperWidth(), m_format->paperHeight());
    QString failure;
    if (!runGuarded([&] { failure = drawOwnerNotice(*drawn, 1, m_format->elements(), drawingOf(row)); })) return;
    // An inch is 25.4 mm, so at 96 dpi a sheet 210 mm wide becomes 793 pixels, the fraction being
    // cut off.
    const double pixelsPerMm = viewer->logicalDpiX() / 25.4;
    page->setFixedSize(int(m_format->paperWidth() * pixelsPerMm), int(m_format->paperHeight() * pixelsPerMm));
    page->setPage(std::move(drawn));
    // The failure's own words in a plain box.
    if (!failure.isEmpty()) Messages::show(failure, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}

bool OwnerNoticeViewer::printListed(PrintSurface& surface)
{
    if (!m_format->chosen()) {
        Messages::info(S("请先选择通知单格式"));
        return false;
    }
    QString failure;
    // A failure of the database or the printer leaves no half a run.
    const bool ok = runGuardedPrint(surface, [&] {
        surface.setScaleMode(UnitMillimeters);
        for (int row = 1; row <= m_list->count(); ++row) {
            if (row > 1) surface.NewPage();
            failure = drawOwnerNotice(surface, 1, m_format->elements(), drawingOf(row));
            if (!failure.isEmpty()) {
                surface.KillDoc();
                return;
            }
        }
        surface.EndDoc();
    });
    if (!failure.isEmpty()) Messages::info(failure);
    // A drawing failure leaves the lambda by a plain return, not an exception, so the guard's
    // result alone does not tell success.
    return ok && failure.isEmpty();
}

void OwnerNoticeViewer::printClicked()
{
    if (m_list->count() <= 0) return;
    printListed(PrintSurface::shared());
}

} // namespace ownerbilling
