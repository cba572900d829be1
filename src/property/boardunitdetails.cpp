/*
 * Builds and fills a floating panel with the details of one unit, placed next to that unit's cell.
 * The constructor lays out one of two forms, depending on the board kind, and registers each value
 * label in `fields` under a fixed index; the show methods write through those indexes only.
 * showPicked fills the panel from the cell, while showMarked also colours the labels and, on the
 * list board, reads the contract and its fee lines from the database. Both then call placeBeside
 * and raise the panel. The widget is built once and reused: closing only hides it.
 */
#include "property/boardunitdetails.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "property/board_data.h"
#include "property/boardgrid.h"

using namespace property;

namespace {

using property::boardgrid::px;

// Without auto-fill a child widget lets its parent's background show through, and the palette
// colour would have no visible effect.
void paintBack(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

BoardUnitDetails::BoardUnitDetails(property::board::BoardKind kind, QWidget* screen) : QFrame(screen), m_kind(kind), m_screen(screen)
{
    const bool list = m_kind == property::board::BoardKind::List;
    setObjectName(QStringLiteral("Picture4"));
    setFrameShape(QFrame::Box);
    paintBack(this, m_screen->palette().color(QPalette::Window));
    resize(list ? px(6555) : px(5655), list ? px(6360) : px(3045));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(8, 8, 8, 8);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(5);
    // Creates a value label and files it under `index`, the key the show methods use; it says
    // nothing about the place on the panel. The list form creates 0 to 13, the status form 0 to 7.
    // An index must be created here before showMarked may use it, because fields.value() returns a
    // null pointer for a missing key.
    auto value = [&](int index) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label4(%1)").arg(index));
        l->setAutoFillBackground(true);
        l->setMinimumHeight(18);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fields.insert(index, l);
        return l;
    };
    auto areaWithUnit = [&] {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(value(0), 1);
        h->addWidget(new QLabel(QStringLiteral("M²"), this));
        return h;
    };
    closeButton = namedButton(this, list ? QStringLiteral("关闭") : QStringLiteral("关闭窗口"), QStringLiteral("Command7"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    if (list) {
        g->addWidget(namedLabel(this, QStringLiteral("商铺编号")), 0, 0);
        g->addWidget(value(7), 0, 1);
        g->addWidget(namedLabel(this, QStringLiteral("商铺面积")), 0, 2);
        g->addLayout(areaWithUnit(), 0, 3);
        g->addWidget(namedLabel(this, QStringLiteral("所在楼层")), 0, 4);
        g->addWidget(value(2), 0, 5);
        g->addWidget(namedLabel(this, QStringLiteral("商铺业态")), 1, 0);
        auto* typeBox = new QHBoxLayout;
        typeBox->addWidget(value(12), 1);
        typeSwatch = boardgrid::swatch(m_screen->palette().color(QPalette::Base), this, 41, 15);
        typeSwatch->setObjectName(QStringLiteral("Label12"));
        typeBox->addWidget(typeSwatch);
        g->addLayout(typeBox, 1, 1, 1, 3);
        g->addWidget(namedLabel(this, QStringLiteral("商铺状态")), 1, 4);
        g->addWidget(value(4), 1, 5);
        // The captions are narrow literals decoded with fromUtf8, so they must be compiled as
        // UTF-8. The rows come out as 5, 1, 6 from top to bottom: the tenant's number, name and
        // trade.
        const struct {
            const char* caption;
            int index;
        } wide[] = {{"商户编号", 5}, {"商户名称", 1}, {"商户行业", 6}};
        // `r` is the next free grid row. It is incremented on the last widget of each row, so a
        // widget added to a row must go before the one that carries r++.
        int r = 2;
        for (const auto& w : wide) {
            g->addWidget(namedLabel(this, QString::fromUtf8(w.caption)), r, 0);
            g->addWidget(value(w.index), r++, 1, 1, 5);
        }
        g->addWidget(namedLabel(this, QStringLiteral("店招名称")), r, 0);
        g->addWidget(value(13), r, 1, 1, 3);
        g->addWidget(namedLabel(this, QStringLiteral("商铺装修")), r, 4);
        g->addWidget(value(3), r++, 5);
        g->addWidget(namedLabel(this, QStringLiteral("备注")), r, 0);
        g->addWidget(value(11), r++, 1, 1, 5);
        g->addWidget(namedLabel(this, QStringLiteral("合同编号")), r, 0);
        g->addWidget(value(8), r, 1, 1, 3);
        g->addWidget(namedLabel(this, QStringLiteral("起止日期")), r, 4);
        g->addWidget(value(10), r++, 5);
        g->addWidget(namedLabel(this, QStringLiteral("合同名称")), r, 0);
        g->addWidget(value(9), r++, 1, 1, 5);
        auto* heading = new QLabel(QStringLiteral("合同收费项目信息"), this);
        heading->setAlignment(Qt::AlignCenter);
        QPalette hp = heading->palette();
        hp.setColor(QPalette::WindowText, QColor(0, 0, 192));
        heading->setPalette(hp);
        g->addWidget(heading, r++, 0, 1, 6);
        feeGrid = new Grid(this);
        feeGrid->setObjectName(QStringLiteral("MSFlexGrid3"));
        feeGrid->setCols(5);
        feeGrid->setFixedRows(1);
        feeGrid->setFixedCols(1);
        // Only the heading row for now; showMarked appends the fee lines and cuts back to this row
        // for the next unit.
        feeGrid->setRows(1);
        const QStringList heads = {QStringLiteral("序"), QStringLiteral("项目名称"), QStringLiteral("收费时段"), QStringLiteral("单价"),
                                   QStringLiteral("金额")};
        const int widths[] = {400, 1400, 2400, 800, 1100};
        const int aligns[] = {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight};
        for (int c = 0; c < 5; ++c) {
            feeGrid->setTextMatrix(0, c, heads.at(c));
            feeGrid->setColWidth(c, widths[c]);
            feeGrid->setColAlignment(c, aligns[c]);
            feeGrid->setFixedAlignment(c, Grid::AlignCenter);
        }
        g->addWidget(feeGrid, r++, 0, 1, 6);
        // `r` has already moved past the fee grid, so r - 1 is the grid's own row, which takes the
        // spare height.
        g->setRowStretch(r - 1, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(5, 1);
    } else {
        g->addWidget(namedLabel(this, QStringLiteral("商铺编号")), 0, 0);
        g->addWidget(value(7), 0, 1, 1, 3);
        g->addWidget(namedLabel(this, QStringLiteral("商铺面积")), 1, 0);
        g->addLayout(areaWithUnit(), 1, 1);
        g->addWidget(namedLabel(this, QStringLiteral("层次")), 1, 2);
        g->addWidget(value(2), 1, 3);
        g->addWidget(namedLabel(this, QStringLiteral("商户名称")), 2, 0);
        g->addWidget(value(1), 2, 1, 1, 3);
        // Rows 3 and 4 have no caption labels; showMarked writes the caption of the tenant number
        // into the text of label 5 itself.
        g->addWidget(value(5), 3, 1, 1, 3);
        g->addWidget(value(3), 4, 1);
        g->addWidget(value(4), 4, 2, 1, 2);
        g->addWidget(namedLabel(this, QStringLiteral("业主名称")), 5, 0);
        g->addWidget(value(6), 5, 1, 1, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    // rowCount() is the first row below either form, so the close button lands at the bottom
    // across all columns: row 11 for the list form, row 6 for the status form.
    g->addLayout(buttons, g->rowCount(), 0, 1, g->columnCount());
    hide();
}


// Places the panel to the right of the anchor, or to its left when it would cross the right edge.
// The anchor must be in the coordinates of m_screen, the parent that move() works against. On a
// screen 1000 wide, a panel 400 wide beside an anchor at 800 to 859 would reach 1260, so it goes
// to 800 - 400 = 400.
void BoardUnitDetails::placeBeside(const QRect& anchor, int belowOffset)
{
    const int screenWidth = m_screen->width();
    const int screenHeight = m_screen->height();
    int x = anchor.right() + 1;
    if (x + width() > screenWidth) x = anchor.left() - width();
    int y = anchor.top();
    // When there is no room below, the panel's bottom lines up with the anchor's bottom, lowered
    // by `belowOffset`, which has no effect otherwise. With height 400, a screen height of 800 and
    // an anchor from 700 to 719, y is 720 - 400 = 320, and an offset of 50 makes it 370.
    if (y + height() > screenHeight) y = anchor.bottom() + 1 - height() + belowOffset;
    // Never beyond the window's edges.
    x = qBound(0, x, qMax(0, screenWidth - width()));
    // The inner qMax keeps the upper limit from dropping below 0 when the panel is larger than the
    // screen; the panel then starts at the edge.
    y = qBound(0, y, qMax(0, screenHeight - height()));
    move(x, y);
}

void BoardUnitDetails::showPicked(const property::board::Cell& cell, const QRect& anchor)
{
    // 7 is the label of the unit number, the same one showMarked writes.
    boardgrid::fillPickedArea(fields, cell, 7);
    placeBeside(anchor, 0);
    show();
    // The panel shares its parent with the board's other widgets and must be on top of them to be
    // seen.
    raise();
}

// Writes the labels both forms share first, then splits by board kind: the status board finishes
// from the cell alone and returns early, the list board goes on to the contract. `shown` becomes
// the background of all value labels, and `date` matters only for the contract lookup.
void BoardUnitDetails::showMarked(const property::board::Cell& cell, const QColor& shown, const QRect& anchor, const QDate& date)
{
    // Override cursors form a stack, so each way out of this method needs exactly one matching
    // restore, including the early return of the status board.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QLabel* l : std::as_const(fields)) paintBack(l, shown);
    fields.value(0)->setText(cell.area.toPlainString());
    fields.value(1)->setText(cell.customerName);
    fields.value(2)->setText(cell.floor);
    fields.value(3)->setText(cell.underFitOut ? QStringLiteral("正在装修中") : QString());
    fields.value(7)->setText(cell.unitNo);
    if (m_kind == property::board::BoardKind::Status) {
        fields.value(5)->setText(QStringLiteral("【客户编号】  ") + cell.customerNo);
        // A unit that cannot be let is in own use if it has a holder number, otherwise simply not
        // lettable. For a lettable unit the tenant is tested before the fit-out, so a let unit
        // still being fitted out reads "单元已出租".
        QString state = !cell.holderNo.isEmpty() ? QStringLiteral("业主自用") : QStringLiteral("单元不可出租");
        if (cell.lettable)
            state = !cell.customerName.isEmpty() ? QStringLiteral("单元已出租")
                    : cell.underFitOut           ? QStringLiteral("单元装修之中")
                                                  : QStringLiteral("单元可出租");
        fields.value(4)->setText(state);
        fields.value(6)->setText(cell.holderName);
        placeBeside(anchor, 0);
        show();
        raise();
        QApplication::restoreOverrideCursor();
        return;
    }
    fields.value(5)->setText(cell.customerNo);
    fields.value(12)->setText(cell.businessName);
    const QColor type = property::board::colourFromNumber(cell.businessColour);
    // A type without a usable colour number resets the swatch to the base colour it was created
    // with, so the previous unit's colour does not linger.
    paintBack(typeSwatch, type.isValid() && !cell.businessColour.isEmpty() ? type : m_screen->palette().color(QPalette::Base));
    // Unlike the status board, a unit that cannot be let shows its own letting state text here.
    QString state = cell.lettingState;
    if (cell.lettable)
        state = !cell.customerName.isEmpty() ? QStringLiteral("商铺已出租")
                : cell.underFitOut           ? QStringLiteral("商铺装修之中")
                                              : QStringLiteral("商铺可出租");
    fields.value(4)->setText(state);
    // Label 6 holds the trade on this form, but the holder's name on the status form.
    fields.value(6)->setText(cell.trade);
    // Emptied before the read, since a unit without a contract or a failed read writes nothing
    // here and the previous unit's contract would stay on show.
    for (int i : {8, 9, 10, 11, 13}) fields.value(i)->clear();
    feeGrid->setRows(1);
    // The unit's contract on the board's own date: a link that ends on that day still
    // counts, as does one that starts later.
    try {
        Db& db = Db::shared();
        if (const auto d = property::boarddata::contractDetail(db, cell.unitId, date)) {
            fields.value(8)->setText(d->contractNo);
            fields.value(9)->setText(d->contractName);
            fields.value(10)->setText(d->start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至") +
                                      d->end.toString(QStringLiteral("yyyy-MM-dd")));
            fields.value(11)->setText(d->remark);
            fields.value(13)->setText(d->signName);
            // Fees are looked up by the number of the contract just found, not by the unit.
            const QList<property::boarddata::FeeLine> lines = property::boarddata::feeLines(db, d->contractNo);
            const QFontMetrics fm(feeGrid->font());
            int n = 0;
            for (const property::boarddata::FeeLine& l : lines) {
                const QStringList cells = {QString::number(++n), l.item, l.period, l.price, l.amount};
                const int r = feeGrid->AddItem(cells);
                // Columns grow to the widest text shown, never shrink.
                for (int c = 0; c < 5; ++c) {
                    // The text is measured in pixels while column widths are in twips, hence the
                    // conversion; the extra 90 twips leave some room around the text.
                    const int w = fm.horizontalAdvance(feeGrid->TextMatrix(r, c)) * Grid::kTwipsPerPixel + 90;
                    if (w > feeGrid->ColWidth(c)) feeGrid->setColWidth(c, w);
                }
            }
        }
    } catch (const DbError& e) {
        // The wait cursor is lifted while the message is up and then set again, so that the
        // restore at the end still has its match. After the message the panel opens anyway with
        // what the cell supplied.
        QApplication::restoreOverrideCursor();
        Messages::tell(e.plainLead() + QStringLiteral("读取商铺合同信息出错！\r\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // If the panel has to open upwards, it may reach 800 twips below the cell; the status board
    // passes 0.
    placeBeside(anchor, px(800));
    show();
    raise();
    QApplication::restoreOverrideCursor();
}
