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

using namespace fitoutview;
using fitoutscreen::reportFitOutFailure;

ViolationNaturesPanel::ViolationNaturesPanel(QWidget* screen) : OverlayPanel(screen, S("Picture3"), S("常用违章性质"))
{
    QWidget* b = body();
    auto* l = bodyLayout();
    natureList = new Grid(b);
    natureList->setObjectName(S("MSFlexGrid2"));
    natureList->setCols(1);
    natureList->setRows(0);
    natureList->setFixedRows(0);
    natureList->setFixedCols(0);
    natureList->setFixedSize(300, 200);
    natureList->setColWidth(0, 300 * kPx - 240); // the list's width less 240 twips
    natureList->setMouseTracking(true);
    natureList->viewport()->setMouseTracking(true);
    natureList->viewport()->installEventFilter(this);
    l->addWidget(natureList);
    highlightBar = new QFrame(b);
    highlightBar->setObjectName(S("Picture8"));
    highlightBar->setAutoFillBackground(true);
    QPalette blue = highlightBar->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    blue.setColor(QPalette::WindowText, Qt::white);
    highlightBar->setPalette(blue);
    highlightText = new QLabel(highlightBar);
    highlightText->setObjectName(S("Label6"));
    highlightText->setPalette(blue);
    highlightBar->installEventFilter(this);
    highlightText->installEventFilter(this);
    highlightBar->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(S("违章性质"), b));
    natureBox = namedLineEdit(b, S("Text5"));
    row->addWidget(natureBox, 1);
    l->addLayout(row);
    auto* buttons = new QHBoxLayout;
    newButton = namedButton(b, S("取消"), S("Command10"));
    saveButton = namedButton(b, S("保存"), S("Command11"));
    deleteButton = namedButton(b, S("删除"), S("Command12"));
    closeButton = namedButton(b, S("关闭"), S("Command13"));
    for (QPushButton* x : {newButton, saveButton, deleteButton, closeButton}) buttons->addWidget(x);
    l->addLayout(buttons);
    deleteButton->setEnabled(false);
    connect(newButton, &QPushButton::clicked, this, [this] { newClicked(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    connect(natureList->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { highlightBar->hide(); });
}

bool ViolationNaturesPanel::eventFilter(QObject* watched, QEvent* e)
{
    // Events come while the panel is still being built: each part only once it exists.
    if (natureList && watched == natureList->viewport() && e->type() == QEvent::MouseMove) {
        // Measured from the list's top edge: the rows start below its 15-twip border,
        // where the viewport starts, whatever frame the style draws.
        rowUnderPointer(static_cast<QMouseEvent*>(e)->position().y() * kPx + 15);
    } else if ((watched == highlightBar || watched == highlightText) && e->type() == QEvent::MouseButtonPress) {
        highlightClicked();
        return true;
    }
    return OverlayPanel::eventFilter(watched, e);
}

void ViolationNaturesPanel::load()
{
    QList<fitout::Nature> list;
    if (!runGuarded([&] { list = fitout::natures(Db::shared()); }, reportFitOutFailure)) return;
    m_natures = list;
    natureList->setRows(int(m_natures.size()));
    for (int i = 0; i < m_natures.size(); ++i) {
        natureList->setTextMatrix(i, kNatureText, m_natures[i].text);
        natureList->setRowHeight(i, 300);
    }
    if (onChanged) onChanged();
}

void ViolationNaturesPanel::toggleAt(const QPoint& at)
{
    if (isVisible())
        close();
    else
        openAt(at);
    highlightBar->hide();
    natureBox->clear();
    deleteButton->setEnabled(false);
    setAdding(true);
}

void ViolationNaturesPanel::showHighlight(int row)
{
    natureList->setRow(row);
    natureList->setCol(0);
    const QRect cell = natureList->visualRect(natureList->model()->index(row, 0));
    const QPoint at = natureList->viewport()->mapTo(body(), cell.topLeft());
    highlightBar->setGeometry(natureList->x() + 1, at.y(), natureList->width() - 2, cell.height());
    highlightText->setText(m_natures[row].text);
    highlightText->adjustSize();
    highlightText->move(4, (highlightBar->height() - highlightText->height()) / 2);
    highlightBar->show();
    highlightBar->raise();
    setAdding(false);
    deleteButton->setEnabled(false);
    natureBox->setText(m_natures[row].text);
}

void ViolationNaturesPanel::rowUnderPointer(double yTwips)
{
    const int row = fitout::natureRowAt(yTwips, natureList->TopRow(), natureList->Rows());
    if (row < 0 || row >= m_natures.size()) return;
    showHighlight(row);
}

void ViolationNaturesPanel::highlightClicked()
{
    natureBox->setText(highlightText->text());
    setAdding(false);
    deleteButton->setEnabled(true);
}

void ViolationNaturesPanel::setAdding(bool on)
{
    m_adding = on;
    newButton->setText(on ? S("取消") : S("新增"));
}

void ViolationNaturesPanel::newClicked()
{
    if (!m_adding) {
        setAdding(true);
        highlightBar->hide();
        natureBox->clear();
        deleteButton->setEnabled(false);
        natureBox->setFocus();
        return;
    }
    const int row = natureList->Row();
    if (m_natures.isEmpty()) return;
    showHighlight(row >= 0 && row < m_natures.size() ? row : 0);
}

void ViolationNaturesPanel::saveClicked()
{
    const QString text = natureBox->text();
    if (text.trimmed().isEmpty()) {
        Messages::info(S("请输入违章性质"));
        natureBox->setFocus();
        return;
    }
    const bool adding = m_adding;
    const int row = natureList->Row();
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
        m_natures << fitout::Nature{id, text};
        natureList->setRows(int(m_natures.size()));
        natureList->setTextMatrix(int(m_natures.size()) - 1, kNatureText, text);
        natureList->setRowHeight(int(m_natures.size()) - 1, 300);
        showHighlight(int(m_natures.size()) - 1);
    } else {
        m_natures[row].text = text;
        natureList->setTextMatrix(row, kNatureText, text);
        highlightText->setText(text);
        highlightText->adjustSize();
    }
    if (onChanged) onChanged();
}

void ViolationNaturesPanel::deleteClicked()
{
    const int row = natureList->Row();
    if (row < 0 || row >= m_natures.size()) return;
    if (!Messages::askYesNo(S("确认要删除违章性质“") + m_natures[row].text + S("”？"))) return;
    if (!runGuarded([&] { fitout::deleteNature(Db::shared(), m_natures[row].id); }, reportFitOutFailure)) return;
    highlightBar->hide();
    natureBox->clear();
    deleteButton->setEnabled(false);
    setAdding(true);
    load();
}
