#include "receivables/frm收费标准设置.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/dateparse.h"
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
#include "common/windowhost.h"
#include "receivables/feeperiodpanel.h"
#include "receivables/feestandardrules.h"
#include "receivables/monthclosing.h"
#include "receivables/periodrows.h"
#include "receivables/periodwriter.h"

using namespace feestandard;

namespace {

const QString kNewPeriod = QStringLiteral("新增下一个时段");
const QString kCancelNew = QStringLiteral("取消新增时段");
constexpr int kPeriodIdCol = 16;
constexpr int kModeCodeCol = 14;
constexpr int kModeNameCol = 15;

QPointer<frm收费标准设置> s_open;

QString monthText(const QString& yyyymm)
{
    return yyyymm.size() == 6 ? yyyymm.left(4) + QLatin1Char('-') + yyyymm.right(2) : yyyymm;
}

void setHeadings(Grid* grid, const QStringList& heads)
{
    grid->setCols(int(heads.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    for (int c = 0; c < heads.size(); ++c) {
        grid->setTextMatrix(0, c, heads[c]);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        const int w = QFontMetrics(grid->font()).horizontalAdvance(heads[c]) * Grid::kTwipsPerPixel + 180;
        grid->setColWidth(c, heads[c].isEmpty() ? 0 : w);
    }
}

QLabel* caption(const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// The code before the first blank of a "code name" entry.
QString codeOf(const QString& entry)
{
    return entry.section(QLatin1Char(' '), 0, 0);
}

// The precision strip and the button strip under the receivables: side by side
// (the buttons at the right end) while both fit the frame's width, else stacked,
// the buttons under the precision, so that a narrow window still reaches them.
class FeeRowsStrips : public QWidget {
public:
    FeeRowsStrips(QWidget* precision, QWidget* buttons) : m_precision(precision), m_buttons(buttons)
    {
        precision->setParent(this);
        buttons->setParent(this);
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    QSize sizeHint() const override
    {
        const QSize a = m_precision->sizeHint(), b = m_buttons->sizeHint();
        return {a.width() + kGap + b.width(), qMax(a.height(), b.height())};
    }
    QSize minimumSizeHint() const override
    {
        const QSize a = m_precision->sizeHint(), b = m_buttons->sizeHint();
        return {qMax(a.width(), b.width()), qMax(a.height(), b.height())};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        const QSize a = m_precision->sizeHint(), b = m_buttons->sizeHint();
        return sideBySide(w) ? qMax(a.height(), b.height()) : a.height() + kGap + b.height();
    }

protected:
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
    bool sideBySide(int w) const { return m_precision->sizeHint().width() + kGap + m_buttons->sizeHint().width() <= w; }
    QWidget* m_precision;
    QWidget* m_buttons;
};

} // namespace

frm收费标准设置::frm收费标准设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费标准设置"));
    setWindowTitle(QStringLiteral("收费设置"));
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
        row1->addWidget(caption(QStringLiteral("已设置的收费项目"), m_setItems));
        row1->addWidget(m_setItems);
        row1->addWidget(m_close);
        auto* row2 = new QHBoxLayout;
        row2->addWidget(caption(QStringLiteral("收费项目"), m_items));
        row2->addWidget(m_items);
        row2->addSpacing(16);
        row2->addWidget(caption(QStringLiteral("时段金额：")));
        row2->addWidget(m_periodAmount);
        row2->addWidget(caption(QStringLiteral("时段天(月)数：")));
        row2->addWidget(m_periodCount);
        row2->addSpacing(16);
        row2->addWidget(caption(QStringLiteral("合计金额：")));
        row2->addWidget(m_total);
        row2->addWidget(caption(QStringLiteral("总天(月)数：")));
        row2->addWidget(m_totalDays);
        row2->addStretch(1);
        auto* tl = new QVBoxLayout(top);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->addLayout(row1);
        tl->addLayout(row2);
    }
    layout->addWidget(top);

    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(buildPeriods());
    split->addWidget(buildReceivables());
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    layout->addWidget(makeOperatorStatusBar(this));

    buildCommissionPanel();
    buildTierPanel();
    wire();

    // Until a fee item is chosen the periods and the receivables stay closed.
    m_periodFrame->setEnabled(false);
    m_rowsFrame->setEnabled(false);
    m_save->setEnabled(false);
    m_commission->setEnabled(false);
    m_tiers->setEnabled(false);
    m_tiers->hide();
    m_deleteRow->setEnabled(false);
    m_saveRows->setEnabled(false);
    maximiseOnActivation(this);
    resize(1000, 700);
}

frm收费标准设置::~frm收费标准设置() = default;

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

QWidget* frm收费标准设置::buildPeriods()
{
    m_periodFrame = new QGroupBox(QStringLiteral("收费标准明细"));
    m_periodFrame->setObjectName(QStringLiteral("Frame1"));
    m_periods = new Grid;
    m_periods->setObjectName(QStringLiteral("MSFlexGrid1"));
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

QWidget* frm收费标准设置::buildEditor()
{
    m_panel = new FeePeriodPanel(FeePeriodPanel::Editable);
    m_commission = new QPushButton(QStringLiteral("收费时段提成设置"));
    m_commission->setObjectName(QStringLiteral("Command26"));
    m_tiers = new QPushButton(QStringLiteral("基本租金设置"));
    m_tiers->setObjectName(QStringLiteral("Command23"));
    m_panel->datesRow()->addWidget(m_commission);
    m_panel->methodRow()->addWidget(m_tiers);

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
    static_cast<QVBoxLayout*>(m_panel->layout())->addLayout(buttons);
    return m_panel;
}

QWidget* frm收费标准设置::buildReceivables()
{
    m_rowsFrame = new QGroupBox(QStringLiteral("应收帐款列表"));
    m_rowsFrame->setObjectName(QStringLiteral("Frame4"));
    m_rows = new Grid;
    m_rows->setObjectName(QStringLiteral("MSFlexGrid2"));
    setHeadings(m_rows, {QStringLiteral("序  "), QStringLiteral("应收年月"), QStringLiteral("收费年月"), QStringLiteral("起止日期     "),
                         QStringLiteral("收费金额 "), QStringLiteral("单价   "), QStringLiteral("数量(天)"),
                         QStringLiteral("说明          "), QStringLiteral("收费日期"), QStringLiteral("票据簿编号"),
                         QStringLiteral("票据编号"), QStringLiteral("退款日期"), QStringLiteral("核对结果"), QString()});
    m_rows->setColWidth(ColCheck, 0);
    m_rows->setColAlignment(ColNumber, Grid::AlignCenter);
    for (int c : {ColAmount, ColUnitPrice, ColQuantity}) m_rows->setColAlignment(c, Grid::AlignRight);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);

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
    for (int i = 0; i < 3; ++i) {
        m_precision[i] = new QRadioButton(QString::fromUtf8(units[i]));
        m_precision[i]->setObjectName(QStringLiteral("Option5(%1)").arg(i));
        pl->addWidget(m_precision[i]);
    }
    m_precision[2]->setChecked(true);
    auto button = [](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    m_generate = button("生成应收帐", "Command6");
    m_check = button("应收核对", "Command9");
    m_addRow = button("新增", "Command10");
    m_deleteRow = button("删除", "Command7");
    m_saveRows = button("保存", "Command8");
    m_export = button("输出EXCEL", "Command11");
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
    l->addWidget(new FeeRowsStrips(precisionBox, strip));

    // The due-month panel, opened beside the row button.
    m_duePanel = new OverlayPanel(this, QStringLiteral("Picture3"), QStringLiteral("应收年月生成"), QStringLiteral("Command14"));
    m_dueStart = new QLineEdit;
    m_dueStart->setObjectName(QStringLiteral("Text9"));
    m_dueStart->setMaxLength(6);
    m_dueMonths = new NumberBox(NumberKeyFilter::Integer, nullptr, QStringLiteral("Text10"));
    auto* run = button("生成", "Command13");
    auto* dl = new QGridLayout;
    dl->addWidget(caption(QStringLiteral("应收年月"), m_dueStart), 0, 0);
    dl->addWidget(m_dueStart, 0, 1);
    dl->addWidget(caption(QStringLiteral("支付月份数"), m_dueMonths), 1, 0);
    dl->addWidget(m_dueMonths, 1, 1);
    dl->addWidget(caption(QStringLiteral("月")), 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("应收年月样式：YYYYMM；支付月份数：3")), 2, 0, 1, 3);
    dl->addWidget(run, 3, 0, 1, 3, Qt::AlignRight);
    m_duePanel->bodyLayout()->addLayout(dl);
    connect(run, &QPushButton::clicked, this, [this] { assignDueMonthsClicked(); });
    return m_rowsFrame;
}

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
        e->setReadOnly(true);
        e->setMaximumWidth(100);
    }
    auto* choices = new QHBoxLayout;
    choices->addWidget(caption(QStringLiteral("提成模式"), m_modes));
    choices->addWidget(m_modes);
    choices->addWidget(m_takeHigher);
    choices->addWidget(caption(QStringLiteral("选择取高收费对应收费项目"), m_takeHigherItem));
    choices->addWidget(m_takeHigherItem);
    choices->addSpacing(12);
    choices->addWidget(caption(QStringLiteral("提成算法")));
    choices->addWidget(m_bandRule);
    choices->addWidget(m_progressive);
    choices->addStretch(1);
    auto* range = new QHBoxLayout;
    range->addStretch(1);
    range->addWidget(caption(QStringLiteral("收费时段：从"), m_bandStart));
    range->addWidget(m_bandStart);
    range->addWidget(caption(QStringLiteral("至"), m_bandEnd));
    range->addWidget(m_bandEnd);
    range->addStretch(1);
    auto* title = new QLabel(QStringLiteral("合同收费时段对应提成标准设置"));
    title->setObjectName(QStringLiteral("Label15(2)"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_bands = new Grid;
    m_bands->setObjectName(QStringLiteral("MSFlexGrid4"));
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
    m_commissionPanel->setLocked({m_periodFrame, m_rowsFrame, m_items, m_setItems, m_close});
    m_commissionPanel->onClose = [this] { closeCommission(); };
    connect(quit, &QPushButton::clicked, this, [this] { closeCommission(); });
    connect(save, &QPushButton::clicked, this, [this] { saveCommissionClicked(); });
    connect(m_modes, &QComboBox::activated, this, [this] { chooseMode(); });
    connect(m_takeHigher, &QCheckBox::toggled, this, [this](bool on) {
        fillTakeHigherItems();
        m_takeHigherItem->setEnabled(on);
        if (!on)
            for (int r = 1; r < m_bands->Rows(); ++r) m_bands->setTextMatrix(r, 8, QString());
    });
    connect(m_takeHigherItem, &QComboBox::activated, this, [this] {
        const QString text = m_takeHigherItem->currentText();
        for (int r = 1; r < m_bands->Rows(); ++r) m_bands->setTextMatrix(r, 8, text);
        fitColumns(m_bands, 1, 8);
    });
}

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
    connect(close, &QPushButton::clicked, m_tierPanel, &OverlayPanel::close);
    connect(m_copyTier, &QPushButton::clicked, this, [this] { copyTier(); });
}

void frm收费标准设置::wire()
{
    // Fee items: the drop-down of every item, and the shortcut list of those with periods.
    runGuarded([this] {
        const QList<std::pair<QString, QString>> items = receivables::feeItemChoices(Db::shared());
        for (const auto& [code, name] : items) m_items->addItem(code + QLatin1Char(' ') + name, code);
        m_panel->setSurchargeItems(items);
    });
    m_items->setCurrentIndex(-1);
    connect(m_items, &QComboBox::activated, this, [this] { listPeriods(); });
    connect(m_setItems, &QComboBox::activated, this, [this] { chooseItem(m_setItems->currentData().toString()); });
    connect(m_periods, &Grid::cellClickedAt, this, [this](int row, int) { loadPeriod(row); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });

    // The 365/12 rule works on the price the user types or copies from a base-rent tier;
    // a loaded period keeps its stored amount.
    connect(m_panel->areaPriceBox(), &QLineEdit::textEdited, this, [this] { applyAreaRule(); });
    // A new period's notice start month follows its start date.
    connect(m_panel->startBox(), &DateBox::dateChanged, this, [this](const QDate& d) {
        if (addingPeriod() && !m_panel->loading()) m_panel->term(7)->setText(noticeStartMonth(d));
    });

    connect(m_newPeriod, &QPushButton::clicked, this, [this] { toggleNewPeriod(); });
    connect(m_save, &QPushButton::clicked, this, [this] { savePeriodClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deletePeriodClicked(); });
    connect(m_commission, &QPushButton::clicked, this, [this] { openCommission(); });
    connect(m_tiers, &QPushButton::clicked, this, [this] { openTiers(); });

    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    connect(m_check, &QPushButton::clicked, this, [this] { listReceivables(); });
    connect(m_addRow, &QPushButton::clicked, this, [this] { addReceivable(); });
    connect(m_saveRows, &QPushButton::clicked, this, [this] { saveReceivables(); });
    connect(m_deleteRow, &QPushButton::clicked, this, [this] { deleteReceivableClicked(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportReceivables(); });
    connect(m_rowButton, &QToolButton::clicked, this, [this] { toggleDueMonthPanel(); });
    connect(m_rows, &Grid::cellClickedAt, this, [this](int row, int column) { receivableClicked(row, column); });
    connect(m_cellEditor, &QLineEdit::returnPressed, this, [this] { editorEnter(); });
    for (QScrollBar* bar : {m_rows->verticalScrollBar(), m_rows->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { hideReceivableEditor(); });
}

// ---------------------------------------------------------------- contract and items

void frm收费标准设置::setContract(const QString& contractNo, const QString& description)
{
    m_contractNo = contractNo;
    m_contract->setText(contractNo);
    m_summary->setText(description.isEmpty() ? QStringLiteral("【%1】").arg(contractNo) : description);
    // The opening steps run for every contract handed over, so the lists and the lock
    // of a settled contract always belong to the contract on screen.
    runGuarded([this] { m_settled = contracts::contractSettled(Db::shared(), m_contractNo); });
    listContractItems();
    if (m_items->currentIndex() >= 0)
        listPeriods();
    else if (m_setItems->count() > 0)
        chooseItem(m_setItems->itemData(0).toString());
}

void frm收费标准设置::listContractItems()
{
    m_setItems->clear();
    runGuarded([this] {
        for (const auto& [code, name] : contracts::contractPeriodItems(Db::shared(), m_contractNo))
            m_setItems->addItem(code + QLatin1Char(' ') + name, code);
    });
    m_setItems->setCurrentIndex(-1);
}

void frm收费标准设置::chooseItem(const QString& code)
{
    const int i = m_items->findData(code);
    if (i < 0) return;
    m_items->setCurrentIndex(i);
    listPeriods();
}

void frm收费标准设置::enableLocked(QWidget* w, bool on)
{
    static const QStringList locked = {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command4"),
                                       QStringLiteral("Command6"), QStringLiteral("Command7"), QStringLiteral("Command8"),
                                       QStringLiteral("Command9"), QStringLiteral("Command10")};
    w->setEnabled(on && !(m_settled && locked.contains(w->objectName())));
}

int frm收费标准设置::precision() const
{
    for (int i = 0; i < 3; ++i)
        if (m_precision[i]->isChecked()) return i;
    return 2;
}

qint64 frm收费标准设置::currentPeriodId() const
{
    const int r = m_periods->Row();
    return r >= 1 && r < m_periods->Rows() ? m_periods->TextMatrix(r, kPeriodIdCol).toLongLong() : 0;
}

bool frm收费标准设置::addingPeriod() const
{
    return m_newPeriod->text() == kCancelNew;
}

void frm收费标准设置::fitColumns(Grid* grid, int row, int lastColumn)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c <= lastColumn; ++c) {
        const QString text = grid->TextMatrix(row, c);
        if (text.isEmpty()) continue;
        const int want = fm.horizontalAdvance(text) * Grid::kTwipsPerPixel + 90 + 120;
        if (want > grid->ColWidth(c)) grid->setColWidth(c, want);
    }
}

void frm收费标准设置::listPeriods()
{
    hideReceivableEditor();
    m_duePanel->close();
    clearEditor();
    m_periods->clearBody();
    m_rows->clearBody();
    m_total->clear();
    m_totalDays->clear();
    m_periodAmount->clear();
    m_periodCount->clear();
    m_rowCount->clear();
    m_rowTotal->clear();
    setReceivablesEnabled(false);
    const QString item = m_items->currentData().toString();
    if (m_contractNo.isEmpty() || item.isEmpty()) return;
    m_tiers->setEnabled(m_items->currentText() == QStringLiteral("01 租金"));
    m_commission->setEnabled(true);
    m_periodFrame->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_periods->setRedraw(false);
    QList<QDate> ends;
    runGuarded([&] {
        Db& db = Db::shared();
        const Decimal area = contracts::contractLeaseArea(db, m_contractNo);
        QList<contracts::PeriodTerms> all;
        for (const contracts::StoredPeriod& p : contracts::readPeriods(db, m_contractNo, item)) {
            const int row = m_periods->AddItem(contracts::periodListCells(p, m_periods->Rows()));
            fitColumns(m_periods, row, kModeNameCol);
            all << p.terms;
            ends << p.terms.end;
        }
        const contracts::PeriodTotals totals = contracts::periodTotals(all, area);
        m_total->setText(totals.amount.toString(2));
        m_totalDays->setText(QString::number(totals.days));
    });
    StripeGrid(*m_periods, m_periods->Rows());
    m_periods->setColWidth(kPeriodIdCol, 0);
    m_periods->setRedraw(true);
    QApplication::restoreOverrideCursor();

    if (ends.isEmpty()) {
        // The item waits for its first period.
        m_newPeriod->setText(kCancelNew);
        enableLocked(m_save, true);
        m_delete->setEnabled(false);
        enableLocked(m_generate, false);
        m_commission->setEnabled(false);
        return;
    }
    const int current = currentPeriodIndex(ends, QDate::currentDate());
    if (current >= 0)
        loadPeriod(current + 1);
    else
        m_periods->setRow(-1);
}

// ---------------------------------------------------------------- the period editor

void frm收费标准设置::clearEditor()
{
    m_panel->clear();
}

contracts::PeriodInput frm收费标准设置::editorInput() const
{
    contracts::PeriodInput in = m_panel->input();
    in.contractNo = m_contractNo;
    in.itemCode = m_items->currentData().toString();
    in.itemName = m_items->currentText().section(QLatin1Char(' '), 1);
    return in;
}

void frm收费标准设置::showPeriodAmount(qint64 periodId)
{
    m_periodAmount->setText(QStringLiteral("0.00"));
    m_periodCount->setText(QStringLiteral("0.00"));
    runGuarded([&] {
        const std::optional<contracts::PeriodTerms> t = contracts::readPeriodTerms(Db::shared(), periodId);
        if (!t) return;
        const contracts::PeriodAmount a =
            contracts::periodAmount(*t, contracts::contractLeaseArea(Db::shared(), m_contractNo), precision());
        if (!contracts::methodGeneratesReceivables(contracts::periodMethod(*t))) return;
        m_periodAmount->setText(a.amount.toString(precision()));
        m_periodCount->setText(QString::number(a.count));
    });
}

void frm收费标准设置::setReceivablesEnabled(bool on)
{
    m_rowsFrame->setEnabled(on);
    enableLocked(m_generate, on);
    enableLocked(m_check, on);
    enableLocked(m_addRow, on);
}

void frm收费标准设置::loadPeriod(int row)
{
    m_rows->setColWidth(ColCheck, 0);
    m_rowButton->hide();
    if (row < 1 || row >= m_periods->Rows()) return;
    clearEditor();
    m_periods->setRow(row);
    m_periods->setCol(1);
    const qint64 id = m_periods->TextMatrix(row, kPeriodIdCol).toLongLong();
    std::optional<contracts::EditorPeriod> p;
    runGuarded([&] { p = contracts::readEditorPeriod(Db::shared(), id); });
    if (!p) {
        Messages::tell(QStringLiteral("该收费时段已不存在，请刷新后重试！"));
        return;
    }
    m_panel->showPeriod(p->input);
    m_newPeriod->setText(kNewPeriod);
    enableLocked(m_newPeriod, true);
    enableLocked(m_delete, true);
    enableLocked(m_save, true);
    m_commission->setEnabled(true);
    showPeriodAmount(id);
    listReceivables();
    const EditorSwitches s = editorSwitches(p->input.usageBased, p->input.usage, p->input.quantityIsDays);
    setReceivablesEnabled(s.receivables);
    m_modeCode = m_periods->TextMatrix(row, kModeCodeCol);
    m_modeName = m_modeCode.isEmpty() ? QString() : m_periods->TextMatrix(row, kModeNameCol);
}

void frm收费标准设置::toggleNewPeriod()
{
    if (!addingPeriod()) {
        m_newPeriod->setText(kCancelNew);
        m_delete->setEnabled(false);
        enableLocked(m_save, true);
        clearEditor();
        m_panel->startBox()->edit()->setFocus();
        hideReceivableEditor();
        m_deleteRow->setEnabled(false);
        m_saveRows->setEnabled(false);
        setReceivablesEnabled(false);
        m_commission->setEnabled(false);
        m_tiers->setEnabled(m_items->currentText() == QStringLiteral("01 租金"));
        return;
    }
    // Back to the current period; with none in the list the editor keeps waiting for one.
    m_commission->setEnabled(m_periods->Rows() > 1);
    loadPeriod(m_periods->Row() >= 1 ? m_periods->Row() : 1);
}

void frm收费标准设置::savePeriodClicked()
{
    if (m_items->currentIndex() < 0) {
        Messages::tell(QStringLiteral("请选择收费项目！"));
        return;
    }
    const bool adding = addingPeriod();
    if (!adding && currentPeriodId() == 0) {
        Messages::tell(QStringLiteral("请先选择一个收费时段！"));
        return;
    }
    if (!Messages::ask(adding ? QStringLiteral("您确定要保存新增的收费时段设置吗？") : QStringLiteral("您确定要保存收费标准设置吗？")))
        return;
    contracts::PeriodInput in = editorInput();
    // The questions come before the save opens its transaction.
    // The check tidies the rent-free lists; the boxes show them tidied either way.
    const QString refusal = contracts::checkPeriodInput(in);
    m_panel->term(0)->setText(in.rentFreeMonths);
    m_panel->term(5)->setText(in.rentFreeDays);
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    if (const QString q = contracts::zeroAmountQuestion(in); !q.isEmpty() && !Messages::ask(q)) {
        (in.usageBased ? m_panel->unitPriceBox() : m_panel->fixedAmountBox())->setFocus();
        return;
    }
    contracts::PeriodSaveResult r;
    if (!runGuarded([&] { r = contracts::savePeriod(Db::shared(), in, adding ? 0 : currentPeriodId()); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    Messages::tell(QStringLiteral("收费标准保存成功！"));
    // The list is read again, so that it shows what is stored; the saved period is loaded.
    if (m_setItems->findData(in.itemCode) < 0) listContractItems();
    listPeriods();
    for (int row = 1; row < m_periods->Rows(); ++row)
        if (m_periods->TextMatrix(row, kPeriodIdCol).toLongLong() == r.id) loadPeriod(row);
}

void frm收费标准设置::deletePeriodClicked()
{
    const qint64 id = currentPeriodId();
    if (id == 0) return;
    const QString range =
        QStringLiteral("【从") + m_panel->startText() + QStringLiteral("至") + m_panel->endText() + QStringLiteral("】");
    if (!Messages::ask(QStringLiteral("是否要删除") + range + QStringLiteral("时段的设置？"))) return;
    if (m_rows->Rows() > 1 &&
        !Messages::ask(QStringLiteral("删除") + range + QStringLiteral("时段的设置，\n将删除该时段的应收帐，您确认要删除吗？")))
        return;
    receivables::PeriodRowsResult r;
    if (!runGuarded([&] { r = receivables::deleteFeePeriod(Db::shared(), id, Session::current().CurrentDeptNo); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        // The list shows what stopped the delete (a collection made meanwhile, say).
        listReceivables();
        return;
    }
    listContractItems();
    listPeriods();
    if (m_periods->Rows() > 1) {
        // No period is loaded after a delete: the user picks the next one.
        clearEditor();
        m_periods->setRow(-1);
        m_rows->clearBody();
        m_delete->setEnabled(false);
        m_save->setEnabled(false);
        setReceivablesEnabled(false);
        m_periodAmount->clear();
        m_periodCount->clear();
    }
}

// ---------------------------------------------------------------- receivables

void frm收费标准设置::listReceivables()
{
    hideReceivableEditor();
    m_deleteRow->setEnabled(false);
    m_saveRows->setEnabled(false);
    m_rows->clearBody();
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_rows->setRedraw(false);
    Decimal total;
    int n = 0;
    const bool ok = runGuarded(
        [&] {
            for (const receivables::PeriodRowView& r : receivables::readPeriodRows(Db::shared(), period)) {
                const int row = m_rows->AddItem({QString::number(++n), monthText(r.dueMonth), monthText(r.chargeMonth), r.dateRange,
                                                 nullableMoneyText(r.amount), nullableMoneyText(r.unitPrice),
                                                 r.quantity.isNull() ? QString() : r.quantity.value<Decimal>().toPlainString(),
                                                 r.description, userDateText(r.collected), r.receiptBook, r.receiptNo,
                                                 userDateText(r.refunded), QString(), QString::number(r.id)});
                m_rows->setRowData(row, QVariantMap{{QStringLiteral("mark"), 0}, {QStringLiteral("desc"), r.plainDescription}});
                fitColumns(m_rows, row, ColRefunded);
                if (!r.amount.isNull()) total += r.amount.value<Decimal>();
            }
        },
        [](const DbError& e) { Messages::tell(QStringLiteral("应收账核对出错！\n") + e.text()); });
    if (n > 0) {
        StripeGrid(*m_rows, m_rows->Rows());
        m_rows->setRow(-1);
    }
    m_rows->setColWidth(ColCheck, 0);
    m_rows->setColWidth(ColId, 0);
    m_rows->setRedraw(true);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    m_rowCount->setText(QStringLiteral("生成了%1份应收帐").arg(n));
    const bool matches = Decimal::fromText(m_periodAmount->text()) == total;
    m_rowTotal->setText(QStringLiteral("总金额:") + total.toString(2) + (matches ? QString() : QStringLiteral("与该时段金额不符！")));
    m_rowTotal->setStyleSheet(matches ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
}

void frm收费标准设置::generate()
{
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    hideReceivableEditor();
    if (m_rows->Rows() > 1 && !Messages::ask(QStringLiteral("已经生成了应收帐数据，是否要重新生成？"))) return;
    receivables::GenerationResult r;
    if (!runGuarded([&] { r = receivables::regenerateReceivables(Db::shared(), period, precision(), Session::current().CurrentDeptNo); },
                    [](const DbError& e) { Messages::tell(QStringLiteral("生成租金模式应收账出错！\n") + e.text()); }))
        return;
    if (r.status == receivables::GenerationResult::Processed)
        Messages::tell(QStringLiteral("已经做过收费处理，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！"));
    else if (!r.ok())
        Messages::tell(r.message);
    listReceivables();
    if (r.ok()) m_rowCount->setText(QStringLiteral("本时段生成了 %1 份应收帐").arg(r.rowCount));
}

int frm收费标准设置::rowMark(int row) const
{
    return m_rows->RowData(row).toMap().value(QStringLiteral("mark")).toInt();
}

void frm收费标准设置::setRowMark(int row, int mark)
{
    QVariantMap m = m_rows->RowData(row).toMap();
    m.insert(QStringLiteral("mark"), mark);
    m_rows->setRowData(row, m);
}

QString frm收费标准设置::rowDescription(int row) const
{
    const QVariantMap m = m_rows->RowData(row).toMap();
    return m.contains(QStringLiteral("desc")) ? m.value(QStringLiteral("desc")).toString() : m_rows->TextMatrix(row, ColDescription);
}

void frm收费标准设置::hideReceivableEditor()
{
    if (m_cellEditor) m_cellEditor->hide();
}

void frm收费标准设置::placeRowButton(int row)
{
    const QRect cell = m_rows->visualRect(m_rows->model()->index(row, ColNumber));
    if (!cell.isValid()) return;
    m_rowButton->setGeometry(cell.adjusted(0, 0, -1, -1));
    m_rowButton->show();
    m_rowButton->raise();
}

void frm收费标准设置::openReceivableEditor(int row, int column)
{
    const QRect cell = m_rows->visualRect(m_rows->model()->index(row, column));
    if (!cell.isValid()) return;
    m_rows->setRow(row);
    m_rows->setCol(column);
    m_cellEditor->removeEventFilter(m_cellFilter);
    if (receivableNumberColumn(column)) m_cellEditor->installEventFilter(m_cellFilter);
    m_cellEditor->setGeometry(cell);
    m_cellEditor->setText(column == ColDescription ? rowDescription(row) : m_rows->TextMatrix(row, column));
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->selectAll();
    m_cellEditor->setFocus();
}

void frm收费标准设置::receivableClicked(int row, int column)
{
    m_rowButton->hide();
    m_duePanel->close();
    hideReceivableEditor();
    if (row < 1 || row >= m_rows->Rows()) return;
    m_rows->setRow(row);
    m_rows->setCol(column);
    if (!m_rows->TextMatrix(row, ColCollected).isEmpty() || !m_rows->TextMatrix(row, ColReceiptNo).isEmpty()) {
        m_deleteRow->setEnabled(false);
        m_saveRows->setEnabled(false);
        return;
    }
    const QString month = m_rows->TextMatrix(row, ColChargeMonth).remove(QLatin1Char('-'));
    bool closed = false;
    if (!month.isEmpty()) {
        if (!runGuarded([&] { closed = MonthClosing::readForSignedInDepartment(Db::shared()).blocksPeriodRow(month); })) return;
    }
    if (closed) {
        Messages::info(MonthClosing::anyActionRefused(), QStringLiteral("提醒"));
        m_deleteRow->setEnabled(false);
        m_saveRows->setEnabled(false);
        return;
    }
    const bool stored = !m_rows->TextMatrix(row, ColId).isEmpty();
    if (stored) placeRowButton(row);
    enableLocked(m_deleteRow, true);
    enableLocked(m_saveRows, true);
    if (m_settled) return;
    if (!receivableCellEditable(column, stored, !m_rows->TextMatrix(row, ColRefunded).isEmpty())) return;
    openReceivableEditor(row, column);
}

void frm收费标准设置::editorEnter()
{
    const int row = m_rows->Row(), column = m_rows->Col();
    if (row < 1 || row >= m_rows->Rows() || !m_cellEditor->isVisible()) return;
    const QString text = m_cellEditor->text();
    if (column == ColDescription) {
        QVariantMap m = m_rows->RowData(row).toMap();
        m.insert(QStringLiteral("desc"), text);
        m_rows->setRowData(row, m);
    }
    m_rows->setTextMatrix(row, column, text);
    setRowMark(row, 1);
    const bool stored = !m_rows->TextMatrix(row, ColId).isEmpty();
    const int next = nextReceivableColumn(column, stored);
    hideReceivableEditor();
    if (next < 0) {
        saveReceivables();
        return;
    }
    receivableClicked(row, next);
}

void frm收费标准设置::addReceivable()
{
    if (currentPeriodId() == 0) return;
    const int last = m_rows->Rows() - 1;
    int row = last;
    if (!(last >= 1 && rowMark(last) != 1 && m_rows->TextMatrix(last, ColId).isEmpty())) {
        row = m_rows->AddItem({QString::number(m_rows->Rows())});
        m_rows->setRowData(row, QVariantMap{{QStringLiteral("mark"), 0}});
    }
    m_rows->scrollToItem(m_rows->item(row, ColChargeMonth));
    receivableClicked(row, ColChargeMonth);
}

void frm收费标准设置::saveReceivables()
{
    hideReceivableEditor();
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    QList<receivables::ReceivableEdit> edits;
    QList<int> gridRows;
    for (int row = 1; row < m_rows->Rows(); ++row) {
        if (rowMark(row) != 1) continue;
        receivables::ReceivableEdit e;
        e.id = m_rows->TextMatrix(row, ColId).toLongLong();
        e.chargeMonth = m_rows->TextMatrix(row, ColChargeMonth);
        e.dateRange = m_rows->TextMatrix(row, ColDateRange);
        e.amount = m_rows->TextMatrix(row, ColAmount);
        e.unitPrice = m_rows->TextMatrix(row, ColUnitPrice);
        e.quantity = m_rows->TextMatrix(row, ColQuantity);
        e.description = rowDescription(row);
        e.rowNumber = row;
        edits << e;
        gridRows << row;
    }
    if (edits.isEmpty()) return;
    receivables::PeriodRowsResult r;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { r = receivables::saveReceivableEdits(Db::shared(), period, edits, Session::current().CurrentDeptNo); },
                               [](const DbError& e) { Messages::tell(QStringLiteral("保存租金模式应收账出错！\n") + e.text()); });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    if (!r.ok) {
        Messages::tell(r.message);
        if (r.row >= 0 && r.row < gridRows.size()) {
            const int row = gridRows[r.row];
            const bool stored = !m_rows->TextMatrix(row, ColId).isEmpty();
            const int column = r.column >= 0 ? r.column : ColChargeMonth;
            if (receivableCellEditable(column, stored, false)) openReceivableEditor(row, column);
        }
        return;
    }
    // New rows keep the ID they were stored under, so a second save updates them.
    for (int i = 0; i < gridRows.size(); ++i) {
        if (i < r.insertedIds.size() && r.insertedIds[i] != 0) m_rows->setTextMatrix(gridRows[i], ColId, QString::number(r.insertedIds[i]));
    }
    Decimal total;
    for (int row = 1; row < m_rows->Rows(); ++row) {
        total += Decimal::fromText(m_rows->TextMatrix(row, ColAmount));
        setRowMark(row, 0);
    }
    m_rowCount->setText(QStringLiteral("本时段生成了 %1 份应收帐").arg(m_rows->Rows() - 1));
    const bool matches = Decimal::fromText(m_periodAmount->text()) == total;
    m_rowTotal->setText(QStringLiteral("总计金额：") + total.toString(2) +
                        (matches ? QString() : QStringLiteral(" 与时段应收金额不符，请核对！")));
    m_rowTotal->setStyleSheet(matches ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
    Messages::tell(QStringLiteral("应收账保存成功！"));
}

void frm收费标准设置::deleteReceivableClicked()
{
    const int row = m_rows->Row();
    const qint64 period = currentPeriodId();
    if (row < 1 || row >= m_rows->Rows() || period == 0) return;
    hideReceivableEditor();
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + m_rows->TextMatrix(row, ColDateRange) + QStringLiteral(" 的金额为：") +
                            m_rows->TextMatrix(row, ColAmount) + QStringLiteral("的应收帐？")))
        return;
    const qint64 id = m_rows->TextMatrix(row, ColId).toLongLong();
    if (id == 0) {
        // Nothing is stored for a row added on the screen: it simply goes.
        m_rows->RemoveItem(row);
        for (int r = row; r < m_rows->Rows(); ++r) m_rows->setTextMatrix(r, ColNumber, QString::number(r));
        return;
    }
    receivables::PeriodRowsResult r;
    if (!runGuarded([&] { r = receivables::deleteReceivable(Db::shared(), period, id, Session::current().CurrentDeptNo); },
                    [](const DbError& e) { Messages::tell(QStringLiteral("删除租金模式应收账出错！\n") + e.text()); }))
        return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    m_rowButton->hide();
    listReceivables();
}

void frm收费标准设置::exportReceivables()
{
    frmToExcel* x = frmToExcel::shared();
    x->Config(m_rows, QStringLiteral("应收帐款明细"), QStringLiteral("应收帐款明细"));
    showChildWindow(x);
}

void frm收费标准设置::toggleDueMonthPanel()
{
    if (m_duePanel->isVisible()) {
        m_duePanel->close();
        return;
    }
    const QPoint at = m_rowButton->mapTo(this, QPoint(m_rowButton->width() + 1, 0));
    m_duePanel->openAt(at);
    m_duePanel->raise();
    m_dueStart->setFocus();
}

void frm收费标准设置::assignDueMonthsClicked()
{
    const qint64 period = currentPeriodId();
    const int from = m_rows->Row();
    if (period == 0 || m_rows->Rows() <= 1 || from < 1) return;
    if (const QString m = receivables::checkDueMonthInput(m_dueStart->text(), m_dueMonths->text()); !m.isEmpty()) {
        Messages::tell(m);
        return;
    }
    if (!Messages::ask(QStringLiteral("确定要生成应收年月吗？"))) return;
    QList<qint64> ids;
    for (int row = from; row < m_rows->Rows(); ++row)
        if (const qint64 id = m_rows->TextMatrix(row, ColId).toLongLong(); id != 0) ids << id;
    receivables::PeriodRowsResult r;
    if (!runGuarded([&] {
            r = receivables::assignDueMonths(Db::shared(), period, ids, m_dueStart->text(), m_dueMonths->text(),
                                             Session::current().CurrentDeptNo);
        }))
        return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    m_duePanel->close();
    listReceivables();
    m_rowButton->hide();
    if (r.skipped > 0) Messages::tell(QStringLiteral("有%1份应收帐已经处理或所在月份已封帐，没有设置应收年月。").arg(r.skipped));
}

// ---------------------------------------------------------------- commission standard

void frm收费标准设置::openCommission()
{
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    QList<contracts::CommissionMode> modes;
    QStringList header;
    if (!runGuarded([&] {
            modes = contracts::commissionModes(Db::shared());
            header = contracts::contractHeaderCells(Db::shared(), m_contractNo);
        }))
        return;
    if (modes.isEmpty()) {
        Messages::tell(QStringLiteral("收费提成模式没有设置，请先去设置！"));
        return;
    }
    m_modes->clear();
    for (const contracts::CommissionMode& m : modes) m_modes->addCoded(m.code, m.name, m.takeHigher);
    m_modes->setCurrentIndex(-1);
    m_header->clearBody();
    if (!header.isEmpty()) {
        m_header->AddItem(header);
        fitColumns(m_header, 1, 6);
    }
    m_bands->clearBody();
    m_bandIds.clear();
    m_bandRule->setChecked(true);
    m_bandStart->setText(m_panel->startText());
    m_bandEnd->setText(m_panel->endText());
    m_takeHigher->setChecked(false);
    m_takeHigher->setEnabled(false);
    m_takeHigherItem->setEnabled(false);
    fillTakeHigherItems();

    const QRect frame = m_periodFrame->geometry();
    m_commissionPanel->resize(width() - 2 * frame.left(), frame.height());
    m_commissionPanel->openAt(frame.topLeft());
    m_commissionPanel->raise();

    if (!m_modeCode.isEmpty() && m_modes->setCode(m_modeCode)) {
        m_modeTag = m_modeCode;
        chooseMode();
    } else {
        m_modeTag.clear();
        Messages::tell(QStringLiteral("选择的收费时段尚未设置对应的提成模式！"));
    }
}

void frm收费标准设置::fillTakeHigherItems()
{
    const QString keep = m_takeHigherItem->code();
    m_takeHigherItem->clear();
    runGuarded([this] {
        for (const auto& [code, name] : contracts::contractPeriodItems(Db::shared(), m_contractNo)) m_takeHigherItem->addCoded(code, name);
    });
    m_takeHigherItem->setCurrentIndex(-1);
    Q_UNUSED(keep);
}

void frm收费标准设置::showBands(const QList<contracts::ShownBand>& bands)
{
    m_bands->setRedraw(false);
    m_bands->clearBody();
    m_bandIds.clear();
    const QString itemName = m_items->currentText().section(QLatin1Char(' '), 1);
    for (const contracts::ShownBand& b : bands) {
        const int row = m_bands->AddItem({QString::number(m_bands->Rows()), b.itemName.isEmpty() ? itemName : b.itemName,
                                          m_modes->currentText(), b.band.method, b.band.lower, b.band.upper, b.band.rate, b.band.fixedFee,
                                          b.takeHigherItems, b.id ? QString::number(b.id) : QString()});
        fitColumns(m_bands, row, 8);
        m_bandIds << b.id;
    }
    m_bands->setColWidth(9, 0);
    m_bands->setRedraw(true);
}

void frm收费标准设置::chooseMode()
{
    const QString mode = m_modes->code();
    if (mode.isEmpty()) return;
    m_takeHigher->setEnabled(true);
    contracts::ShownStandard stored;
    QList<contracts::ShownBand> bands;
    if (!runGuarded([&] {
            stored = contracts::readCommissionStandard(Db::shared(), currentPeriodId(), mode);
            if (stored.bands.isEmpty()) bands = contracts::modeTemplate(Db::shared(), mode);
        }))
        return;
    if (!stored.bands.isEmpty()) {
        showBands(stored.bands);
        (stored.progressive ? m_progressive : m_bandRule)->setChecked(true);
        m_bandStart->setText(userDateText(stored.periodStart));
        m_bandEnd->setText(userDateText(stored.periodEnd));
    } else {
        m_bandStart->setText(m_panel->startText());
        m_bandEnd->setText(m_panel->endText());
        const QString contractName = m_header->Rows() > 1 ? m_header->TextMatrix(1, 3) : QString();
        Messages::show(QStringLiteral("合同【") + m_contractNo + QLatin1Char(' ') + contractName + QStringLiteral("】\n收费项目【") +
                           m_items->currentText() + QStringLiteral("】\n收费时段【") + m_bandStart->text() + QStringLiteral("至") +
                           m_bandEnd->text() +
                           QStringLiteral("】\n没有设置收费提成标准，\n需要从设置模板中调入并保存！\n也可以直接新增收费提成标准！"),
                       Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        m_bandRule->setChecked(true);
        showBands(bands);
    }
    const bool takeHigher = m_modes->extra().toBool() || !stored.takeHigherCodes.isEmpty();
    m_takeHigher->setChecked(takeHigher);
    m_takeHigherItem->setEnabled(takeHigher);
    if (!stored.takeHigherCodes.isEmpty()) m_takeHigherItem->setCode(codeOf(stored.takeHigherCodes.section(QLatin1Char(','), 0, 0)));
    if (!stored.bands.isEmpty())
        for (int r = 1; r < m_bands->Rows(); ++r) m_bands->setTextMatrix(r, 8, stored.bands[r - 1].takeHigherItems);
}

void frm收费标准设置::saveCommissionClicked()
{
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    if (m_bands->Rows() <= 1) {
        Messages::tell(QStringLiteral("请选择一个收费提成标准模板！"));
        m_modes->setFocus();
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("您确定要保存当前的提成标准设置吗？"))) return;
    if (!m_modeTag.isEmpty() && m_modeTag != m_modes->code()) {
        const int stored = m_modes->indexOfCode(m_modeTag);
        const QString storedText = stored >= 0 ? m_modes->itemText(stored) : m_modeTag;
        if (!Messages::ask(QStringLiteral("该收费时段已设置对应提成标准【") + storedText + QStringLiteral("】\n您确定要替换为新的【") +
                           m_modes->currentText() + QStringLiteral("】提成标准吗？"))) {
            m_modes->setCode(m_modeTag);
            chooseMode();
            return;
        }
    }
    if (m_takeHigher->isChecked() && m_takeHigherItem->currentIndex() < 0) {
        Messages::tell(QStringLiteral("取高收费，必须选择对应的收费项目！"));
        m_takeHigherItem->setFocus();
        return;
    }
    contracts::CommissionStandard s;
    s.modeCode = m_modes->code();
    s.modeName = m_modes->name();
    s.takeHigher = m_takeHigher->isChecked();
    s.takeHigherCodes = m_takeHigherItem->code();
    s.takeHigherNames = m_takeHigherItem->name();
    s.progressive = m_progressive->isChecked();
    s.periodStart = parseUserDate(m_bandStart->text());
    s.periodEnd = parseUserDate(m_bandEnd->text());
    for (int r = 1; r < m_bands->Rows(); ++r)
        s.bands << contracts::CommissionBand{m_bands->TextMatrix(r, 3), m_bands->TextMatrix(r, 4), m_bands->TextMatrix(r, 5),
                                             m_bands->TextMatrix(r, 6), m_bands->TextMatrix(r, 7)};
    if (const contracts::CommissionRefusal refusal = contracts::checkCommission(s); !refusal.message.isEmpty()) {
        Messages::tell(refusal.message);
        if (refusal.row >= 0) {
            m_bands->setRow(refusal.row + 1);
            m_bands->setCol(refusal.column);
        }
        return;
    }
    contracts::PeriodSaveResult r;
    if (!runGuarded([&] { r = contracts::saveCommission(Db::shared(), period, s, Session::current().CurrentUserNo); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    const int row = m_periods->Row();
    m_periods->setTextMatrix(row, kModeCodeCol, s.modeCode);
    m_periods->setTextMatrix(row, kModeNameCol, s.modeName);
    fitColumns(m_periods, row, kModeNameCol);
    m_modeCode = s.modeCode;
    m_modeName = s.modeName;
    m_modeTag = s.modeCode;
    Messages::tell(QStringLiteral("收费时段提成标准保存成功！"));
}

void frm收费标准设置::closeCommission()
{
    m_commissionPanel->close();
}

// ---------------------------------------------------------------- base-rent tiers

void frm收费标准设置::openTiers()
{
    m_tierGrid->setRedraw(false);
    m_tierGrid->clearBody();
    runGuarded([this] {
        for (const contracts::RentTier& t : contracts::readRentTiers(Db::shared(), m_contractNo)) {
            const int row = m_tierGrid->AddItem({QString::number(m_tierGrid->Rows()), t.tier, userDateText(t.start), userDateText(t.end),
                                                 t.monthly.toString(2), nullableMoneyText(t.daily), t.remark, QString::number(t.id)});
            fitColumns(m_tierGrid, row, 6);
        }
    });
    m_tierGrid->setColWidth(7, 0);
    m_tierGrid->setRedraw(true);
    m_copyTier->setEnabled(m_tierGrid->Rows() > 1 && addingPeriod());
    m_tierPanel->openAt(m_periodFrame->geometry().topLeft() + m_panel->pos());
    m_tierPanel->raise();
}

void frm收费标准设置::applyAreaRule()
{
    if (!m_panel->areaRuleChecked()) return;
    const Decimal area = contracts::contractLeaseArea(Db::shared(), m_contractNo);
    m_panel->fixedAmountBox()->setDecimal(
        contracts::monthlyAmountFromAreaPrice(area, Decimal::fromText(m_panel->areaPriceBox()->text()), precision()), precision());
}

void frm收费标准设置::copyTier()
{
    const int row = m_tierGrid->Row();
    if (row < 1 || row >= m_tierGrid->Rows() || !addingPeriod()) return;
    m_panel->showTier(parseUserDate(m_tierGrid->TextMatrix(row, 2)), parseUserDate(m_tierGrid->TextMatrix(row, 3)),
                      m_tierGrid->TextMatrix(row, 4), m_tierGrid->TextMatrix(row, 5), m_tierGrid->TextMatrix(row, 6));
    // The copied unit price reaches the fixed amount as a typed one does.
    applyAreaRule();
    m_tierPanel->close();
}

void frm收费标准设置::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    hideReceivableEditor();
    if (m_commissionPanel && m_commissionPanel->isVisible()) {
        const QRect frame = m_periodFrame->geometry();
        m_commissionPanel->resize(qMax(200, width() - 2 * frame.left()), frame.height());
        m_commissionPanel->keepInside();
    }
}
