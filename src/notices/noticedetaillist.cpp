/*
 * Shows one notice's fee lines in a panel and lets the user filter, print and export them and save
 * the footer text beneath. The selection in the item list becomes m_keys, which fillGrid passes to
 * the query the next time it runs; selecting alone leaves the grid as it is. The screen's
 * callbacks are asked afresh on each action, so the panel holds no notice id or type of its own.
 * setupGrid has to run before fillGrid, because it sets the columns and the m_lease flag that
 * fillGrid reads.
 */
#include "notices/noticedetaillist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/gridprint.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/detaillist.h"
#include "notices/layoutfile.h"

namespace {

// The list's title, above it and on its print.
QString detailListTitle()
{
    return QStringLiteral("付费通知书费用清单");
}

} // namespace

NoticeDetailList::NoticeDetailList(QWidget* screen, Screen asks) : QWidget(screen), m_screen(std::move(asks))
{
    setObjectName(S("PicMX"));
    setAutoFillBackground(true);
    auto* mx = new QVBoxLayout(this);
    mx->setContentsMargins(0, 4, 0, 0);
    titleLabel = namedLabel(this, detailListTitle(), S("Label5"));
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    mx->addWidget(titleLabel);
    // The grid, the payer line and the footer box sit 400 twips in from both sides.
    auto* mxBody = new QVBoxLayout;
    mxBody->setContentsMargins(400 / Grid::kTwipsPerPixel, 0, 400 / Grid::kTwipsPerPixel, 0);
    payerLabel = namedLabel(this, m_payerLine, S("Label6"));
    mxBody->addWidget(payerLabel);
    lineGrid = new Grid(this);
    lineGrid->setObjectName(S("MSFlexGrid3"));
    mxBody->addWidget(lineGrid, 1);
    footerBox = new QPlainTextEdit(this);
    footerBox->setObjectName(S("Text1"));
    footerBox->setFixedHeight(84);
    mxBody->addWidget(footerBox);
    mx->addLayout(mxBody, 1);
    actionBar = new QWidget(this);
    actionBar->setObjectName(S("PicmxAction"));
    auto* mxBar = new QHBoxLayout(actionBar);
    mxBar->setContentsMargins(4, 2, 20, 2);
    filterCaption = namedLabel(actionBar, S("收费项目"), S("Label7"));
    filterBox = new QLineEdit(actionBar);
    // Read only, so the text comes from List3_Click, which sets it together with m_keys.
    filterBox->setObjectName(S("Text2"));
    filterBox->setReadOnly(true);
    filterBox->setMinimumWidth(160);
    itemListButton = namedButton(actionBar, S("…"), S("Command18"));
    itemListButton->setFixedWidth(28);
    filterButton = namedButton(actionBar, S("筛选"), S("Command19"));
    mxBar->addWidget(filterCaption);
    mxBar->addWidget(filterBox, 1);
    mxBar->addWidget(itemListButton);
    mxBar->addWidget(filterButton);
    mxBar->addStretch(1);
    saveFooterButton = namedButton(actionBar, S("保存格式"), S("Command14"));
    printButton = namedButton(actionBar, S("打印明细"), S("Command13"));
    exportButton = namedButton(actionBar, S("输出明细"), S("Command15"));
    closeButton = namedButton(actionBar, S("关闭"), S("Command17"));
    for (QPushButton* b : {saveFooterButton, printButton, exportButton, closeButton}) mxBar->addWidget(b);
    mx->addWidget(actionBar);
    // The detail items open upwards from the action bar.
    itemList = new QListWidget(this);
    // This list is in no layout, so place() must give it its size and position. Its explicit
    // hide() also keeps it closed when the panel itself is shown.
    itemList->setObjectName(S("List3"));
    itemList->setSelectionMode(QAbstractItemView::MultiSelection);
    itemList->hide();
    hide();

    // Closing only hides the panel: the grid, the chosen filter and the footer text stay as they
    // are for the next showing.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(filterButton, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(itemListButton, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(printButton, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(saveFooterButton, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(itemList, &QListWidget::itemSelectionChanged, this, [this] { List3_Click(); });
}

