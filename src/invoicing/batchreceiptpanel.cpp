/*
 * Holds its own copy of the batch's receipts and draws each as a block of five grid rows, so edits
 * reach the data first and the picture is redrawn from it. showReceipts lays out the blocks,
 * giveSheets hands out sheets book by book, and setPayer and setSheet take the editors' results.
 * The first giveSheets call switches what a click can open, from the payer to the sheet. The
 * callbacks let the screen place the editors and hide its lists.
 */
#include "invoicing/batchreceiptpanel.h"

#include <QFontMetrics>
#include <QPixmap>
#include <algorithm>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/grid.h"
#include "common/text.h"
#include "invoicing/frm打印文件导出_columns.h"
#include "invoicing/printcompletion.h"
#include "invoicing/printfilepanels.h"

namespace invoicing {
namespace BC = printfilewindow;
} // namespace invoicing

using namespace invoicing;
using namespace invoicing::printfile;

namespace {

// Block rows of the batch grid: receipt k (0-based) starts at 5k + 1.
int firstRowOf(int receipt)
{
    // Row 0 holds the headings, so receipt 0 fills rows 1 to 5 and receipt 2 starts at row 11.
    return 5 * receipt + 1;
}

constexpr int kBlockRowTwips = 315;

} // namespace

BatchReceiptPanel::BatchReceiptPanel(QWidget* parent, QWidget* screen, const QList<BatchReceipt>& receipts)
    : QFrame(parent), m_screen(screen), m_receipts(receipts)
{
    setObjectName(QStringLiteral("Picture7"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid->setCols(BC::Count);
    grid->setRows(1);
    const char* heads[] = {"序", "开票信息", "项目", "金额", "备注", "票据信息"};
    // Each column wide enough for its count of characters, and the payer and sheet
    // columns for their pictures.
    const int characters[] = {3, 51, 31, 23, 36, 19};
    const int pictures[] = {0, kPayerPanel.width(), 0, 0, 0, kNumberPanel.width()};
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < BC::Count; ++c) {
        grid->setTextMatrix(0, c, S(heads[c]));
        // The wider of text and picture wins, each with a small margin. At 7 pixels a digit and 15
        // twips a pixel, 51 characters would need 51 * 7 * 15 + 90 = 5445 twips.
        const int text = fm.horizontalAdvance(QString(characters[c], QLatin1Char('0'))) * Grid::kTwipsPerPixel + 90;
        grid->setColWidth(c, std::max(text, pictures[c] + 105));
        grid->setFixedAlignment(c, Grid::AlignCenter);
    }
    grid->setColAlignment(BC::No, Grid::AlignCenter);
    grid->setMergeMode(Grid::MergeRestrictColumns);
    for (int c : {BC::No, BC::Payer, BC::Sheet}) grid->setMergeCol(c, true);
    l->addWidget(grid);
    connect(grid, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    auto scroll = [this] {
        if (scrolled) scrolled();
    };
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, scroll);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, scroll);
}

void BatchReceiptPanel::showReceipts()
{
    Grid* g = grid;
    g->setRedraw(false);
    // Going back to the heading row first drops the old blocks, so cells the loop does not write
    // keep no text from an earlier layout.
    g->setRows(1);
    g->setRows(1 + 5 * int(m_receipts.size()));
    for (int k = 0; k < m_receipts.size(); ++k) {
        const int first = firstRowOf(k);
        const QList<DetailLine> lines = detailLines(m_receipts.at(k).明细);
        // Merging joins neighbouring cells of equal text, so each block gets its own number of
        // spaces: 1 for the first, 6 for the second. The same text within a block joins its five
        // rows, and the different lengths keep adjoining blocks apart.
        const QString filler(first, QLatin1Char(' '));
        for (int r = first; r < first + 5; ++r) {
            g->setRowHeight(r, kBlockRowTwips);
            g->setTextMatrix(r, BC::No, QString::number(k + 1));
            g->setTextMatrix(r, BC::Payer, filler);
            g->setTextMatrix(r, BC::Sheet, filler);
            const int n = r - first;
            // A block has room for five detail lines. A receipt with two leaves the last three
            // rows blank, and lines past the fifth are not shown.
            if (n < lines.size()) {
                g->setTextMatrix(r, BC::Item, lines.at(n).item);
                g->setTextMatrix(r, BC::Amount, lines.at(n).amount);
                g->setTextMatrix(r, BC::Remark, lines.at(n).remark);
            }
        }
        drawPayerPicture(k);
    }
    // The merges depend on the cell texts, so they are worked out once all blocks are written,
    // before redrawing is turned on again.
    g->refreshMerges();
    g->setRedraw(true);
    m_nextReceipt = 0;
}

