/*
 * Shows a row of statistics cards, one per building, each a pie image above a small table.
 * showCards throws away the previous cards, builds new ones from the summaries, sets up the scroll
 * bar and then makes the panel visible. The cards sit in a host widget without a layout, so
 * positionCards moves them by hand, both after a build and on each change of the scroll value.
 * Texts, shares and colours come from the boardstats functions, which pick the rows by board kind.
 */
#include "property/boardstatistics.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/grid.h"
#include "property/boardgrid.h"
#include "property/piechart.h"

using namespace property;

namespace {

using property::boardgrid::px;

} // namespace

BoardStatistics::BoardStatistics(property::board::BoardKind kind, QWidget* screen) : QWidget(screen), m_kind(kind), m_screen(screen)
{
    setObjectName(QStringLiteral("Picture5"));
    setFixedHeight(px(m_kind == property::board::BoardKind::Status ? 3975 : 3735));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    m_cardsHost = new QWidget(this);
    v->addWidget(m_cardsHost, 1);
    cardScroll = new QScrollBar(Qt::Horizontal, this);
    cardScroll->setObjectName(QStringLiteral("FlatScrollBar1"));
    // Stays disabled until a build yields at least six cards; positionCards reads the disabled
    // state as "not scrolled".
    cardScroll->setEnabled(false);
    v->addWidget(cardScroll);
    connect(cardScroll, &QScrollBar::valueChanged, this, [this] { positionCards(); });
    hide();
}

// The step is converted to pixels once and then multiplied, so rounding does not add up from card
// to card. With a scroll value of 2, card 2 stands at the left margin and cards 0 and 1 lie
// outside the host on the left.
void BoardStatistics::positionCards()
{
    // Card i stands at 30 twips + (card width + 60) × (i − the scroll value).
    const int step = px(3405 + 60);
    // A build with fewer than six cards leaves the bar's old value in place, so that value must
    // not count while the bar is disabled.
    const int v = cardScroll->isEnabled() ? cardScroll->value() : 0;
    for (int i = 0; i < m_cards.size(); ++i) m_cards.at(i)->move(px(30) + step * i - step * v, 4);
}

void BoardStatistics::showCards(const QList<property::board::BuildingSummary>& shown)
{
    // Deleting a card also deletes its image label and table, which are its children. The lists
    // must be emptied with it, or positionCards would move deleted widgets.
    qDeleteAll(m_cards);
    m_cards.clear();
    m_cardImages.clear();
    QList<property::board::BuildingSummary> summaries = shown;
    // A default summary stands in for an empty list, so cardCount() is then 1, not 0.
    if (summaries.isEmpty()) summaries.append(property::board::BuildingSummary());
    const bool status = m_kind == property::board::BoardKind::Status;
    const int cardH = status ? 3555 : 3345;
    const int tableTop = status ? 1860 : 1950;
    const QColor back = m_screen->palette().color(QPalette::Window);
    for (int i = 0; i < summaries.size(); ++i) {
        const property::board::BuildingSummary& s = summaries.at(i);
        auto* card = new QFrame(m_cardsHost);
        card->setObjectName(QStringLiteral("Picture6(%1)").arg(i));
        card->setFrameShape(QFrame::Box);
        card->resize(px(3405), px(cardH));
        auto* image = new QLabel(card);
        image->setObjectName(QStringLiteral("Image2(%1)").arg(i));
        const QImage img = property::board::pieCardImage(property::board::cardTitle(s, m_kind), property::board::pieSlices(s, m_kind),
                                                         QSizeF(3405, tableTop), back);
        image->setPixmap(QPixmap::fromImage(img));
        image->setGeometry(0, 0, img.width(), img.height());
        // Kept in step with m_cards, so that cardImage(i) belongs to card i.
        m_cardImages.append(img);
        auto* table = new Grid(card);
        table->setObjectName(QStringLiteral("MSFlexGrid2(%1)").arg(i));
        table->setFixedCols(0);
        table->setFixedRows(1);
        table->setCols(3);
        const QList<QStringList> rows = property::board::statisticsRows(s, m_kind);
        table->setRows(int(rows.size()) + 1);
        const QStringList heads = {QStringLiteral("商铺状态"), QStringLiteral("建筑面积"), QStringLiteral("百分比")};
        const int widths[] = {1050, 1150, 1150};
        for (int c = 0; c < 3; ++c) {
            table->setTextMatrix(0, c, heads.at(c));
            table->setColWidth(c, widths[c]);
            table->setColAlignment(c, c == 0 ? Grid::AlignLeft : Grid::AlignRight);
        }
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 3; ++c) table->setTextMatrix(r + 1, c, rows.at(r).at(c));
        table->setRowHeight(-1, 255);
        // All rows fit without scrolling: the list board's five rows of 255 twips take 1275 of
        // 1395, the status board's six take 1530 of 1695.
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setGeometry(0, px(tableTop), px(3405), px(cardH) - px(tableTop));
        m_cards.append(card);
        // Qt does not show a child added to an already visible parent, which is the case when the
        // panel is open during a rebuild.
        card->show();
    }
    const int n = int(m_cards.size());
    cardScroll->setEnabled(n >= 6);
    if (n >= 6) {
        // The highest value brings the last five cards into view: with 8 cards the range is 0 to
        // 3, and 3 shows cards 3 to 7.
        cardScroll->setRange(0, n - 5);
        cardScroll->setValue(0);
    }
    // Needed even after setValue(0), which emits no signal when the value is 0 already.
    positionCards();
    show();
}
