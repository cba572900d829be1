/*
 * Builds the tab's boxes and carries their values both ways. showPaper and showReceiptSettings
 * fill the boxes from a layout; readInto and applyTo parse the boxes as they stand, the first into
 * a layout, the second onto the page. The boxes are the only place the values are kept, so each
 * read sees the latest typing. A change to the grid settings only calls gridChanged; the page
 * changes when applyTo is called.
 */
#include "receipts/layoutpapertab.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/inputfilters.h"
#include "common/text.h"
#include "receipts/layoutdesign.h"
#include "receipts/layoutpage.h"

namespace design = receipts::design;

LayoutPaperTab::LayoutPaperTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("Frame5"));
    auto* v5 = new QVBoxLayout(this);
    auto* paper = new QGroupBox(S("页面大小"), this);
    auto* form = new QFormLayout(paper);
    // Sizes take any text: each is read as the number it begins with (none reads as 0).
    auto numberBox = [paper](const char* name) { return namedLineEdit(paper, S(name)); };
    m_height = numberBox("Text3");
    m_width = numberBox("Text4");
    m_code = namedLineEdit(paper, S("Text9"));
    m_confirm = namedButton(paper, S("确定"), S("Command10"));
    form->addRow(S("高"), m_height);
    form->addRow(S("宽"), m_width);
    form->addRow(S("票据类别编号"), m_code);
    form->addRow(QString(), m_confirm);
    m_showGrid = new QCheckBox(S("显示网格"), paper);
    m_showGrid->setObjectName(S("Check1"));
    m_showGrid->setChecked(true);
    form->addRow(m_showGrid);
    m_gridRow = numberBox("Text6");
    m_gridCol = numberBox("Text5");
    m_gridRow->setText(S("5"));
    m_gridCol->setText(S("10"));
    form->addRow(S("高"), m_gridRow);
    form->addRow(S("宽"), m_gridCol);
    m_managed = new QCheckBox(S("需使用票据管理"), paper);
    m_managed->setObjectName(S("Check2"));
    form->addRow(m_managed);
    m_copies = namedLineEdit(paper, S("Text10"));
    NumberKeyFilter::install(m_copies, NumberKeyFilter::Integer);
    m_copies->setText(S("100"));
    form->addRow(S("票据份数"), m_copies);
    form->addRow(new QLabel(S("所有尺寸单位：MM"), paper));
    v5->addWidget(paper);
    v5->addStretch(1);

    // Connected after setChecked(true) above, so building the tab announces nothing. gridChanged
    // is tested at each call and may be set later or left empty.
    connect(m_showGrid, &QCheckBox::toggled, this, [this] {
        if (gridChanged) gridChanged();
    });
    // editingFinished comes on Enter or loss of focus, so a half-typed spacing is not announced.
    for (QLineEdit* e : {m_gridRow, m_gridCol})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (gridChanged) gridChanged();
        });
}

// Leaves the managed tick and the copies alone, so what was typed there survives a refresh of the
// paper.
void LayoutPaperTab::showPaper(const ReceiptLayout& layout)
{
    m_height->setText(design::numberText(layout.height));
    m_width->setText(design::numberText(layout.width));
    m_code->setText(layout.code);
}

void LayoutPaperTab::showReceiptSettings(const ReceiptLayout& layout)
{
    m_managed->setChecked(layout.managed);
    m_copies->setText(QString::number(layout.copies));
}

void LayoutPaperTab::readInto(ReceiptLayout& layout) const
{
    layout.height = design::boxNumber(m_height->text());
    layout.width = design::boxNumber(m_width->text());
    layout.code = m_code->text().trimmed();
    layout.managed = m_managed->isChecked();
    // Bounded before the cast, because a double outside int's range has no defined conversion: -7
    // becomes -1, 2500000 becomes 1000000.
    layout.copies = int(qBound(-1.0, design::boxNumber(m_copies->text()), 1e6));
}

void LayoutPaperTab::applyTo(LayoutPage& page) const
{
    // setPaper takes the width first, setGrid the row spacing first; all are doubles, so a swapped
    // pair would still compile.
    page.setPaper(design::boxNumber(m_width->text()), design::boxNumber(m_height->text()));
    page.setGrid(m_showGrid->isChecked(), design::boxNumber(m_gridRow->text()), design::boxNumber(m_gridCol->text()));
}

void LayoutPaperTab::whenConfirmClicked(std::function<void()> clicked)
{
    connectRequest(m_confirm, this, std::move(clicked));
}

void LayoutPaperTab::setConfirmEnabled(bool on)
{
    m_confirm->setEnabled(on);
}
