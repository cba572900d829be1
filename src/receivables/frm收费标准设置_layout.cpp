/*
 * Builds the widgets of the fee standard screen, arranges them and connects their signals to the
 * commands. The constructor creates the top row first, then the periods with their editor and the
 * receivables side by side in a splitter, then the overlay panels, and connects the signals last.
 * That order matters, because the panels are handed pointers to the frames and the top combos, and
 * wire uses widgets from all the earlier steps. Buttons held only in a local variable are
 * connected where they are made, the others in wire. The connections mostly forward to one method
 * each, so the commands can also be called directly without a click.
 */
#include "receivables/frm收费标准设置.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "receivables/feeperiodpanel.h"
#include "receivables/feestandardrules.h"
#include "receivables/monthclosing.h"
#include "receivables/periodrows.h"
#include "receivables/periodwriter.h"
#include "receivables/feestandardtexts.h"

using namespace feestandard;
using namespace feestandardscreen;

namespace {

// Filled by the constructor and emptied by QPointer itself once the screen is destroyed, so no
// destructor code has to reset it. Constructing a second screen would make this point to the newer
// one.
QPointer<frm收费标准设置> s_open;

// Leaves the grid with its heading row only and sizes each column by its heading, so the trailing
// spaces in the heading texts are deliberate: they widen the column. An empty heading makes a
// column of width 0, which can still hold a value for the code to read.
void setHeadings(Grid* grid, const QStringList& heads)
{
    grid->setCols(int(heads.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    for (int c = 0; c < heads.size(); ++c) {
        grid->setTextMatrix(0, c, heads[c]);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        // The text is measured in pixels and the grid takes twips, hence the factor; the 180 is a
        // margin in twips. A heading 40 pixels wide gets 40 * kTwipsPerPixel + 180.
        const int w = QFontMetrics(grid->font()).horizontalAdvance(heads[c]) * Grid::kTwipsPerPixel + 180;
        grid->setColWidth(c, heads[c].isEmpty() ? 0 : w);
    }
}

// The precision strip and the button strip under the receivables: side by side
// (the buttons at the right end) while both fit the frame's width, else stacked,
// the buttons under the precision, so that a narrow window still reaches them.
class FeeRowsStrips : public QWidget {
public:
    // Takes both strips as children but gives them no layout; resizeEvent places them by hand. The
    // height-for-width flag tells the surrounding layout that the height needed depends on the
    // width granted.
    FeeRowsStrips(QWidget* precision, QWidget* buttons) : m_precision(precision), m_buttons(buttons)
    {
        precision->setParent(this);
        buttons->setParent(this);
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    // Asks for the side-by-side arrangement. With strips of 200x40 and 300x50 the hint is 200 + 6
    // + 300 = 506 wide and 50 high.
    QSize sizeHint() const override
    {
        const QSize a = m_precision->sizeHint(), b = m_buttons->sizeHint();
        return {a.width() + kGap + b.width(), qMax(a.height(), b.height())};
    }
    // Only as wide as the wider strip, 300 in the same example, not 506. A minimum of 506 would
    // stop the splitter from ever narrowing the frame to the point where the strips stack.
    QSize minimumSizeHint() const override
    {
        const QSize a = m_precision->sizeHint(), b = m_buttons->sizeHint();
        return {qMax(a.width(), b.width()), qMax(a.height(), b.height())};
    }
    bool hasHeightForWidth() const override { return true; }
    // With the strips of 200x40 and 300x50, a width of 506 gives 50, and 505 no longer fits both,
    // giving 40 + 6 + 50 = 96.
    int heightForWidth(int w) const override
    {
        const QSize a = m_precision->sizeHint(), b = m_buttons->sizeHint();
        return sideBySide(w) ? qMax(a.height(), b.height()) : a.height() + kGap + b.height();
    }

protected:
    // setFixedHeight sets the minimum height too, so minimumHeight tells which height was applied
    // last. The comparison keeps a resize that changes nothing from asking for yet another layout
    // pass. When stacked, the button strip is cut to the available width rather than reaching past
    // the edge.
    void resizeEvent(QResizeEvent*) override
    {
        // The height follows the arrangement the width allows (the frame's layout
        // then gives the list what is left).
        if (const int h = heightForWidth(width()); h != minimumHeight()) setFixedHeight(h);
        const QSize a = m_precision->sizeHint(), b = m_buttons->sizeHint();
        m_precision->setGeometry(0, 0, a.width(), a.height());
        if (sideBySide(width()))
            m_buttons->setGeometry(width() - b.width(), 0, b.width(), b.height());
        else
            m_buttons->setGeometry(0, a.height() + kGap, qMin(b.width(), width()), b.height());
    }

private:
    static constexpr int kGap = 6;
    // An exact fit counts as side by side. heightForWidth and resizeEvent must both decide through
    // this test, otherwise the height reserved would not match where the buttons are put.
    bool sideBySide(int w) const { return m_precision->sizeHint().width() + kGap + m_buttons->sizeHint().width() <= w; }
    QWidget* m_precision;
    QWidget* m_buttons;
};


} // namespace

// buildTop must come before the two rows are filled, as it creates the labels and combos they
// place. The widgets start without a parent and are adopted when their layout is installed on a
// parented widget, so one left out of every layout needs a parent of its own.
frm收费标准设置::frm收费标准设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费标准设置"));
    setWindowTitle(QStringLiteral("收费设置"));
    // Closing destroys the screen, after which openInstance returns nullptr and the next opening
    // starts with a new object.
    setAttribute(Qt::WA_DeleteOnClose);
    s_open = this;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);
    buildTop();
    auto* top = new QWidget;
    {
        auto* row1 = new QHBoxLayout;
        row1->addWidget(m_summary, 1);
        row1->addWidget(buddyCaption(QStringLiteral("已设置的收费项目"), m_setItems));
        row1->addWidget(m_setItems);
        row1->addWidget(m_close);
        auto* row2 = new QHBoxLayout;
        row2->addWidget(buddyCaption(QStringLiteral("收费项目"), m_items));
        row2->addWidget(m_items);
        row2->addSpacing(16);
        row2->addWidget(buddyCaption(QStringLiteral("时段金额：")));
        row2->addWidget(m_periodAmount);
        row2->addWidget(buddyCaption(QStringLiteral("时段天(月)数：")));
        row2->addWidget(m_periodCount);
        row2->addSpacing(16);
        row2->addWidget(buddyCaption(QStringLiteral("合计金额：")));
        row2->addWidget(m_total);
        row2->addWidget(buddyCaption(QStringLiteral("总天(月)数：")));
        row2->addWidget(m_totalDays);
        row2->addStretch(1);
        auto* tl = new QVBoxLayout(top);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->addLayout(row1);
        tl->addLayout(row2);
    }
    layout->addWidget(top);

    auto* split = new QSplitter(Qt::Horizontal);
    // Neither side can be dragged down to nothing, so the periods and the receivables both stay in
    // view.
    split->setChildrenCollapsible(false);
    split->addWidget(buildPeriods());
    split->addWidget(buildReceivables());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    layout->addWidget(makeOperatorStatusBar(this));

    // The panels come after the frames and the top combos because setLocked receives those
    // pointers by value at this moment; called earlier, it would be given null pointers.
    buildCommissionPanel();
    buildTierPanel();
    wire();

    // Until a fee item is chosen the periods and the receivables stay closed.
    m_periodFrame->setEnabled(false);
    m_rowsFrame->setEnabled(false);
    // These buttons are disabled on their own in addition to their frames. Qt keeps an explicit
    // disable when the parent is enabled again, so enabling a frame does not release them; each
    // must be enabled by itself.
    m_save->setEnabled(false);
    m_commission->setEnabled(false);
    m_tiers->setEnabled(false);
    m_tiers->hide();
    m_deleteRow->setEnabled(false);
    m_saveRows->setEnabled(false);
    maximiseOnActivation(this);
    resize(1000, 700);
}

// Nothing to free by hand: the widgets go with the screen through Qt's parent ownership, and
// s_open clears itself.
frm收费标准设置::~frm收费标准设置() = default;

// QWidget::close deletes through the event loop, so directly after a close the pointer can still
// be set until that deferred deletion has run.
frm收费标准设置* frm收费标准设置::openInstance()
{
    return s_open.data();
}

// ---------------------------------------------------------------- building

void frm收费标准设置::buildTop()
{
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("Label2(0)"));
    m_summary->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // A long contract summary wraps instead of widening the screen past its window.
    m_summary->setWordWrap(true);
    // A hidden child of the summary label, placed in no layout: it takes no space on screen, and
    // its parent frees it.
    m_contract = new QLabel(m_summary);
    m_contract->setObjectName(QStringLiteral("Text2"));
    m_contract->hide();
    m_items = new QComboBox;
    m_items->setObjectName(QStringLiteral("Combo3"));
    m_items->setMinimumWidth(150);
    m_setItems = new QComboBox;
    m_setItems->setObjectName(QStringLiteral("Combo4"));
    m_setItems->setMinimumWidth(160);
    m_close = new QPushButton(QStringLiteral("关闭"));
    m_close->setObjectName(QStringLiteral("Command15"));
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("Text6"));
    m_totalDays = new QLabel;
    m_totalDays->setObjectName(QStringLiteral("Label3"));
    m_periodAmount = new QLabel;
    m_periodAmount->setObjectName(QStringLiteral("Label6(0)"));
    m_periodCount = new QLabel;
    m_periodCount->setObjectName(QStringLiteral("Label6(1)"));
    for (QLabel* l : {m_total, m_totalDays, m_periodAmount, m_periodCount}) {
        l->setMinimumWidth(70);
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160); font-weight: bold;"));
    }
}

