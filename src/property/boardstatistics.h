#pragma once
// "统计信息" (Picture5): the unit boards' statistics, laid under the board while
// open: one card per building of the last build, its pie of the letting states (the
// status board's also the sold share) over their table of areas and shares; five
// cards in view, the scroll bar paging through more.
#include <QImage>
#include <QList>
#include <QWidget>

#include "property/board.h"
#include "property/boardstats.h"

class QFrame;
class QScrollBar;

class BoardStatistics : public QWidget {
    Q_OBJECT
public:
    BoardStatistics(property::board::BoardKind kind, QWidget* screen);

    // Draws a card for each building summary (one blank card when there are none)
    // and shows the panel.
    void showCards(const QList<property::board::BuildingSummary>& summaries);
    int cardCount() const { return int(m_cards.size()); }
    // The chart of card i as drawn (tests, screenshots).
    QImage cardImage(int i) const { return m_cardImages.value(i); }

private:
    QScrollBar* cardScroll = nullptr; // FlatScrollBar1: pages through the cards

    void positionCards();

    property::board::BoardKind m_kind;
    QWidget* m_screen;
    QWidget* m_cardsHost = nullptr;
    QList<QFrame*> m_cards;
    QList<QImage> m_cardImages;
};