namespace {
// Each entry carries two values besides its text: the key goes to the query, the name into the
// filter box.
constexpr int ItemKeyRole = Qt::UserRole;
constexpr int ItemNameRole = Qt::UserRole + 1;
} // namespace

void NoticeDetailList::setItems(const QList<notices::TypeItem>& items)
{
    itemList->clear();
    for (const notices::TypeItem& i : items) {
        // Constructing the entry with itemList as parent appends it and gives the list ownership,
        // so clear() above deletes the entries of the previous type.
        auto* entry = new QListWidgetItem(i.entry, itemList);
        entry->setData(ItemKeyRole, i.key);
        entry->setData(ItemNameRole, i.name);
    }
}

void NoticeDetailList::setPayerLine(const QString& text)
{
    // Kept beside the label because printing takes the line from m_payerLine.
    m_payerLine = text;
    payerLabel->setText(text);
}

void NoticeDetailList::place()
{
    setGeometry(m_screen.area());
    if (itemList->isVisible()) {
        const QPoint box = filterBox->mapTo(this, QPoint(0, 0));
        // Height for all entries, with both counts at least 1 because an empty list has no row
        // height. Six rows of 18 pixels with a frame of 1 need 108 + 2 + 4 = 114; the next line
        // caps this at 200 and at the space above the action bar, and a longer list scrolls.
        const int rows = std::max(1, itemList->count()) * std::max(1, itemList->sizeHintForRow(0)) + 2 * itemList->frameWidth() + 4;
        itemList->resize(std::max(filterBox->width(), 200), std::min({rows, 200, actionBar->y()}));
        // The bottom edge overlaps the bar by 6 pixels: with the bar at 300 and a height of 114,
        // the top is at 192 and the bottom at 306.
        itemList->move(box.x(), actionBar->y() - itemList->height() + 6);
    }
}

void NoticeDetailList::setupGrid(bool lease)
{
    // Remembered because fillGrid, also when called later by the filter button, must query, format
    // and pad for the same layout as these columns.
    m_lease = lease;
    const QList<notices::DetailColumn> columns = notices::detailColumns(lease);
    // Leaves only the heading row, so the lines of the previous notice are gone before the columns
    // change.
    lineGrid->setRows(1);
    lineGrid->setCols(int(columns.size()));
    lineGrid->setFixedRows(1);
    lineGrid->setFixedCols(0);
    lineGrid->setRowHeight(0, 460);
    const QFontMetrics fm(lineGrid->font());
    const int pad = lease ? 180 : 500;
    for (int c = 0; c < columns.size(); ++c) {
        lineGrid->setTextMatrix(0, c, columns[c].heading);
        lineGrid->setColAlignment(c, columns[c].align);
        // The starting width is the heading's own plus the padding; fillGrid only widens from
        // here, so this call is also what makes columns narrow again.
        lineGrid->setColWidth(c, fm.horizontalAdvance(columns[c].heading) * Grid::kTwipsPerPixel + pad);
    }
}

void NoticeDetailList::fillGrid()
{
    const qint64 id = m_screen.noticeId();
    if (id == 0) return;
    // Both calls come before redraw is switched off, so an exception from either leaves the old
    // lines in place and the grid still painting.
    const QList<notices::DetailListRow> rows = notices::detailListRows(Db::shared(), id, m_screen.byName(), m_keys, m_lease);
    const QList<QStringList> lines = notices::detailListLines(rows, m_lease);
    lineGrid->setRedraw(false);
    lineGrid->clearBody();
    // Columns widen to their texts, never narrow; the total line is not measured.
    const QFontMetrics fm(lineGrid->font());
    const int pad = m_lease ? 180 : 500;
    for (int i = 0; i < lines.size(); ++i) {
        lineGrid->AddItem(lines[i]);
        // Lines beyond the fee rows are added without being measured: with 5 rows, the line at
        // index 5 is the first one skipped here.
        if (i >= rows.size()) continue;
        for (int c = 0; c < lines[i].size(); ++c) {
            const int w = fm.horizontalAdvance(lines[i][c]) * Grid::kTwipsPerPixel + pad;
            if (w > lineGrid->ColWidth(c)) lineGrid->setColWidth(c, w);
        }
    }
    lineGrid->setMergeMode(Grid::MergeRestrictColumns);
    lineGrid->setMergeCol(1, true);
    lineGrid->setMergeCol(2, true);
    lineGrid->setRedraw(true);
}

