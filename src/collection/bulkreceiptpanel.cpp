#include "collection/bulkreceiptpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "collection/bulkbookingdetails.h"
#include "collection/bulkbuyerfields.h"
#include "collection/bulklineeditor.h"
#include "collection/bulksheetchoice.h"
#include "common/controls.h"
#include "common/text.h"

namespace collection {

BulkReceiptPanel::BulkReceiptPanel(QWidget* screen) : OverlayPanel(screen, S("Picture4"), S("票据详细信息"), S("Image4"))
{
    titleLabel()->setObjectName(S("Label7(1)"));
    // One grid of rows for all parts, so that the tab order runs through them as laid out.
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    m_sheet = new BulkSheetChoice(g, 0, this);
    m_buyer = new BulkBuyerFields(g, 2, this);
    m_line = new BulkLineEditor(g, 4, this);
    m_buyer->placeRemark(g, 5);
    m_line->placeTotals(g, 6);
    m_details = new BulkBookingDetails(g, 7, this);
    auto* buttons = new QHBoxLayout;
    confirmButton = namedButton(w, S("收款确定"), S("Command1"));
    quit = namedButton(w, S("退出"), S("Command3"));
    buttons->addWidget(confirmButton);
    buttons->addWidget(quit);
    g->addLayout(buttons, 8, 4, 1, 2);
    bodyLayout()->addWidget(w);

    m_sheet->switched = [this](bool on) { m_details->setDatesOpen(on); };
    connect(confirmButton, &QPushButton::clicked, this, [this] {
        if (confirmed) confirmed();
    });
    connect(quit, &QPushButton::clicked, this, &OverlayPanel::close);
}

void BulkReceiptPanel::clearBoxes()
{
    m_line->clearTotals();
    m_buyer->clear();
}

} // namespace collection