// Returns the frame without a parent; the splitter adopts it. The list takes the spare height and
// the editor below keeps the height it asks for.
QWidget* frm收费标准设置::buildPeriods()
{
    m_periodFrame = new QGroupBox(QStringLiteral("收费标准明细"));
    m_periodFrame->setObjectName(QStringLiteral("Frame1"));
    m_periods = new Grid;
    m_periods->setObjectName(QStringLiteral("MSFlexGrid1"));
    // Columns 0 to 13 are shown. The last three headings are empty, so columns 14 to 16 exist with
    // width 0. Code addresses these columns by number, so inserting a heading shifts the
    // alignments set below as well.
    setHeadings(m_periods, {QStringLiteral("序"), QStringLiteral("起始日期    "), QStringLiteral("终止日期    "),
                            QStringLiteral("收费方式                     "), QStringLiteral("金额    "), QStringLiteral("减免月份"),
                            QStringLiteral("减免天数"), QStringLiteral("计费间隔"), QStringLiteral("计费日期"), QStringLiteral("账期"),
                            QStringLiteral("滞纳金"), QStringLiteral("打印月数"), QStringLiteral("打印起始月"), QStringLiteral("首月独立"),
                            QString(), QString(), QString()});
    m_periods->setFixedCols(1);
    for (int c : {4, 5, 7, 9, 10}) m_periods->setColAlignment(c, Grid::AlignRight);
    m_periods->setColAlignment(0, Grid::AlignCenter);
    m_periods->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* l = new QVBoxLayout(m_periodFrame);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_periods, 1);
    l->addWidget(buildEditor());
    return m_periodFrame;
}

