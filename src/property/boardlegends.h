#pragma once
// The unit boards' legend beside the office choice: the letting states' swatches in
// the letting-state colour mode; in the other modes the strip of that mode in their
// place: the list board's business types (a link opens their legend panel), the
// status board's owner attributes, and the tenant attributes, each "无" first.
#include <QList>
#include <QStackedWidget>
#include <functional>

#include "property/board.h"
#include "property/board_data.h"
#include "property/boardstats.h"

class BoardLegends : public QStackedWidget {
    Q_OBJECT
public:
    // `states` are the letting states' swatches the board paints with.
    BoardLegends(property::board::BoardKind kind, const QList<property::board::Swatch>& states, QWidget* screen);

    // The list board's "查看图例" link (Label13) was followed.
    std::function<void()> onShowTypes;

    // Fills the attribute strips: the status board's owner attributes, and the tenant attributes.
    void showAttributes(const QList<property::boarddata::AttributeColour>& owners,
                        const QList<property::boarddata::AttributeColour>& tenants);
    // The strip of colour mode `mode` (0 letting state, 1 business type or owner attribute, 2 tenant attribute).
    void showMode(int mode) { setCurrentIndex(mode); }

private:
    QWidget* mode1Legend = nullptr;  // Picture8: list board "查看图例", status board the owner attributes
    QWidget* tenantLegend = nullptr; // Picture10: the tenant attributes
    property::board::BoardKind m_kind;
    QWidget* m_screen;
};
