/*
 * Previews a violation sheet on screen and prints it, both through drawViolationSheet(): once into
 * a recording surface for the preview, once onto the shared print surface when printing.
 * showSheet() keeps a copy of the sheet, and buttonClicked() draws that copy again, so a sheet has
 * to be shown before it is printed. SheetView replays its recording at each repaint instead of
 * drawing the sheet anew.
 */
#include "fitout/violationpreview.h"

#include <QAction>
#include <QIcon>
#include <QPageSetupDialog>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/printsurface.h"
#include "common/guarded.h"
#include "common/text.h"
#include "fitout/frm装修违章处理_columns.h"

namespace fitout::fitoutview {

// The printed sheet on a page-sized white surface, as recorded.
class SheetView : public QWidget {
public:
    explicit SheetView(QWidget* parent) : QWidget(parent)
    {
        m_page.setPageSizeTwips(QSizeF(fitout::kSheetWidthTwips, fitout::kSheetHeightTwips));
        setFixedSize(fitout::kSheetWidthTwips / kPx, fitout::kSheetHeightTwips / kPx);
    }
    void showSheet(const fitout::ViolationSheet& s)
    {
        // The earlier recording goes first: paintEvent() replays page 1 only, which would
        // otherwise remain the old sheet.
        m_page.clear();
        fitout::drawViolationSheet(m_page, s);
        m_page.EndDoc();
        update();
    }
    const RecordingSurface& page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Before the first sheet there is no page, and only the white ground is painted. 1440
        // twips make an inch, so 1440 / kPx is the pixels per inch; 15 twips to a pixel would give
        // 96.
        if (m_page.pageCount() > 0) m_page.renderPage(p, 1, 1440.0 / kPx);
    }

private:
    RecordingSurface m_page;
};

} // namespace fitout::fitoutview

using namespace fitout::fitoutview;

ViolationSheetPreview::ViolationSheetPreview(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture4"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(S("Toolbar1"));
    // Two icon buttons, captioned by their keys.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const char* key : {"打印", "退出"}) {
        const bool print = qstrcmp(key, "打印") == 0;
        QAction* a = m_toolbar->addAction(
            print ? QIcon::fromTheme(S("document-print"), screen->style()->standardIcon(QStyle::SP_FileDialogDetailedView))
                  : screen->style()->standardIcon(QStyle::SP_DialogCloseButton),
            S(key));
        a->setObjectName(S(key));
        // The lambda keeps only the pointer, which stays valid because string literals live as
        // long as the program.
        connect(a, &QAction::triggered, this, [this, key] { buttonClicked(S(key)); });
    }
    l->addWidget(m_toolbar);
    m_area = new QScrollArea(this);
    m_area->setObjectName(S("previewArea"));
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->verticalScrollBar()->setObjectName(S("VScroll2"));
    m_page = new SheetView(m_area);
    m_page->setObjectName(S("Picture5"));
    m_area->setWidget(m_page);
    l->addWidget(m_area, 1);
    // A child not hidden explicitly would appear together with the screen.
    hide();
}

void ViolationSheetPreview::showSheet(const fitout::ViolationSheet& s)
{
    m_sheet = s;
    m_page->showSheet(m_sheet);
    setGeometry(parentWidget()->rect());
    show();
    raise();
    m_area->verticalScrollBar()->setValue(0);
}

void ViolationSheetPreview::buttonClicked(const QString& key)
{
    if (key == S("退出")) {
        hide();
        return;
    }
    if (key != S("打印")) return;
    PrintSurface& out = PrintSurface::shared();
    // Only a preview surface offers its printer for setup, and cancelling the dialog prints
    // nothing; any other surface goes straight to printing.
    if (auto* preview = dynamic_cast<PreviewSurface*>(&out)) {
        preview->setDialogParent(window());
        QPageSetupDialog setup(preview->printer(), window());
        if (setup.exec() != QDialog::Accepted) return;
    }
    // A printer that fails prints nothing more, silently.
    runGuardedPrint(
        out,
        [&] {
            fitout::drawViolationSheet(out, m_sheet);
            out.EndDoc();
        },
        {}, [](const PrintError&) {});
}
