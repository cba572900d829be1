/*
 * Shows the usual violation natures as list rows and lets the user add, rename or delete them,
 * with grid row i showing m_natures[i]. A pointer move over the list reaches rowUnderPointer()
 * through the event filter, and showHighlight() then lays a bar over that row and makes it the
 * grid's current row. Saving a rename and deleting act on that current row, while m_adding decides
 * whether a save inserts or renames. The list and m_natures change only after the database call
 * has succeeded, and onChanged is called afterwards.
 */
#include "fitout/violationnatures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/text.h"
#include "fitout/fitoutscreenparts.h"
#include "fitout/frm装修违章处理_columns.h"
#include "fitout/violationrules.h"

using namespace fitout::fitoutview;
using fitout::fitoutscreen::reportFitOutFailure;

ViolationNaturesPanel::ViolationNaturesPanel(QWidget* screen) : OverlayPanel(screen, S("Picture3"), S("常用违章性质"))
{
    QWidget* b = body();
    auto* l = bodyLayout();
    m_natureList = new Grid(b);
    m_natureList->setObjectName(S("MSFlexGrid2"));
    m_natureList->setCols(1);
    m_natureList->setRows(0);
    m_natureList->setFixedRows(0);
    m_natureList->setFixedCols(0);
    m_natureList->setFixedSize(300, 200);
    m_natureList->setColWidth(0, 300 * kPx - 240); // the list's width less 240 twips
    // Without tracking, Qt reports moves only while a button is held, and the highlight would not
    // follow a plain hover. The moves arrive at the viewport, so the filter goes there.
    m_natureList->setMouseTracking(true);
    m_natureList->viewport()->setMouseTracking(true);
    m_natureList->viewport()->installEventFilter(this);
    l->addWidget(m_natureList);
    m_highlightBar = new QFrame(b);
    m_highlightBar->setObjectName(S("Picture8"));
    m_highlightBar->setAutoFillBackground(true);
    QPalette blue = m_highlightBar->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    blue.setColor(QPalette::WindowText, Qt::white);
    m_highlightBar->setPalette(blue);
    m_highlightText = new QLabel(m_highlightBar);
    m_highlightText->setObjectName(S("Label6"));
    m_highlightText->setPalette(blue);
    m_highlightBar->installEventFilter(this);
    // The label covers part of the bar, so a press on either must count as a click on the row.
    m_highlightText->installEventFilter(this);
    m_highlightBar->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(S("违章性质"), b));
    m_natureBox = namedLineEdit(b, S("Text5"));
    row->addWidget(m_natureBox, 1);
    l->addLayout(row);
    auto* buttons = new QHBoxLayout;
    m_newButton = namedButton(b, S("取消"), S("Command10"));
    m_saveButton = namedButton(b, S("保存"), S("Command11"));
    m_deleteButton = namedButton(b, S("删除"), S("Command12"));
    m_closeButton = namedButton(b, S("关闭"), S("Command13"));
    for (QPushButton* x : {m_newButton, m_saveButton, m_deleteButton, m_closeButton}) buttons->addWidget(x);
    l->addLayout(buttons);
    m_deleteButton->setEnabled(false);
    connect(m_newButton, &QPushButton::clicked, this, [this] { newClicked(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
    // The bar lies over the list and does not scroll with it; left visible, it would sit on
    // another row than the one it names.
    connect(m_natureList->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_highlightBar->hide(); });
}

bool ViolationNaturesPanel::eventFilter(QObject* watched, QEvent* e)
{
    // Events come while the panel is still being built: each part only once it exists.
    if (m_natureList && watched == m_natureList->viewport() && e->type() == QEvent::MouseMove) {
        // Measured from the list's top edge: the rows start below its 15-twip border,
        // where the viewport starts, whatever frame the style draws.
        rowUnderPointer(static_cast<QMouseEvent*>(e)->position().y() * kPx + 15);
    } else if ((watched == m_highlightBar || watched == m_highlightText) && e->type() == QEvent::MouseButtonPress) {
        highlightClicked();
        return true;
    }
    return OverlayPanel::eventFilter(watched, e);
}

void ViolationNaturesPanel::load()
{
    QList<fitout::Nature> list;
    if (!runGuarded([&] { list = fitout::natures(Db::shared()); }, reportFitOutFailure)) return;
    // Assigned only after a successful read, so a failure leaves the rows already listed and
    // onChanged uncalled.
    m_natures = list;
    m_natureList->setRows(int(m_natures.size()));
    for (int i = 0; i < m_natures.size(); ++i) {
        m_natureList->setTextMatrix(i, kNatureText, m_natures[i].text);
        // natureRowAt() divides by the same 300 twips; another height here would make the pointer
        // pick the wrong row.
        m_natureList->setRowHeight(i, 300);
    }
    if (onChanged) onChanged();
}

void ViolationNaturesPanel::toggleAt(const QPoint& at)
{
    if (isVisible())
        close();
    else
        openAt(at);
    m_highlightBar->hide();
    m_natureBox->clear();
    m_deleteButton->setEnabled(false);
    setAdding(true);
}

// Makes a row current and previews it; the caller must pass a valid index of m_natures. This also
// leaves adding mode, so a save from here on renames this row, while deletion waits for a click on
// the bar.
void ViolationNaturesPanel::showHighlight(int row)
{
    m_natureList->setRow(row);
    m_natureList->setCol(0);
    const QRect cell = m_natureList->visualRect(m_natureList->model()->index(row, 0));
    // The bar is a child of the body, not of the viewport, so the cell's corner is converted to
    // body coordinates.
    const QPoint at = m_natureList->viewport()->mapTo(body(), cell.topLeft());
    m_highlightBar->setGeometry(m_natureList->x() + 1, at.y(), m_natureList->width() - 2, cell.height());
    m_highlightText->setText(m_natures[row].text);
    m_highlightText->adjustSize();
    m_highlightText->move(4, (m_highlightBar->height() - m_highlightText->height()) / 2);
    m_highlightBar->show();
    m_highlightBar->raise();
    setAdding(false);
    m_deleteButton->setEnabled(false);
    m_natureBox->setText(m_natures[row].text);
}

void ViolationNaturesPanel::rowUnderPointer(double yTwips)
{
    const int row = fitout::natureRowAt(yTwips, m_natureList->TopRow(), m_natureList->Rows());
    // Past the last row nothing changes, and the previous highlight stays.
    if (row < 0 || row >= m_natures.size()) return;
    showHighlight(row);
}

void ViolationNaturesPanel::highlightClicked()
{
    m_natureBox->setText(m_highlightText->text());
    setAdding(false);
    // Only this click enables deletion; showHighlight() switches it off again when the pointer
    // moves over a list row.
    m_deleteButton->setEnabled(true);
}

void ViolationNaturesPanel::setAdding(bool on)
{
    m_adding = on;
    m_newButton->setText(on ? S("取消") : S("新增"));
}

// Switches between the two modes. When already adding, it cancels by going back to the current
// row, or to the first one when the grid's row is out of range; with an empty list it stays in
// adding mode.
void ViolationNaturesPanel::newClicked()
{
    if (!m_adding) {
        setAdding(true);
        m_highlightBar->hide();
        m_natureBox->clear();
        m_deleteButton->setEnabled(false);
        m_natureBox->setFocus();
        return;
    }
    const int row = m_natureList->Row();
    if (m_natures.isEmpty()) return;
    showHighlight(row >= 0 && row < m_natures.size() ? row : 0);
}

void ViolationNaturesPanel::saveClicked()
{
    const QString text = m_natureBox->text();
    if (text.trimmed().isEmpty()) {
        Messages::info(S("请输入违章性质"));
        m_natureBox->setFocus();
        return;
    }
    // Mode and row are read once, so the database write and the list update below concern the same
    // nature.
    const bool adding = m_adding;
    const int row = m_natureList->Row();
    if (!adding && (row < 0 || row >= m_natures.size())) return;
    qint64 id = 0;
    if (!runGuarded(
            [&] {
                if (adding)
                    id = fitout::addNature(Db::shared(), text);
                else
                    fitout::renameNature(Db::shared(), m_natures[row].id, text);
            },
            reportFitOutFailure))
        return;
    if (adding) {
        // The new nature goes last without reading the list again: with three listed it gets index
        // 3. showHighlight() then ends adding mode, so a second save renames it instead of
        // inserting it twice.
        m_natures << fitout::Nature{id, text};
        m_natureList->setRows(int(m_natures.size()));
        m_natureList->setTextMatrix(int(m_natures.size()) - 1, kNatureText, text);
        m_natureList->setRowHeight(int(m_natures.size()) - 1, 300);
        showHighlight(int(m_natures.size()) - 1);
    } else {
        m_natures[row].text = text;
        m_natureList->setTextMatrix(row, kNatureText, text);
        m_highlightText->setText(text);
        m_highlightText->adjustSize();
    }
    if (onChanged) onChanged();
}

void ViolationNaturesPanel::deleteClicked()
{
    const int row = m_natureList->Row();
    if (row < 0 || row >= m_natures.size()) return;
    if (!Messages::askYesNo(S("确认要删除违章性质“") + m_natures[row].text + S("”？"))) return;
    if (!runGuarded([&] { fitout::deleteNature(Db::shared(), m_natures[row].id); }, reportFitOutFailure)) return;
    // The panel is reset before load(), since the current row may stand for another nature once
    // the list is read again.
    m_highlightBar->hide();
    m_natureBox->clear();
    m_deleteButton->setEnabled(false);
    setAdding(true);
    load();
}
