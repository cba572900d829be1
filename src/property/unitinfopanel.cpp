/*
 * Lays out numbered value labels and fills them in two ways, for a let unit or for a picked one.
 * The constructor makes each label through value(), which enters it in fields; the show methods
 * look labels up there by number without testing the result, so a number they use must have been
 * laid out. showLetUnit() takes most values from the cell and three from the contract it reads,
 * then opens the panel centred. showPickedUnit() leaves the filling to boardgrid and works out a
 * place beside the cell.
 */
#include "property/unitinfopanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "property/board_data.h"
#include "property/boardgrid.h"

using namespace property;

namespace {

// Sets the window colour in the label's own palette; a label paints it only while it fills its
// background, which value() turns on.
void setBack(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

// A business type's colour as stored: red in the lowest byte; invalid when none.
QColor colourFromNumber(const QString& text)
{
    // The number 16744448 is 0xFF8000: the lowest byte gives red 0, the next green 128, the third
    // blue 255. A stored 0 is a valid black, while empty or non-numeric text gives the invalid
    // colour that showLetUnit() tests for.
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok || text.isEmpty()) return QColor();
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace

UnitInfoPanel::UnitInfoPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture4"), QStringLiteral("商铺信息"), QStringLiteral("Image1(2)")), m_screen(screen)
{
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    // Dragged wherever the user likes, even beyond the board's edge; opened inside it.
    setDragLimited(false);
    resize(448, 277);
    auto* g = new QGridLayout;
    bodyLayout()->addLayout(g);
    g->setContentsMargins(10, 4, 10, 4);
    g->setHorizontalSpacing(8);
    // Returns the new label for the layout and keeps it under its number. Each number may be used
    // once only: a second label would take the first one's place in the hash, and the first would
    // stay on the panel unfilled.
    auto value = [&](int index) {
        auto* l = new QLabel(body());
        l->setObjectName(QStringLiteral("Label4(%1)").arg(index));
        l->setAutoFillBackground(true);
        setBack(l, QColor(253, 205, 140));
        l->setMinimumHeight(20);
        fields.insert(index, l);
        return l;
    };
    g->addWidget(namedLabel(body(), QStringLiteral("商铺编号")), 0, 0);
    g->addWidget(value(6), 0, 1);
    g->addWidget(namedLabel(body(), QStringLiteral("商铺面积")), 0, 2);
    auto* areaBox = new QHBoxLayout;
    areaBox->addWidget(value(0), 1);
    areaBox->addWidget(new QLabel(QStringLiteral("M²"), body()));
    areaBox->addWidget(namedLabel(body(), QStringLiteral("所在楼层")));
    areaBox->addWidget(value(2), 1);
    g->addLayout(areaBox, 0, 3);
    g->addWidget(namedLabel(body(), QStringLiteral("商铺业态")), 1, 0);
    auto* typeBox = new QHBoxLayout;
    typeBox->addWidget(value(4), 1);
    typeSwatch = boardgrid::swatch(m_screen->palette().color(QPalette::Window), body());
    typeSwatch->setObjectName(QStringLiteral("Label8"));
    typeBox->addWidget(typeSwatch);
    g->addLayout(typeBox, 1, 1);
    g->addWidget(namedLabel(body(), QStringLiteral("商铺状态")), 1, 2);
    g->addWidget(value(7), 1, 3);
    const struct {
        const char* caption;
        int index;
    } rows[] = {{"商户编号", 5}, {"商户名称", 1}, {"商户行业", 3}};
    // r is the next free grid row. Where two pairs share a row, only the last addWidget of that
    // row moves it on, so the close button ends up in row 9.
    int r = 2;
    for (const auto& row : rows) {
        g->addWidget(namedLabel(body(), QString::fromUtf8(row.caption)), r, 0);
        g->addWidget(value(row.index), r++, 1, 1, 3);
    }
    g->addWidget(namedLabel(body(), QStringLiteral("店招名称")), r, 0);
    g->addWidget(value(8), r, 1);
    g->addWidget(namedLabel(body(), QStringLiteral("商铺装修")), r, 2);
    g->addWidget(value(9), r++, 3);
    g->addWidget(namedLabel(body(), QStringLiteral("备注")), r, 0);
    g->addWidget(value(10), r++, 1, 1, 3);
    g->addWidget(namedLabel(body(), QStringLiteral("合同编号")), r, 0);
    g->addWidget(value(11), r, 1);
    g->addWidget(namedLabel(body(), QStringLiteral("起止日期")), r, 2);
    g->addWidget(value(12), r++, 3);
    g->addWidget(namedLabel(body(), QStringLiteral("合同名称")), r, 0);
    g->addWidget(value(13), r++, 1, 1, 3);
    auto* close = namedButton(body(), QStringLiteral("关闭"), QStringLiteral("Command7"));
    g->addWidget(close, r, 3, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    connect(close, &QPushButton::clicked, this, &OverlayPanel::close);
}

void UnitInfoPanel::showLetUnit(const property::board::Cell& cell, const QDate& date)
{
    fields.value(6)->setText(cell.unitNo);
    fields.value(0)->setText(cell.area.toString(2));
    fields.value(2)->setText(cell.floor);
    fields.value(4)->setText(cell.businessName);
    const QColor c = colourFromNumber(cell.businessColour);
    // Set in both cases, so a unit without a colour does not keep the swatch of the unit shown
    // before it.
    setBack(typeSwatch, c.isValid() ? c : m_screen->palette().color(QPalette::Window));
    fields.value(7)->setText(cell.lettingState);
    fields.value(5)->setText(cell.customerNo);
    fields.value(1)->setText(cell.customerName);
    fields.value(3)->setText(cell.trade);
    fields.value(9)->setText(cell.underFitOut ? QStringLiteral("正在装修中") : QString());
    fields.value(11)->setText(cell.contractNo);
    fields.value(13)->setText(cell.contractName);
    // Only the dates, the remark and the sign name need the database. A DbError is told with its
    // text by the second function, and the panel is opened after the block.
    runGuarded(
        [&] {
            if (const auto d = property::boarddata::contractDetail(Db::shared(), cell.unitId, date)) {
                // A contract without a valid end shows its start and 至 with nothing after it.
                fields.value(12)->setText(d->start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至") +
                                          (d->end.isValid() ? d->end.toString(QStringLiteral("yyyy-MM-dd")) : QString()));
                fields.value(10)->setText(d->remark);
                fields.value(8)->setText(d->signName);
            }
        },
        [&](const DbError& e) { Messages::tell(QStringLiteral("错误描述：") + e.text()); });
    openCentred();
}

void UnitInfoPanel::showPickedUnit(const property::board::Cell& cell, const QRect& cellOnScreen)
{
    boardgrid::fillPickedArea(fields, cell, 6);
    const QPoint tl = cellOnScreen.topLeft();
    // Right of the cell by default. With a screen 1000 wide, a cell at 700 that is 80 wide and the
    // panel at 448, 780 + 448 passes the edge, so the panel goes left of the cell at 700 - 448 =
    // 252.
    int x = tl.x() + cellOnScreen.width();
    if (x + width() > m_screen->width()) x = tl.x() - width();
    int y = tl.y();
    // Near the lower edge the bottoms are lined up instead of the tops. With a screen 600 high, a
    // cell at 400 that is 20 high and the panel at 277, y becomes 400 + 20 - 277 = 143 and the
    // panel ends at 420, where the cell ends.
    if (y + cellOnScreen.height() + height() > m_screen->height()) y = tl.y() + cellOnScreen.height() - height();
    openAt(QPoint(x, y));
}