// Adds the screen's own buttons to rows the panel already has: the commission button beside the
// dates, the base-rent button beside the charging method. Creates m_panel, so it has to run before
// wire connects to the panel's boxes.
QWidget* frm收费标准设置::buildEditor()
{
    m_panel = new FeePeriodPanel(FeePeriodPanel::Editable);
    m_commission = new QPushButton(QStringLiteral("收费时段提成设置"));
    m_commission->setObjectName(QStringLiteral("Command26"));
    m_tiers = new QPushButton(QStringLiteral("基本租金设置"));
    m_tiers->setObjectName(QStringLiteral("Command23"));
    m_panel->datesRow()->addWidget(m_commission);
    m_panel->methodRow()->addWidget(m_tiers);

    // The ampersand makes Alt+S the shortcut of this button; Qt does not show the character
    // itself.
    m_save = new QPushButton(QStringLiteral("存盘[&S]"));
    m_save->setObjectName(QStringLiteral("Command4"));
    m_delete = new QPushButton(QStringLiteral("删除一个时段"));
    m_delete->setObjectName(QStringLiteral("Command2"));
    m_newPeriod = new QPushButton(kNewPeriod);
    m_newPeriod->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_newPeriod);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_save);
    // An unchecked cast: it holds only as long as the panel's top-level layout is a QVBoxLayout.
    // If that layout changes type, this line has to change with it.
    static_cast<QVBoxLayout*>(m_panel->layout())->addLayout(buttons);
    return m_panel;
}

