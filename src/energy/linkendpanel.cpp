/*
 * Lays out the link text, a date box and two buttons, and leaves the ending itself to whoever sets
 * the confirmed callback. openFor puts in the text before the panel opens; endDate is there for
 * the callback to read.
 */
#include "energy/linkendpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"
#include "common/text.h"

namespace energy {

LinkEndPanel::LinkEndPanel(QWidget* screen) : OverlayPanel(screen, S("Picture2"), S("表具终止合同单元关联操作"), S("Image2_1"))
{
    m_endingLink = new QPlainTextEdit(body());
    m_endingLink->setObjectName(S("Text2"));
    m_endingLink->setReadOnly(true);
    m_endingLink->setFixedSize(360, 60);
    bodyLayout()->addWidget(m_endingLink);
    auto* endRow = new QHBoxLayout;
    endRow->addWidget(new QLabel(S("终止日期"), body()));
    m_endDate = new DateBox(body(), S("DTPicker1"), S("DTPicker1_button"));
    m_endDate->setObjectName(S("endDatePicker"));
    m_endDate->setAlwaysDated(true);
    m_endDate->setDate(QDate::currentDate());
    endRow->addWidget(m_endDate, 1);
    bodyLayout()->addLayout(endRow);
    auto* endButtons = new QHBoxLayout;
    m_confirmEnd = namedButton(body(), S("确定终止"), S("Command10"));
    m_endClose = namedButton(body(), S("关闭"), S("Command11"));
    endButtons->addStretch(1);
    endButtons->addWidget(m_confirmEnd);
    endButtons->addWidget(m_endClose);
    bodyLayout()->addLayout(endButtons);
    // Calling an empty std::function throws, so the callback is tested on each press. The handler
    // itself does not close the panel.
    connect(m_confirmEnd, &QPushButton::clicked, this, [this] {
        if (confirmed) confirmed();
    });
    connect(m_endClose, &QPushButton::clicked, this, [this] { close(); });
}

// Only the text is replaced here, so the date box keeps its value from one opening to the next.
void LinkEndPanel::openFor(const QString& link)
{
    m_endingLink->setPlainText(link);
    openCentred();
}

QDate LinkEndPanel::endDate() const
{
    // An invalid QDate never leaves this method.
    return m_endDate->date().isValid() ? m_endDate->date() : QDate::currentDate();
}

} // namespace energy