bool BatchReceiptPanel::giveSheets(const QList<collection::BlankSheet>& sheets, const QString& book)
{
    // Set even when this book runs short, so payers can no longer be opened from the first handout
    // on.
    m_sheetsGiven = true;
    const int from = m_nextReceipt;
    // The result is the index of the first receipt left without a sheet. With 10 receipts and 4
    // free sheets, the first call returns 4, draws receipts 0 to 3 and answers false; the next
    // book then starts at receipt 4.
    const int left = assignSheets(m_receipts, from, sheets, book);
    for (int k = from; k < left; ++k) drawNumberPicture(k);
    if (left == m_receipts.size()) return true;
    m_nextReceipt = left;
    return false;
}

void BatchReceiptPanel::setPayer(int receipt, const BatchPayer& p)
{
    // An index outside the batch is ignored without a message.
    if (receipt < 0 || receipt >= m_receipts.size()) return;
    BatchReceipt& r = m_receipts[receipt];
    r.付款方式 = p.kind;
    r.手机 = p.phone;
    r.付款方 = p.payer;
    r.证件类型 = p.idType;
    r.证件号码 = p.idNumber;
    drawPayerPicture(receipt);
}

void BatchReceiptPanel::setSheet(int receipt, const BatchSheet& s, const QString& book)
{
    if (receipt < 0 || receipt >= m_receipts.size()) return;
    BatchReceipt& r = m_receipts[receipt];
    r.票据编号 = s.number;
    r.实际票据编号 = s.actualNumber;
    // This comparison needs the old ID, so it has to stay ahead of the assignment below. Changing
    // only the actual number leaves the ID equal, and the receipt keeps its book.
    if (r.票据ID != s.sheetId) r.入库单编号 = book;
    r.票据ID = s.sheetId;
    drawNumberPicture(receipt);
}

void BatchReceiptPanel::drawPayerPicture(int receipt)
{
    const BatchReceipt& r = m_receipts.at(receipt);
    const QPixmap picture = drawPanel(kPayerPanel, payerPanelTexts(r.付款方式, r.手机, r.付款方, r.证件类型, r.证件号码), m_screen->font(),
                                      m_screen->palette().color(QPalette::WindowText), m_screen->palette().color(QPalette::Window));
    // The picture goes into the block's first row, which stands for the whole merged cell.
    grid->setCellPicture(firstRowOf(receipt), BC::Payer, picture);
}

void BatchReceiptPanel::drawNumberPicture(int receipt)
{
    const BatchReceipt& r = m_receipts.at(receipt);
    const QPixmap picture = drawPanel(kNumberPanel, numberPanelTexts(r.票据编号, r.实际票据编号), m_screen->font(),
                                      m_screen->palette().color(QPalette::WindowText), m_screen->palette().color(QPalette::Window));
    grid->setCellPicture(firstRowOf(receipt), BC::Sheet, picture);
}

void BatchReceiptPanel::gridClicked(int row, int col)
{
    // Told before any check, so a click on the headings also hides the open lists.
    if (clicked) clicked();
    if (row < 1) return;
    // Integer division maps all five rows of a block to one receipt: rows 6 and 10 both give 1.
    const int k = (row - 1) / 5;
    if (k >= m_receipts.size()) return;
    const int first = firstRowOf(k);
    // The first row is used whichever of the five was clicked, so the editor opens at the block's
    // corner. visualRect is relative to the viewport, hence the mapping to the screen.
    const QRect cell = grid->visualRect(grid->model()->index(first, col));
    const QPoint at = grid->viewport()->mapTo(m_screen, cell.topLeft());
    // The flag makes the two cases exclusive, so a block offers either its payer or its sheet for
    // editing; clicks on other columns open nothing.
    if (col == BC::Payer && !m_sheetsGiven) {
        grid->setRow(first);
        if (payerClicked) payerClicked(k, at);
    } else if (col == BC::Sheet && m_sheetsGiven) {
        grid->setRow(first);
        if (sheetClicked) sheetClicked(k, at);
    }
}