// Creates the list with its floating editor and row button, the strips below it and the due-month
// panel. Returns the frame for the splitter to adopt; the due-month panel is given the screen
// instead, so that it is not confined to the frame.
QWidget* frm收费标准设置::buildReceivables()
{
    m_rowsFrame = new QGroupBox(QStringLiteral("应收帐款列表"));
    m_rowsFrame->setObjectName(QStringLiteral("Frame4"));
    m_rows = new Grid;
    m_rows->setObjectName(QStringLiteral("MSFlexGrid2"));
    // The order must match ReceivableColumn, since cells are reached through those constants. The
    // fourteenth heading, column 13, is empty, which hides ColId.
    setHeadings(m_rows, {QStringLiteral("序  "), QStringLiteral("应收年月"), QStringLiteral("收费年月"), QStringLiteral("起止日期     "),
                         QStringLiteral("收费金额 "), QStringLiteral("单价   "), QStringLiteral("数量(天)"),
                         QStringLiteral("说明          "), QStringLiteral("收费日期"), QStringLiteral("票据簿编号"),
                         QStringLiteral("票据编号"), QStringLiteral("退款日期"), QStringLiteral("核对结果"), QString()});
    // This column has a heading, so setHeadings gave it a width; it is hidden here and therefore
    // after that call.
    m_rows->setColWidth(ColCheck, 0);
    m_rows->setColAlignment(ColNumber, Grid::AlignCenter);
    for (int c : {ColAmount, ColUnitPrice, ColQuantity}) m_rows->setColAlignment(c, Grid::AlignRight);
    // The grid's own editing is switched off, leaving typing to the floating editor, which is
    // opened only on cells that may be changed.
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // A child of the viewport, so it is positioned in the same coordinates as the visible cells
    // and clipped at the list's edge. It does not travel with the rows, which is why wire hides it
    // on scrolling.
    m_cellEditor = new QLineEdit(m_rows->viewport());
    m_cellEditor->setObjectName(QStringLiteral("Text7"));
    m_cellEditor->setStyleSheet(QStringLiteral("background: rgb(182, 250, 192);"));
    m_cellEditor->hide();
    m_cellFilter = new NumberKeyFilter(m_cellEditor, NumberKeyFilter::Decimal);
    m_rowButton = new QToolButton(m_rows->viewport());
    m_rowButton->setObjectName(QStringLiteral("Command12"));
    m_rowButton->setText(QStringLiteral("▸"));
    m_rowButton->setToolTip(QStringLiteral("应收年月生成"));
    m_rowButton->hide();

    m_rowCount = new QLabel;
    m_rowCount->setObjectName(QStringLiteral("Label4(0)"));
    m_rowTotal = new QLabel;
    m_rowTotal->setObjectName(QStringLiteral("Label4(1)"));
    auto* labels = new QHBoxLayout;
    labels->addWidget(m_rowCount);
    labels->addWidget(m_rowTotal);
    labels->addStretch(1);

    auto* precisionBox = new QGroupBox(QStringLiteral("精度"));
    precisionBox->setObjectName(QStringLiteral("Picture2"));
    auto* pl = new QHBoxLayout(precisionBox);
    pl->setContentsMargins(4, 0, 4, 0);
    const char* units[] = {"元", "角", "分"};
    // The index equals the decimals of a yuan that the unit stands for: 元 0, 角 1, 分 2. Reordering
    // the units would break that match and the default set below.
    for (int i = 0; i < 3; ++i) {
        m_precision[i] = new QRadioButton(QString::fromUtf8(units[i]));
        m_precision[i]->setObjectName(QStringLiteral("Option5(%1)").arg(i));
        pl->addWidget(m_precision[i]);
    }
    // Starts at 分, two decimals. The three buttons share one parent, so Qt keeps exactly one of
    // them checked from here on.
    m_precision[2]->setChecked(true);
    m_generate = namedButton(nullptr, S("生成应收帐"), S("Command6"));
    m_check = namedButton(nullptr, S("应收核对"), S("Command9"));
    m_addRow = namedButton(nullptr, S("新增"), S("Command10"));
    m_deleteRow = namedButton(nullptr, S("删除"), S("Command7"));
    m_saveRows = namedButton(nullptr, S("保存"), S("Command8"));
    m_export = namedButton(nullptr, S("输出EXCEL"), S("Command11"));
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* sl = new QGridLayout(strip);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setVerticalSpacing(2);
    sl->addWidget(m_generate, 0, 0);
    sl->addWidget(m_check, 0, 1);
    sl->addWidget(m_export, 0, 2);
    sl->addWidget(m_addRow, 1, 0);
    sl->addWidget(m_deleteRow, 1, 1);
    sl->addWidget(m_saveRows, 1, 2);
    auto* l = new QVBoxLayout(m_rowsFrame);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_rows, 1);
    l->addLayout(labels);
    // Takes over both strips and, unlike a plain row layout, lets them stack when the frame gets
    // narrow. It is added without stretch, so the list above gives or gains the height.
    l->addWidget(new FeeRowsStrips(precisionBox, strip));

    // The due-month panel, opened beside the row button.
    m_duePanel = new OverlayPanel(this, QStringLiteral("Picture3"), QStringLiteral("应收年月生成"), QStringLiteral("Command14"));
    m_dueStart = new QLineEdit;
    m_dueStart->setObjectName(QStringLiteral("Text9"));
    // Six characters are a year and month as YYYYMM, for example 202403. The limit caps the length
    // only; it does not check that the month exists.
    m_dueStart->setMaxLength(6);
    m_dueMonths = new NumberBox(NumberKeyFilter::Integer, nullptr, QStringLiteral("Text10"));
    auto* run = namedButton(nullptr, S("生成"), S("Command13"));
    auto* dl = new QGridLayout;
    dl->addWidget(buddyCaption(QStringLiteral("应收年月"), m_dueStart), 0, 0);
    dl->addWidget(m_dueStart, 0, 1);
    dl->addWidget(buddyCaption(QStringLiteral("支付月份数"), m_dueMonths), 1, 0);
    dl->addWidget(m_dueMonths, 1, 1);
    dl->addWidget(buddyCaption(QStringLiteral("月")), 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("应收年月样式：YYYYMM；支付月份数：3")), 2, 0, 1, 3);
    dl->addWidget(run, 3, 0, 1, 3, Qt::AlignRight);
    m_duePanel->bodyLayout()->addLayout(dl);
    // The button is a local variable, so it is connected here and not in wire.
    connect(run, &QPushButton::clicked, this, [this] { assignDueMonthsClicked(); });
    return m_rowsFrame;
}