void NoticeDetailList::明细列表()
{
    // Cleared first, so a type with no usable footer shows an empty box and not the text of the
    // type before it.
    footerBox->clear();
    const QString type = m_screen.typeName();
    // The name is checked before footerName builds a file name from it; a refused name skips the
    // footer but not the grid below.
    if (!type.isEmpty() && notices::noticefile::typeNameRefusal(type).isEmpty()) {
        runGuarded(
            [&] {
                const QString box = notices::footerBoxText(gridprint::footerFileLines(notices::footerName(type)));
                // The copy is needed because box is const and replace() changes the string it is
                // called on.
                footerBox->setPlainText(QString(box).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            },
            {}, printFailureNote(MsgIcon::Information));
    }
    // Without a chosen notice the grid keeps what it shows.
    if (m_screen.noticeId() == 0) return;
    setupGrid(m_screen.lease());
    runGuarded([this] { fillGrid(); });
}

// Text form of the chosen keys; empty when nothing is chosen. fillGrid does not use it but passes
// m_keys itself.
QString NoticeDetailList::itemFilter() const
{
    QStringList quoted;
    for (const QString& key : m_keys) quoted << QLatin1Char('\'') + key + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

// Rebuilds keys and names from the whole list on every change, so both follow list order, not
// click order: choosing the third entry and then the first shows the first one first.
void NoticeDetailList::List3_Click()
{
    QStringList shown;
    m_keys.clear();
    for (int i = 0; i < itemList->count(); ++i) {
        if (!itemList->item(i)->isSelected()) continue;
        m_keys << itemList->item(i)->data(ItemKeyRole).toString();
        shown << itemList->item(i)->data(ItemNameRole).toString();
    }
    filterBox->setText(shown.join(QLatin1Char(',')));
}

// Refills the grid under the current filter without setupGrid, so widened columns keep their
// width, and without touching the footer box, so unsaved edits there survive.
void NoticeDetailList::Command19_Click()
{
    if (m_screen.noticeId() == 0) return;
    runGuarded([this] { fillGrid(); });
}

void NoticeDetailList::Command18_Click()
{
    // Must be shown before place() is called, since place() skips the item list while it is
    // hidden. raise() then puts it above the grid and footer it overlaps.
    itemList->setVisible(!itemList->isVisible());
    if (itemList->isVisible()) {
        place();
        itemList->raise();
    }
}

// Prints the grid as it stands, so a filter changed but not yet applied has no effect. The footer
// goes along as the name built from the type, not as the text in footerBox; a refused type name
// passes an empty one.
void NoticeDetailList::Command13_Click()
{
    if (!Messages::askYesNo(S("确定要打印明细清单吗？"), S("提醒"), MsgIcon::Information)) return;
    const QString type = m_screen.typeName();
    const QString footer = notices::noticefile::typeNameRefusal(type).isEmpty() ? notices::footerName(type) : QString();
    runGuarded([&] { PrintGridReport(*lineGrid, UnitTwips, detailListTitle(), m_payerLine, false, 0, footer); }, {},
               printFailureNote(MsgIcon::Information));
}

void NoticeDetailList::Command14_Click()
{
    const QString type = m_screen.typeName();
    // Without a type there is no name to save under, so nothing happens and no message appears.
    if (type.isEmpty()) return;
    QString error;
    if (!notices::writeFooter(type, footerBox->toPlainText(), &error)) Messages::info(error);
}

void NoticeDetailList::Command15_Click()
{
    const QString payer = m_screen.payer();
    frmToExcel* x = frmToExcel::shared();
    // The export window is a shared instance, so a Tag left by an earlier use is cleared before it
    // is configured for this grid.
    x->Tag = QString();
    x->Config(lineGrid, S("客户信息一览表"), payer + S("明细清单"));
    // Modality has to be set before the window is shown, as Qt does not apply a change to a
    // visible window.
    x->setWindowModality(Qt::ApplicationModal);
    showChildWindow(x);
}