// Lays out the commission standard of one period: contract line, mode and take-higher choices, the
// period's dates and the band grid. Its signals are connected here because the save and quit
// buttons are locals. Needs the frames, the item combos and the close button to exist already.
void frm收费标准设置::buildCommissionPanel()
{
    m_commissionPanel =
        new OverlayPanel(this, QStringLiteral("Picture4"), QStringLiteral("合同收费时段提成标准设置"), QStringLiteral("Image1"));
    m_commissionPanel->titleLabel()->setObjectName(QStringLiteral("Label13"));
    m_header = new Grid;
    m_header->setObjectName(QStringLiteral("MSFlexGrid3"));
    setHeadings(m_header, {QStringLiteral("商户编号      "), QStringLiteral("商户名称      "), QStringLiteral("合同编号      "),
                           QStringLiteral("合同名称      "), QStringLiteral("承租商铺      "), QStringLiteral("承租面积      "),
                           QStringLiteral("承租期        "), QString()});
    m_header->setFixedHeight(64);
    m_modes = new CodedCombo(nullptr, QStringLiteral("Combo5"));
    m_modes->setMinimumWidth(180);
    m_takeHigher = new QCheckBox(QStringLiteral("取高收费"));
    m_takeHigher->setObjectName(QStringLiteral("Check6"));
    m_takeHigherItem = new CodedCombo(nullptr, QStringLiteral("Combo7"));
    m_takeHigherItem->setMinimumWidth(150);
    m_bandRule = new QRadioButton(QStringLiteral("区间"));
    m_bandRule->setObjectName(QStringLiteral("Option6"));
    m_progressive = new QRadioButton(QStringLiteral("进阶"));
    m_progressive->setObjectName(QStringLiteral("Option7"));
    m_bandStart = new QLineEdit;
    m_bandStart->setObjectName(QStringLiteral("Text12(0)"));
    m_bandEnd = new QLineEdit;
    m_bandEnd->setObjectName(QStringLiteral("Text12(1)"));
    for (QLineEdit* e : {m_bandStart, m_bandEnd}) {
        // The dates are shown for reference only; they are changed in the period editor.
        e->setReadOnly(true);
        e->setMaximumWidth(100);
    }
    auto* choices = new QHBoxLayout;
    choices->addWidget(buddyCaption(QStringLiteral("提成模式"), m_modes));
    choices->addWidget(m_modes);
    choices->addWidget(m_takeHigher);
    choices->addWidget(buddyCaption(QStringLiteral("选择取高收费对应收费项目"), m_takeHigherItem));
    choices->addWidget(m_takeHigherItem);
    choices->addSpacing(12);
    choices->addWidget(buddyCaption(QStringLiteral("提成算法")));
    choices->addWidget(m_bandRule);
    choices->addWidget(m_progressive);
    choices->addStretch(1);
    auto* range = new QHBoxLayout;
    range->addStretch(1);
    range->addWidget(buddyCaption(QStringLiteral("收费时段：从"), m_bandStart));
    range->addWidget(m_bandStart);
    range->addWidget(buddyCaption(QStringLiteral("至"), m_bandEnd));
    range->addWidget(m_bandEnd);
    range->addStretch(1);
    auto* title = new QLabel(QStringLiteral("合同收费时段对应提成标准设置"));
    title->setObjectName(QStringLiteral("Label15(2)"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_bands = new Grid;
    m_bands->setObjectName(QStringLiteral("MSFlexGrid4"));
    // Columns 3 to 7 must stay in step with BandColumn, and column 8 is written by number in the
    // take-higher connections below. Column 9 has an empty heading and so no width.
    setHeadings(m_bands,
                {QStringLiteral("序 "), QStringLiteral("收费项目      "), QStringLiteral("提成模式            "),
                 QStringLiteral("提成额方式      "), QStringLiteral("营业额下限(含)    "), QStringLiteral("营业额上限        "),
                 QStringLiteral("提成比例% "), QStringLiteral("提成固定额  "), QStringLiteral("取高收费对应收费项目      "), QString()});
    for (int c : {4, 5, 6, 7}) m_bands->setColAlignment(c, Grid::AlignRight);
    m_bands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* note = new QLabel(QStringLiteral("说明：取高收费是指两种不同收费方式计算出来的收费项目应收账金额，取其中最高值生成应收账！"));
    note->setObjectName(QStringLiteral("Label16"));
    note->setWordWrap(true);
    auto* save = new QPushButton(QStringLiteral("保存"));
    save->setObjectName(QStringLiteral("Command19"));
    auto* quit = new QPushButton(QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("Command17"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(quit);
    buttons->addStretch(1);
    QVBoxLayout* l = m_commissionPanel->bodyLayout();
    l->addWidget(m_header);
    l->addLayout(choices);
    l->addWidget(title);
    l->addLayout(range);
    l->addWidget(m_bands, 1);
    l->addWidget(note);
    l->addLayout(buttons);
    // Besides both frames this includes the item combos and the close button, as choosing another
    // item or leaving the screen would pull the period from under the open panel.
    m_commissionPanel->setLocked({m_periodFrame, m_rowsFrame, m_items, m_setItems, m_close});
    // The panel's own close and the quit button run the same method, so both ways out end in the
    // same state.
    m_commissionPanel->onClose = [this] { closeCommission(); };
    connect(quit, &QPushButton::clicked, this, [this] { closeCommission(); });
    connect(save, &QPushButton::clicked, this, [this] { saveCommissionClicked(); });
    // activated is emitted for a choice by the user, not when code sets the index, so showing a
    // stored mode does not run chooseMode.
    connect(m_modes, &QComboBox::activated, this, [this] { chooseMode(); });
    connect(m_bands, &Grid::cellClickedAt, this, [this](int row, int) { bandClicked(row); });
    // Unlike activated, toggled also fires when code changes the tick, so loading a standard can
    // run this too. Unticking empties the item name in each band row; ticking leaves the names
    // alone until an item is chosen.
    connect(m_takeHigher, &QCheckBox::toggled, this, [this](bool on) {
        fillTakeHigherItems();
        m_takeHigherItem->setEnabled(on);
        if (!on)
            for (int r = 1; r < m_bands->Rows(); ++r) m_bands->setTextMatrix(r, 8, QString());
    });
    connect(m_takeHigherItem, &QComboBox::activated, this, [this] {
        // The bands show the item's name; the save takes code and name from the choice.
        const QString text = m_takeHigherItem->name();
        // One choice serves all bands: with three bands, rows 1 to 3 show the same name. Row 0 is
        // the heading.
        for (int r = 1; r < m_bands->Rows(); ++r) m_bands->setTextMatrix(r, 8, text);
        fitColumns(m_bands, 1, 8);
    });
}

// Lists the base-rent tiers to copy one into the period. Only the two frames are handed over for
// locking here, not the item combos or the close button.
void frm收费标准设置::buildTierPanel()
{
    m_tierPanel = new OverlayPanel(this, QStringLiteral("Picture9"), QStringLiteral("商铺基本月租金档位选择"), QStringLiteral("Image2"));
    m_tierPanel->titleLabel()->setObjectName(QStringLiteral("Label17"));
    m_tierGrid = new Grid;
    m_tierGrid->setObjectName(QStringLiteral("MSFlexGrid5"));
    setHeadings(m_tierGrid,
                {QStringLiteral("序"), QStringLiteral("租金档位"), QStringLiteral("开始执行日期"), QStringLiteral("结束执行日期"),
                 QStringLiteral("月租金"), QStringLiteral("日租金"), QStringLiteral("备注"), QString()});
    m_tierGrid->setColAlignment(4, Grid::AlignRight);
    m_tierGrid->setColAlignment(5, Grid::AlignRight);
    m_tierGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tierGrid->setMinimumSize(560, 180);
    m_copyTier = new QPushButton(QStringLiteral("确定"));
    m_copyTier->setObjectName(QStringLiteral("Command24"));
    auto* close = new QPushButton(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("Command25"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copyTier);
    buttons->addWidget(close);
    m_tierPanel->bodyLayout()->addWidget(m_tierGrid, 1);
    m_tierPanel->bodyLayout()->addLayout(buttons);
    m_tierPanel->setLocked({m_periodFrame, m_rowsFrame});
    // Closes the panel directly, with no method of the screen in between; only the confirm button
    // goes through copyTier.
    connect(close, &QPushButton::clicked, m_tierPanel, &OverlayPanel::close);
    connect(m_copyTier, &QPushButton::clicked, this, [this] { copyTier(); });
}

// To be called once, after everything is built: a second call would append the fee items again and
// make each click run its command twice.
void frm收费标准设置::wire()
{
    // Fee items: the drop-down of every item, and the shortcut list of those with periods.
    runGuarded([this] {
        // The list is read in full before the first item is added, so an error thrown by the read
        // leaves both the combo and the panel's surcharge list unfilled rather than half filled.
        const QList<std::pair<QString, QString>> items = receivables::feeItemChoices(Db::shared());
        // The text shows code and name, as in "01 租金" for code 01, while the item data holds the
        // bare code, so code can look an item up without splitting the text.
        for (const auto& [code, name] : items) m_items->addItem(code + QLatin1Char(' ') + name, code);
        m_panel->setSurchargeItems(items);
    });
    // A QComboBox selects the first item added to it. Resetting to -1 leaves no fee item chosen,
    // in line with the frames being disabled at the start.
    m_items->setCurrentIndex(-1);
    connect(m_items, &QComboBox::activated, this, [this] { listPeriods(); });
    // The shortcut list passes on the code kept as item data, so whatever fills it must store the
    // code there; the visible text is not used.
    connect(m_setItems, &QComboBox::activated, this, [this] { chooseItem(m_setItems->currentData().toString()); });
    connect(m_periods, &Grid::cellClickedAt, this, [this](int row, int) { loadPeriod(row); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });

    // The 365/12 rule works on the price the user types or copies from a base-rent tier;
    // a loaded period keeps its stored amount.
    connect(m_panel->areaPriceBox(), &QLineEdit::textEdited, this, [this] { applyAreaRule(); });
    // A new period's notice start month follows its start date.
    connect(m_panel->startBox(), &DateBox::dateChanged, this, [this](const QDate& d) {
        // Two conditions guard the overwrite: an existing period keeps its own notice start month
        // when its date is edited, and a date set while the panel is loading does not count as a
        // change by the user.
        if (addingPeriod() && !m_panel->loading()) m_panel->term(7)->setText(noticeStartMonth(d));
    });

    connect(m_newPeriod, &QPushButton::clicked, this, [this] { toggleNewPeriod(); });
    connect(m_save, &QPushButton::clicked, this, [this] { savePeriodClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deletePeriodClicked(); });
    connect(m_commission, &QPushButton::clicked, this, [this] { openCommission(); });
    connect(m_tiers, &QPushButton::clicked, this, [this] { openTiers(); });

    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    // The check button reads the receivables list again through the same method that fills it when
    // a period is loaded.
    connect(m_check, &QPushButton::clicked, this, [this] { listReceivables(); });
    connect(m_addRow, &QPushButton::clicked, this, [this] { addReceivable(); });
    connect(m_saveRows, &QPushButton::clicked, this, [this] { saveReceivables(); });
    connect(m_deleteRow, &QPushButton::clicked, this, [this] { deleteReceivableClicked(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportReceivables(); });
    connect(m_rowButton, &QToolButton::clicked, this, [this] { toggleDueMonthPanel(); });
    // The column is passed on as well, unlike for the periods, since it decides whether the
    // clicked cell can be typed into.
    connect(m_rows, &Grid::cellClickedAt, this, [this](int row, int column) { receivableClicked(row, column); });
    connect(m_cellEditor, &QLineEdit::returnPressed, this, [this] { editorEnter(); });
    // Scrolling moves the cells but not the floating editor, which would then sit over a different
    // row or column than the one it was opened for.
    for (QScrollBar* bar : {m_rows->verticalScrollBar(), m_rows->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { hideReceivableEditor(); });
}
